// The least a windowed game does before its first frame: open SDL's video and a window of the game's
// size with the renderer the game chose on this machine (software: SDL's software renderer drawing
// into the window's own pixels, as the game does without a graphics device; accelerated: SDL's
// default), open the fonts the first frame writes with, decode the pictures it shows, draw them
// once, show it, and quit; with ZELVORIA_BARE_MUSIC=FILE it first opens the sound device and starts
// that file looping, as the game starts its menu music. The start-up benchmark runs it in turn with
// the game as the baseline of its first frame.
//
//   zelvoria_bare_start WIDTHxHEIGHT software|accelerated FILE...   (FILE: a .ttf font or a picture)

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BareMusic.h"

namespace {

int Fail(const char* what, const char* why) {
    std::fprintf(stderr, "zelvoria_bare_start: %s: %s\n", what, why);
    return 1;
}

bool IsFont(const char* file) {
    const std::string name(file);
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".ttf") == 0;
}

} // namespace

int main(int argc, char** argv) {
    int width = 540;
    int height = 960;
    if (argc < 4 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: zelvoria_bare_start WIDTHxHEIGHT software|accelerated FILE...\n");
        return 2;
    }
    const bool software = std::strcmp(argv[2], "software") == 0;
    if (software) {
        // The window's pixels go straight to the display, as the game sends them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    const char* musicFile = std::getenv("ZELVORIA_BARE_MUSIC");
    const std::unique_ptr<bare::Music> music =
        musicFile != nullptr ? std::make_unique<bare::Music>(musicFile) : nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return Fail("SDL_Init", SDL_GetError());
    }
    if (TTF_Init() != 0) {
        return Fail("TTF_Init", TTF_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        return Fail("IMG_Init", IMG_GetError());
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        return Fail("SDL_CreateWindow", SDL_GetError());
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        return Fail("SDL_CreateRenderer", SDL_GetError());
    }
    std::vector<TTF_Font*> fonts;
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_Rect> places;
    for (int arg = 3; arg < argc; ++arg) {
        SDL_Surface* surface = nullptr;
        if (IsFont(argv[arg])) {
            TTF_Font* font = TTF_OpenFont(argv[arg], 24);
            if (font == nullptr) {
                return Fail(argv[arg], TTF_GetError());
            }
            fonts.push_back(font);
            surface = TTF_RenderUTF8_Blended(font, "Zelvoria", SDL_Color{255, 255, 255, 255});
        } else {
            surface = IMG_Load(argv[arg]);
        }
        if (surface == nullptr) {
            return Fail(argv[arg], IMG_GetError());
        }
        const int row = static_cast<int>(places.size());
        places.push_back({(width - surface->w) / 2, (40 + row * 90) % height, surface->w, surface->h});
        textures.push_back(SDL_CreateTextureFromSurface(renderer, surface));
        SDL_FreeSurface(surface);
    }
    SDL_SetRenderDrawColor(renderer, 30, 40, 90, 255);
    SDL_RenderClear(renderer);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        SDL_RenderCopy(renderer, textures[i], nullptr, &places[i]);
    }
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }

    for (SDL_Texture* texture : textures) {
        SDL_DestroyTexture(texture);
    }
    for (TTF_Font* font : fonts) {
        TTF_CloseFont(font);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
