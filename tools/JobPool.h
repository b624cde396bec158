#pragma once
// Runs independent jobs on a few threads. Each job writes files of its own, so the order in which
// they finish does not change what is written.

#include <functional>
#include <vector>

namespace tools {

// Runs every job, on up to threadCount threads, and returns when all are done. The first exception
// a job throws is rethrown here (the other jobs still run to completion).
void RunJobs(const std::vector<std::function<void()>>& jobs, unsigned threadCount);

} // namespace tools
