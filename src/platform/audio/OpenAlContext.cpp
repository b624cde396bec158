#include "platform/audio/OpenAlContext.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/engine/Log.h"

namespace platform {

namespace {

// Answers whether OpenAL Soft opens a device with its default drivers, by trying it in a child
// process: the library picks its driver once, at its first call, and a failed open cannot be retried
// with another driver in the same process. The child's error chatter goes to /dev/null. A child that
// hangs (a stuck sound server) counts as no device.
bool DefaultDriversOpenADevice() {
    const pid_t child = fork();
    if (child < 0) {
        return true; // cannot tell: leave the drivers alone and let the real open decide
    }
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDERR_FILENO);
            dup2(devNull, STDOUT_FILENO);
        }
        ALCdevice* device = alcOpenDevice(nullptr);
        if (device != nullptr) {
            alcCloseDevice(device);
        }
        _exit(device != nullptr ? 0 : 1);
    }
    using Clock = std::chrono::steady_clock;
    const auto giveUpAt = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() > giveUpAt) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Without a sound card (CI, containers, a headless run) OpenAL Soft opens nothing unless it is told
// to use its null driver, which mixes into nowhere in real time. A driver list the user chose (for
// example "wave", which records the output to a file) is always respected.
void ChooseDriverOnce() {
    static std::once_flag chosen;
    std::call_once(chosen, [] {
        if (std::getenv("ALSOFT_DRIVERS") != nullptr) {
            return;
        }
        if (!DefaultDriversOpenADevice()) {
            setenv("ALSOFT_DRIVERS", "null", 0);
            engine::Log::Info("No sound card: OpenAL Soft plays through its null driver");
        }
    });
}

} // namespace

std::shared_ptr<OpenAlContext> OpenAlContext::Open() {
    ChooseDriverOnce();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto opened = std::make_shared<OpenAlContext>(device, context);
    opened->MakeCurrent();
    return opened;
}

OpenAlContext::OpenAlContext(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {}

OpenAlContext::~OpenAlContext() {
    if (alcGetCurrentContext() == _context) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

void OpenAlContext::MakeCurrent() const {
    if (alcGetCurrentContext() != _context) {
        alcMakeContextCurrent(_context);
    }
}

std::string OpenAlContext::DeviceName() const {
    const ALCchar* name = alcGetString(_device, ALC_DEVICE_SPECIFIER);
    return name != nullptr ? name : "";
}

} // namespace platform
