// The floor the game is measured beside: a bare SDL window of the game's size with the software renderer,
// presented straight from the window's own surface (as the game does where OpenGL is only a software
// rasteriser). It clears and presents one frame, then either closes (start-up timing) or only waits for
// events (idle cost), until a quit event or the seconds given; with "every", it clears and presents a
// frame every 1/60 s for those seconds instead (the floor of a game drawing at 60 fps).
// Usage: bare_window [WIDTH HEIGHT [SECONDS [every] | once]]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 540;
    const int height = argc > 2 ? std::atoi(argv[2]) : 960;
    const bool once = argc > 3 && std::strcmp(argv[3], "once") == 0;
    const Uint32 seconds = argc > 3 && !once ? static_cast<Uint32>(std::atoi(argv[3])) : 0;
    const bool every = seconds && argc > 4 && std::strcmp(argv[4], "every") == 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    const auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 20, 24, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    draw();
    std::fprintf(stderr, "First frame presented\n");
    const Uint64 end = seconds ? SDL_GetTicks64() + seconds * 1000ull : 0;
    if (every) {
        const Uint64 start = SDL_GetTicks64();
        for (Uint64 frame = 1; SDL_GetTicks64() < end; ++frame) {
            while (SDL_PollEvent(&e)) {
            }
            draw();
            const Uint64 due = start + frame * 1000 / 60;
            const Uint64 now = SDL_GetTicks64();
            if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 0;
    }
    for (bool running = !once; running;) {
        const int wait = end ? static_cast<int>(end > SDL_GetTicks64() ? end - SDL_GetTicks64() : 0) : -1;
        if (end && wait == 0) break;
        if (!SDL_WaitEventTimeout(&e, wait)) continue;
        if (e.type == SDL_QUIT) running = false;
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
