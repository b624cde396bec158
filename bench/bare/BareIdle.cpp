// A bare SDL program idling in a window of the game's size, drawn with the renderer the game chose on
// this machine, until it is stopped. It says "ready" on standard error after its first frame. The
// idle benchmark measures its processor share beside the game's. With ZELVORIA_BARE_MUSIC=FILE it also
// plays that sound file in a loop through OpenAL Soft, as the game plays its menu music.
//
//   zelvoria_bare_idle WIDTHxHEIGHT software|accelerated still
//       draws its first frame, then presents nothing: sixty times a second it only takes the window's
//       events (the least a game loop does on a screen where nothing moves)
//   zelvoria_bare_idle WIDTHxHEIGHT software|accelerated animate PICTURE_FOLDER SIZE FPS [SIZE FPS ...]
//       one animated picture per SIZE FPS pair, SIZE pixels square, its frames (PICTURE_FOLDER/000.png
//       onwards) changing FPS times a second; every sixty-times-a-second frame redraws and presents only
//       the pictures whose frame changed (the game's partial redraw of an animated screen)

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BareMusic.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void Stop(int /*signal*/) { g_stop = 1; }

int Fail(const char* what) {
    std::fprintf(stderr, "zelvoria_bare_idle: %s: %s\n", what, SDL_GetError());
    return 1;
}

struct Animated {
    SDL_Rect place{};
    double framesPerSecond = 0;
    int shown = -1;
};

} // namespace

int main(int argc, char** argv) {
    int width = 540;
    int height = 960;
    if (argc < 4 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 ||
        (std::strcmp(argv[3], "still") != 0 && (std::strcmp(argv[3], "animate") != 0 || argc < 7 || argc % 2 == 0))) {
        std::fprintf(stderr,
                     "usage: zelvoria_bare_idle WIDTHxHEIGHT software|accelerated still\n"
                     "       zelvoria_bare_idle WIDTHxHEIGHT software|accelerated animate FOLDER SIZE FPS ...\n");
        return 2;
    }
    const bool software = std::strcmp(argv[2], "software") == 0;
    const bool animate = std::strcmp(argv[3], "animate") == 0;
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    if (software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return Fail("SDL_Init");
    }
    SDL_Window* window =
        SDL_CreateWindow("bare idle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        return Fail("SDL_CreateWindow");
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        return Fail("SDL_CreateRenderer");
    }
    std::vector<SDL_Texture*> frames;
    std::vector<Animated> pictures;
    if (animate) {
        for (int index = 0;; ++index) {
            char name[32];
            std::snprintf(name, sizeof name, "/%03d.png", index);
            SDL_Surface* surface = IMG_Load((std::string(argv[4]) + name).c_str());
            if (surface == nullptr) {
                break;
            }
            frames.push_back(SDL_CreateTextureFromSurface(renderer, surface));
            SDL_FreeSurface(surface);
        }
        if (frames.empty()) {
            std::fprintf(stderr, "zelvoria_bare_idle: no frames in %s\n", argv[4]);
            return 1;
        }
        for (int arg = 5; arg + 1 < argc; arg += 2) {
            const int size = std::atoi(argv[arg]);
            const int x = static_cast<int>(pictures.size()) * (size + 10) + 10;
            pictures.push_back({{x, height / 3, size, size}, std::atof(argv[arg + 1]), -1});
        }
    }

    // The first frame, drawn and presented whole.
    SDL_SetRenderDrawColor(renderer, 250, 240, 222, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < 5; ++i) {
        const SDL_Rect button{width / 5, height * (9 + 2 * i) / 20, width * 3 / 5, height / 12};
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(60 + 40 * i), 120, 200, 255);
        SDL_RenderFillRect(renderer, &button);
    }
    SDL_RenderPresent(renderer);
    const char* musicFile = std::getenv("ZELVORIA_BARE_MUSIC");
    const std::unique_ptr<bare::Music> music =
        musicFile != nullptr ? std::make_unique<bare::Music>(musicFile) : nullptr;
    std::fprintf(stderr, "ready\n");

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto deadline = Clock::now() + period;
    SDL_Surface* windowPixels = software ? SDL_GetWindowSurface(window) : nullptr;
    std::vector<SDL_Rect> changed;
    while (g_stop == 0) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                g_stop = 1;
            }
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        changed.clear();
        for (Animated& picture : pictures) {
            const int frame = static_cast<int>(seconds * picture.framesPerSecond) % static_cast<int>(frames.size());
            if (frame == picture.shown) {
                continue;
            }
            picture.shown = frame;
            SDL_RenderSetClipRect(renderer, &picture.place);
            SDL_SetRenderDrawColor(renderer, 250, 240, 222, 255);
            SDL_RenderFillRect(renderer, &picture.place);
            SDL_RenderCopy(renderer, frames[static_cast<std::size_t>(frame)], nullptr, &picture.place);
            changed.push_back(picture.place);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        if (!changed.empty()) {
            if (windowPixels != nullptr) {
                // SDL's software renderer draws into the window's own pixels: send only what changed.
                SDL_RenderFlush(renderer);
                SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
            } else {
                SDL_RenderPresent(renderer);
            }
        }
        const auto now = Clock::now();
        if (now < deadline) {
            std::this_thread::sleep_for(deadline - now);
        }
        deadline = std::max(deadline + period, Clock::now());
    }
    for (SDL_Texture* frame : frames) {
        SDL_DestroyTexture(frame);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
