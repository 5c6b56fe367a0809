#pragma once
// Scene data of the menu lists and the settings, theme and high-score screens: the list row and the
// widgets placed in rows (registered as templates under the names the prefab roles use), and builders
// of the screens that the Main scene puts on its canvas.
//
// Every screen builder makes a full-screen object named after the screen (settingsMenu,
// shapeThemesMenu, shapeColorSchemesMenu, highScoresMenu, timeTrialMenu) carrying its Menu behaviour, hidden, with
// its content inside a safe-area panel. The top TOP_BAR_ROOM canvas units are left free for the
// scene's back bar.
#include <string>

#include "platform/Math.h"
#include "platform/SceneGraph.h"
#include "platform/UI.h"

namespace app {

// Room left at the top of every screen for the back bar, in canvas units.
inline constexpr float TOP_BAR_ROOM = 190;

// Registers "ListViewButton", "TextWidget", "ToggleWidget", "LockWidget", "MedalsWidget",
// "ColorThemeWidget" and "ShapeThemeWidget".
void RegisterMenuTemplates();

// The row and widget builders behind those templates. The previews take their size, so a screen can
// show a larger one than a row does.
platform::GameObject& BuildListViewButton(platform::GameObject* parent);
platform::GameObject& BuildTextWidget(platform::GameObject* parent);
platform::GameObject& BuildToggleWidget(platform::GameObject* parent);
platform::GameObject& BuildLockWidget(platform::GameObject* parent);
platform::GameObject& BuildMedalsWidget(platform::GameObject* parent);
platform::GameObject& BuildColorsPreview(platform::GameObject* parent, platform::Vec2 size);
platform::GameObject& BuildShapesPreview(platform::GameObject* parent, platform::Vec2 size);

// A list screen without its behaviour: a title box ("titleBox" with "title" and "flavorText") over a
// scroll view whose "Content" holds the rows' "container". The caller adds its ListViewMenu kind to
// root and hands it the container (a theme list its title box and flavour text too). The pack list
// can use it too.
struct ListScreen {
    platform::GameObject& root;
    platform::GameObject& container;
    platform::LayoutElement& titleBox;
    platform::GameObject& flavorText;
};
ListScreen BuildListScreen(platform::GameObject& parent, const std::string& name, const std::string& title,
                           const std::string& flavorText);

// The screens, each returned with its Menu behaviour attached and hidden.
platform::GameObject& BuildSettingsMenu(platform::GameObject& parent);
platform::GameObject& BuildShapeThemesMenu(platform::GameObject& parent);
platform::GameObject& BuildColorThemesMenu(platform::GameObject& parent);
platform::GameObject& BuildHighScoresMenu(platform::GameObject& parent);
// The daily challenge behind the Time Trial button (timeTrialMenu).
platform::GameObject& BuildTimeTrialMenu(platform::GameObject& parent);

}  // namespace app
