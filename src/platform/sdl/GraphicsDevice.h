#pragma once

#include <filesystem>

namespace platform {

// Whether the machine has a graphics device a hardware OpenGL driver could draw on: a DRM node under
// `devices`/dri (card or render node) or an NVIDIA device node. Without one, OpenGL can only be
// one of Mesa's rasterisers on the processor, so there is nothing to gain from asking for it.
[[nodiscard]] bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

} // namespace platform
