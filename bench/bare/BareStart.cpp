// The least a windowed game does before its first frame: open SDL's video and a window of the game's
// size with an accelerated renderer, open the text font, load one picture, draw both once, show it,
// and quit. The start-up benchmark runs it in turn with the game as the baseline of its first frame.
//
//   zelvoria_bare_start FONT PICTURE [WIDTHxHEIGHT]

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace {

int Fail(const char* what, const char* why) {
    std::fprintf(stderr, "zelvoria_bare_start: %s: %s\n", what, why);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zelvoria_bare_start FONT PICTURE [WIDTHxHEIGHT]\n");
        return 2;
    }
    int width = 540;
    int height = 960;
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
        return Fail("window size", argv[3]);
    }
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
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        return Fail("SDL_CreateRenderer", SDL_GetError());
    }
    TTF_Font* font = TTF_OpenFont(argv[1], 24);
    if (font == nullptr) {
        return Fail(argv[1], TTF_GetError());
    }
    SDL_Surface* picture = IMG_Load(argv[2]);
    if (picture == nullptr) {
        return Fail(argv[2], IMG_GetError());
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Zelvoria", SDL_Color{255, 255, 255, 255});
    if (text == nullptr) {
        return Fail("TTF_RenderUTF8_Blended", TTF_GetError());
    }
    SDL_Texture* pictureTexture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Texture* textTexture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_SetRenderDrawColor(renderer, 30, 40, 90, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect pictureRect{(width - picture->w) / 2, height / 3, picture->w, picture->h};
    const SDL_Rect textRect{(width - text->w) / 2, height / 6, text->w, text->h};
    SDL_RenderCopy(renderer, pictureTexture, nullptr, &pictureRect);
    SDL_RenderCopy(renderer, textTexture, nullptr, &textRect);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }

    SDL_DestroyTexture(textTexture);
    SDL_DestroyTexture(pictureTexture);
    SDL_FreeSurface(text);
    SDL_FreeSurface(picture);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
