/*
 * Builds interface objects by stacking small steps: MakeRect and MakeFullScreen create the object
 * and its rectangle, and the other builders add pictures, texts, buttons and layout sizes on top.
 * The order in which children are created matters, because LabelOf and IconOf find their object as
 * the button's first child.
 */
#include "app/templates/UiKit.h"

#include "data/Colors.h"
#include "platform/Resources.h"

namespace app::ui {

using platform::GameObject;
using platform::Vec2;

namespace {

// How far inside a round button its picture sits, as a share of the button.
constexpr float ICON_INSET = 0.22f;
// Taken off both sides of a button's label: a 340 wide button leaves 340 - 2 * 24 = 292 for the
// text.
constexpr float LABEL_MARGIN = 24;

platform::LayoutElement& SizedElement(GameObject& o, Vec2 size) {
    auto& element = o.AddComponent<platform::LayoutElement>();
    element.PreferredWidth = size.x;
    element.PreferredHeight = size.y;
    return element;
}

void OutOfLayout(GameObject& o) { o.AddComponent<platform::LayoutElement>().IgnoreLayout = true; }

}  // namespace

// Both anchors sit on the parent's centre, so the size delta is the rectangle's own size and does
// not follow the parent's.
GameObject& MakeRect(GameObject* parent, const std::string& name, Vec2 size) {
    GameObject& o = GameObject::Create(name, parent);
    o.transform().Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Pivot({0.5f, 0.5f}).SizeDelta(size);
    return o;
}

GameObject& MakeFullScreen(GameObject* parent, const std::string& name) {
    GameObject& o = GameObject::Create(name, parent);
    o.transform().HasRect(true);
    o.transform().Fill();
    return o;
}

// The border fills the whole panel and the background lies inside it, created second, so what
// shows of the border is a rim 3 units wide. Callers' own children come after these two.
GameObject& MakePanel(GameObject* parent, const std::string& name, Vec2 size, platform::Color colour) {
    GameObject& panel = MakeRect(parent, name, size);
    GameObject& border = MakeFullScreen(&panel, "border");
    border.AddComponent<platform::Image>().CornerRadius(PANEL_RADIUS).Tint(PANEL_BORDER).RaycastTarget(true);
    OutOfLayout(border);
    GameObject& background = GameObject::Create("background", &panel);
    background.transform().HasRect(true);
    background.transform().Fill(PANEL_BORDER_WIDTH, PANEL_BORDER_WIDTH, PANEL_BORDER_WIDTH, PANEL_BORDER_WIDTH);
    // The inner radius is smaller by the rim's width, 56 - 3 = 53, which keeps the rim equally
    // wide round the corners.
    background.AddComponent<platform::Image>().CornerRadius(PANEL_RADIUS - PANEL_BORDER_WIDTH).Tint(colour);
    OutOfLayout(background);
    return panel;
}

// The box follows from the font size: size 50 gives 600 by 80, about one line high. Longer texts
// wrap, so resize the box for them.
GameObject& MakeText(GameObject* parent, const std::string& name, const std::string& text, float size,
                     platform::Color colour) {
    GameObject& o = MakeRect(parent, name, {size * 12, size * 1.6f});
    o.AddComponent<platform::Text>().Content(text).FontSize(size).Tint(colour).WordWrap(true).Alignment(
        platform::TextAlign::Center);
    return o;
}

// Both limits are read from the text's current font size, so set that size before calling this.
platform::Text& FitInFixedBox(platform::Text& text) {
    return text.AutoSize(true).MaxFontSize(text.FontSize()).MinFontSize(text.FontSize());
}

GameObject& MakeButton(GameObject* parent, const std::string& name, const std::string& label, platform::Color colour,
                       Vec2 size) {
    GameObject& button = MakeRect(parent, name, size);
    button.AddComponent<platform::Image>().CornerRadius(BUTTON_RADIUS).Tint(colour).RaycastTarget(true);
    button.AddComponent<platform::Button>();
    SizedElement(button, size);
    // Must stay the button's first child for LabelOf. A long label stays on one line and shrinks
    // from 56 down to 28 at the least.
    GameObject& text = MakeFullScreen(&button, name + "Text");
    text.AddComponent<platform::Text>()
        .Content(label)
        .FontSize(BUTTON_FONT_SIZE)
        .Bold(true)
        .Tint(Colors::TextOn(colour))
        .AutoSize(true)
        .MaxFontSize(BUTTON_FONT_SIZE)
        .MinFontSize(BUTTON_FONT_SIZE / 2)
        .WordWrap(false)
        .Margins(LABEL_MARGIN, 0, LABEL_MARGIN, 0);
    return button;
}

GameObject& MakeIconButton(GameObject* parent, const std::string& name, const std::string& icon, platform::Color colour,
                           Vec2 size) {
    GameObject& button = MakeRect(parent, name, size);
    button.AddComponent<platform::Image>()
        .Sprite(platform::Resources::LoadPicture("UI/button_round"))
        .Tint(colour)
        .RaycastTarget(true);
    button.AddComponent<platform::Button>();
    SizedElement(button, size);
    GameObject& picture = MakeFullScreen(&button, name + "Icon");
    // The inset is taken per axis: a 150 by 150 button loses 33 on each side, leaving 84 by 84 for
    // the picture.
    picture.transform().Fill(size.x * ICON_INSET, size.y * ICON_INSET, size.x * ICON_INSET, size.y * ICON_INSET);
    // Pictures are white; on a light button they take the dark label colour, as text there does.
    picture.AddComponent<platform::Image>()
        .Sprite(platform::Resources::LoadPicture(icon))
        .Tint(Colors::TextOn(colour))
        .PreserveAspect(true);
    return button;
}

// Needs a button from MakeButton: the first child of an icon button carries an Image and no Text.
platform::Text& LabelOf(GameObject& button) { return *button.Child(0).GetComponent<platform::Text>(); }

GameObject& IconOf(GameObject& button) { return button.Child(0); }

GameObject& MakeDimmer(GameObject* parent, const std::string& name, platform::Color colour) {
    GameObject& o = MakeFullScreen(parent, name);
    o.AddComponent<platform::Image>().Tint(colour).RaycastTarget(true);
    return o;
}

}  // namespace app::ui
