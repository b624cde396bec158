#pragma once
// The video clips the game plays, looked at as the pictures are: start-up reads each clip's headers
// (present, within its size limit, an MP4 with a video track whose frames are within their limit)
// without loading the video decoder, which would cost every start; `zelvoria content check`
// decodes every frame as well. Both word a problem the same way.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvoria {

struct GameClip {
    std::string_view role;      // as a problem line names it
    std::string_view reference; // under the resources folder
};

inline constexpr std::array<GameClip, 2> kGameClips = {{
    {"the how-to-play clip", "videos/HowToPlayDemo.mp4"},
    {"the level-completed clip", "videos/LevelCompleted.mp4"},
}};

// Why the clip cannot be played ("not found", "over the limit of …"), or none. With `decode`, every
// frame is decoded too.
[[nodiscard]] std::optional<std::string> ClipProblem(const std::filesystem::path& file, bool decode);

// The frame size an MP4's first video track declares, read from its headers alone; none when the
// bytes are no MP4 with a video track.
struct ClipFrameSize {
    int width = 0;
    int height = 0;
};
[[nodiscard]] std::optional<ClipFrameSize> Mp4FrameSize(std::string_view bytes);

} // namespace zelvoria
