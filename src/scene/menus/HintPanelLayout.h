#pragma once
// The level screen's hint panel, laid out for the level screen's builder to place over its board.

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace zelvoria {

class PanelShowTargetToFind;
struct SceneContext;

struct PanelShowTargetToFindParts {
    PanelShowTargetToFind* panel = nullptr;
    // The level screen binds it to its own close operation (the sound, the board, the lock).
    engine::Button* closeButton = nullptr;
};

// Fills `parent` (the area the panel covers) and is returned hidden.
PanelShowTargetToFindParts BuildPanelShowTargetToFind(SceneContext& context, engine::GameObject* parent);

} // namespace zelvoria
