/*
 * Looks up two folders through SDL, copying each string SDL allocated before freeing it.
 */
#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

namespace platform::sdl {

std::string DefaultDataDirectory() {
    char* p = SDL_GetPrefPath("Hueshape", "Hueshape");
    if (!p) return "";
    std::string dir(p);
    SDL_free(p);
    // SDL ends the path with a separator: "/a/b/" becomes "/a/b".
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string ProgramDirectory() {
    char* p = SDL_GetBasePath();
    if (!p) return "";
    std::string dir(p);
    SDL_free(p);
    return dir;
}

}  // namespace platform::sdl
