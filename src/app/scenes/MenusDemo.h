#pragma once
// A development scene for the settings, theme-list and high-score screens on their own: the real
// screens over the real player record, with a bar to step from one screen to the next.

namespace app {

void BuildMenusDemo();
// Registers the scene as "MenusDemo" (and the templates it needs).
void RegisterMenusDemo();

}  // namespace app
