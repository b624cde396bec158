#pragma once
// The board painter lives in scene/boards, shared with the game, which makes boards while it is played.

#include "EmojiFont.h"
#include "scene/boards/PictureRenderer.h"

namespace tools {
using zelvoria::boards::kBoardPictureSize;
using zelvoria::boards::kLevelButtonSize;
using zelvoria::boards::RenderBoardPicture;
using zelvoria::boards::RenderLevelButton;
} // namespace tools
