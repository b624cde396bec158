#pragma once
// A decoded sound, known by its name. Sources share it while they use it, so a clip lives as long as
// the last source that holds it.

#include <memory>
#include <string>

namespace platform {

class AudioClip {
public:
    AudioClip(std::string name, float lengthSeconds);
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }
    // Playing time at pitch 1, in seconds, as the file gives it.
    [[nodiscard]] float Length() const { return _length; }

private:
    std::string _name;
    float _length = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace platform
