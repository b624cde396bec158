#pragma once
// A clip decoded into an OpenAL buffer.

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/OpenAlContext.h"

namespace platform {

struct DecodedSound;

class OpenAlClip final : public AudioClip {
public:
    // None (with an error line) when OpenAL refuses the samples.
    [[nodiscard]] static std::shared_ptr<OpenAlClip> Create(std::shared_ptr<OpenAlContext> context,
                                                            const std::string& name, const DecodedSound& sound);

    OpenAlClip(std::shared_ptr<OpenAlContext> context, const std::string& name, float lengthSeconds,
               unsigned int buffer);
    ~OpenAlClip() override;

    [[nodiscard]] unsigned int Buffer() const { return _buffer; }
    [[nodiscard]] const std::shared_ptr<OpenAlContext>& Context() const { return _context; }

private:
    std::shared_ptr<OpenAlContext> _context;
    unsigned int _buffer = 0;
};

} // namespace platform
