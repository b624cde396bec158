/*
 * Passes text to and from SDL's clipboard, but only once the video subsystem is up, because SDL's
 * clipboard belongs to it.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace platform {

bool SdlClipboard::SetText(const std::string& text, std::string& why) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        why = "no window is open";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        why = SDL_GetError();
        return false;
    }
    return true;
}

std::optional<std::string> SdlClipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return std::nullopt;
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string copy(text);
    // SDL allocated this buffer, so it must go back through SDL_free, after the copy is made.
    SDL_free(text);
    return copy;
}

} // namespace platform
