/*
 * Ties SDL_ttf's start and stop to an object's lifetime; a failed start throws, so no TTF_Quit
 * follows it.
 */
#include "platform/sdl/TtfLibrary.h"

#include <SDL_ttf.h>
#include <stdexcept>
#include <string>

namespace platform {

TtfLibrary::TtfLibrary() {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("Could not start SDL_ttf: ") + TTF_GetError());
    }
}

TtfLibrary::~TtfLibrary() { TTF_Quit(); }

} // namespace platform
