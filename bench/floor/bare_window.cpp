// The floor for a window's idle cost: a bare SDL window of the game's size and renderer that draws one
// frame and then only waits for events. Ends on a quit event or after the seconds given.
// Usage: bare_window [WIDTH HEIGHT [SECONDS]]
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 540;
    const int height = argc > 2 ? std::atoi(argv[2]) : 960;
    const Uint32 seconds = argc > 3 ? static_cast<Uint32>(std::atoi(argv[3])) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    const auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 20, 24, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    draw();
    const Uint64 end = seconds ? SDL_GetTicks64() + seconds * 1000ull : 0;
    for (bool running = true; running;) {
        SDL_Event e;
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
