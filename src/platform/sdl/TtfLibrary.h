#pragma once

namespace platform {

// Keeps SDL_ttf running while alive (SDL_ttf counts nested starts). An owner of fonts declares one
// before its fonts so the fonts close first. Main thread only.
class TtfLibrary {
public:
    TtfLibrary(); // throws std::runtime_error when SDL_ttf cannot start
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

} // namespace platform
