#pragma once
// The game's scenes and templates, registered with the engine by name, and the first scene to open.
#include <string>

#include "app/CommandLine.h"

namespace app {

void RegisterScenes(const Options& options);
void StartFirstScene(const Options& options);
// A resources folder is recognised by its fonts and catalogue folders.
bool LooksLikeResources(const std::string& dir);

}  // namespace app
