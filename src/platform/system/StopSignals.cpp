#include "platform/system/StopSignals.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void RecordStopSignal(int signal) { stopSignal = signal; }

void Install(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = RecordStopSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal cut short start again; the loop sees the flag at the end of its frame.
    action.sa_flags = SA_RESTART;
    if (::sigaction(signal, &action, &previous) != 0) {
        throw std::system_error(errno, std::generic_category(), std::string("cannot handle ") + strsignal(signal));
    }
}

} // namespace

StopSignals::StopSignals() {
    stopSignal = 0;
    Install(SIGINT, _previousInterrupt);
    Install(SIGTERM, _previousTerminate);
}

StopSignals::~StopSignals() {
    ::sigaction(SIGTERM, &_previousTerminate, nullptr);
    ::sigaction(SIGINT, &_previousInterrupt, nullptr);
}

int StopSignals::Received() const { return stopSignal; }

} // namespace platform
