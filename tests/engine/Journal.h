/*
 * Keeps one process-wide list of text lines that test components append to and tests read back, so
 * a test clears it before relying on what it holds.
 */
#pragma once
// What the toy components of these tests did, in order.

#include <algorithm>
#include <string>
#include <vector>

namespace enginetest {

class Journal {
public:
    // The static lives inside an inline function, so every source file that includes this shares
    // one list.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Add(std::string line) { Lines().push_back(std::move(line)); }
    static void Clear() { Lines().clear(); }
    [[nodiscard]] static int Count(const std::string& line) {
        return static_cast<int>(std::count(Lines().begin(), Lines().end(), line));
    }
    [[nodiscard]] static int IndexOf(const std::string& line) {
        const auto found = std::find(Lines().begin(), Lines().end(), line);
        return found == Lines().end() ? -1 : static_cast<int>(found - Lines().begin());
    }
};

} // namespace enginetest
