#pragma once
// The opened OpenAL output and its context. Every OpenAL clip and source holds it, so the context is
// closed only after the last of them is gone, whatever order the game drops them in.

#include <AL/alc.h>

#include <memory>
#include <string>

namespace platform {

class OpenAlContext {
public:
    // Opens the default output with the drivers OpenAL Soft finds (or those ALSOFT_DRIVERS names);
    // none when no output opens. OpenAL Soft reads its environment at its first call, so that call
    // belongs before any thread of the process starts; the process's environment is never changed.
    [[nodiscard]] static std::shared_ptr<OpenAlContext> Open();

    OpenAlContext(ALCdevice* device, ALCcontext* context);
    ~OpenAlContext();
    OpenAlContext(const OpenAlContext&) = delete;
    OpenAlContext& operator=(const OpenAlContext&) = delete;

    // OpenAL calls go to the current context; call this before a group of them.
    void MakeCurrent() const;
    [[nodiscard]] std::string DeviceName() const;
    // Stops or restarts the device's mixing, every source held where it is; false (with a warning
    // once) when the OpenAL in use cannot pause a device.
    bool SetDevicePaused(bool paused);

private:
    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    bool _pauseWarned = false;
};

} // namespace platform
