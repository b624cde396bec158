#pragma once
// The templates the level screen clones at run time: the boards of every grid size with their
// variants for other screen shapes, and the odd and same tiles.

#include <string>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace zelvoria {

class ImageAnimatedGif;
struct SceneContext;

// Grids 2 × 2 … 7 × 7, each with a medium and a low aspect-ratio variant, recorded in
// context.gridTemplates; the tile templates, set on the configuration.
void BuildBoardTemplates(SceneContext& context);

// Where the board may spread on each screen shape, in canvas units from the screen's edges.
struct BoardInsets {
    float left = 12;
    float right = 12;
    float top = 12;
    float bottom = 12;
};
[[nodiscard]] BoardInsets BoardInsetsFor(bool wideScreen);

// A sprite-sheet player on a new image; its frames are asked for at once, so a player that is
// cloned or first shown later already has them. `loop` false plays one cycle.
ImageAnimatedGif* AddAnimatedEmoji(engine::GameObject* object, const std::string& gifName, float cycleSeconds,
                                   bool loop);
// A still picture from the packaged resources, put on the image when it has loaded.
void LoadPictureInto(const SceneContext& context, engine::Image* image, const std::string& reference);

} // namespace zelvoria
