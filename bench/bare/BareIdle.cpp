// A bare SDL program idling on an unchanged screen: a window of the game's size with SDL's default
// accelerated renderer and vsync, the same few boxes drawn and presented sixty times a second (paced by
// a sleep where the display does not wait for vsync), until it is stopped. It says "ready" on standard
// error after its first frame. The idle benchmark measures its processor share beside the game's.
//
//   zelvoria_bare_idle [WIDTHxHEIGHT]

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void Stop(int /*signal*/) { g_stop = 1; }

} // namespace

int main(int argc, char** argv) {
    int width = 540;
    int height = 960;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: zelvoria_bare_idle [WIDTHxHEIGHT]\n");
        return 2;
    }
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zelvoria_bare_idle: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare idle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window != nullptr
                                 ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                 : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "zelvoria_bare_idle: %s\n", SDL_GetError());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto deadline = Clock::now() + period;
    bool first = true;
    while (g_stop == 0) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                g_stop = 1;
            }
        }
        SDL_SetRenderDrawColor(renderer, 250, 240, 222, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < 5; ++i) {
            const SDL_Rect button{width / 5, height * (9 + 2 * i) / 20, width * 3 / 5, height / 12};
            SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(60 + 40 * i), 120, 200, 255);
            SDL_RenderFillRect(renderer, &button);
        }
        SDL_RenderPresent(renderer);
        if (first) {
            std::fprintf(stderr, "ready\n");
            first = false;
        }
        const auto now = Clock::now();
        if (now < deadline) {
            std::this_thread::sleep_for(deadline - now);
        }
        deadline = std::max(deadline + period, Clock::now());
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
