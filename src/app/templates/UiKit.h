#pragma once
// Small builders for the interface's scene data, so that every screen and popup shares one look:
// dark rounded panels with a faint border, white text, rounded coloured buttons whose labels and
// pictures turn dark where white would not read (mint, amber). Sizes are canvas units of the
// 1080x1920 portrait reference; every builder makes a centred rectangle that the caller may re-anchor.
#include <string>

#include "platform/Math.h"
#include "platform/SceneGraph.h"
#include "platform/UI.h"

namespace app::ui {

inline constexpr platform::Color PANEL_DARK{0x1E / 255.f, 0x24 / 255.f, 0x30 / 255.f, 1};
inline constexpr platform::Color PANEL_BORDER{0x3A / 255.f, 0x45 / 255.f, 0x5A / 255.f, 1};
inline constexpr platform::Color SCREEN_DARK{0x12 / 255.f, 0x15 / 255.f, 0x1D / 255.f, 1};
inline constexpr platform::Color BUTTON_NEUTRAL{0x4A / 255.f, 0x52 / 255.f, 0x63 / 255.f, 1};
inline constexpr platform::Color TEXT_WHITE{1, 1, 1, 1};
inline constexpr platform::Color TEXT_MUTED{0.72f, 0.76f, 0.84f, 1};
inline constexpr platform::Color DIMMER{0, 0, 0, 0.6f};

inline constexpr float PANEL_RADIUS = 56;
inline constexpr float PANEL_BORDER_WIDTH = 3;
inline constexpr float BUTTON_RADIUS = 44;
inline constexpr platform::Vec2 BUTTON_SIZE{340, 140};
inline constexpr platform::Vec2 ICON_BUTTON_SIZE{150, 150};
inline constexpr float BUTTON_FONT_SIZE = 56;
// The widest a screen's column gets, for its height (ScreenColumn): a landscape window shows the
// portrait screens in its middle, a little wider than a phone's.
inline constexpr float SCREEN_COLUMN_ASPECT = 0.8f;

// A centred rectangle of that size.
platform::GameObject& MakeRect(platform::GameObject* parent, const std::string& name, platform::Vec2 size);
// A rectangle filling its parent.
platform::GameObject& MakeFullScreen(platform::GameObject* parent, const std::string& name);
// A rounded panel: children "border" (takes presses, so taps on the panel stay on it) and
// "background", both left out of layout groups. The panel itself has no picture, so an animated
// alpha acts on its canvas group when it has one.
platform::GameObject& MakePanel(platform::GameObject* parent, const std::string& name, platform::Vec2 size,
                                platform::Color colour = PANEL_DARK);
// A wrapping rich text, centred, of that font size.
platform::GameObject& MakeText(platform::GameObject* parent, const std::string& name, const std::string& text,
                               float size, platform::Color colour = TEXT_WHITE);
// For a text in a box of fixed size: a larger text size grows it only as far as the box allows,
// never below the size it was built with.
platform::Text& FitInFixedBox(platform::Text& text);
// A rounded button: the object holds the Button and its background picture, and its label is the
// child name + "Text". Its layout element asks for its size.
platform::GameObject& MakeButton(platform::GameObject* parent, const std::string& name, const std::string& label,
                                 platform::Color colour, platform::Vec2 size = BUTTON_SIZE);
// A round button with a picture of content/UI ("UI/pause"), the picture being the child name + "Icon".
platform::GameObject& MakeIconButton(platform::GameObject* parent, const std::string& name, const std::string& icon,
                                     platform::Color colour, platform::Vec2 size = ICON_BUTTON_SIZE);
// The label of a button from MakeButton, the picture of one from MakeIconButton: the first child each
// builder gives the button.
platform::Text& LabelOf(platform::GameObject& button);
platform::GameObject& IconOf(platform::GameObject& button);
// A full-screen tint that takes every press.
platform::GameObject& MakeDimmer(platform::GameObject* parent, const std::string& name, platform::Color colour = DIMMER);

}  // namespace app::ui
