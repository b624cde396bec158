#pragma once

#include "scene/SceneContext.h"

namespace zelvoria {

// Builds the one scene of the game in the running engine: the game manager with the
// configuration, the audio manager, every screen and its twin, the shared panels, the templates
// and the levels, all read from the content folder. Creation hooks run after it returns, when the
// engine finishes the load. Throws ContentError when a content file is malformed.
void BuildGameScene(const SceneServices& services);

// Where start-up keeps the level pictures it found sound (CheckedPictures.h) in the cache folder.
[[nodiscard]] std::filesystem::path CheckedPicturesFile(const std::filesystem::path& cacheFolder);

} // namespace zelvoria
