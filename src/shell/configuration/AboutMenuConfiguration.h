#pragma once
// The about screen's part: the studio's pages on the two video services.

#include <string>

namespace zelvoria {

struct AboutMenuConfiguration {
    std::string tiktokAccountUrl;
    std::string youtubeChannelUrl;
};

} // namespace zelvoria
