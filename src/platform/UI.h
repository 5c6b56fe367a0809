#pragma once
// The UI layer: a canvas scaled from a 1080x1920 portrait reference, images, rich texts, buttons,
// layout groups and elements, scroll views and a safe-area panel. Canvas units are reference pixels.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Rendering.h"
#include "platform/SceneGraph.h"

namespace platform {

// The root of a screen layer. Its rectangle is the window in canvas units: the reference size scaled
// to fit, widened or heightened to the window's shape. Canvases draw over the world, by sort order.
class Canvas : public Component {
public:
    static constexpr Vec2 REFERENCE_SIZE{1080, 1920};
    const char* KindName() const override { return "Canvas"; }
    int SortOrder() const { return _sortOrder; }
    Canvas& SortOrder(int v) { _sortOrder = v; return *this; }
    // Window pixels per canvas unit.
    static float ScaleFactor();
    // The canvas rectangle size in canvas units.
    static Vec2 CanvasSize();
    // The platform's safe area, as a fraction of the window (lower-left and upper-right corners, y up).
    static Rect SafeArea();

private:
    int _sortOrder = 0;
};

// Parts drawn on a canvas. A raycast target takes pointer presses and shields what lies under it.
class Graphic : public Component {
public:
    Color Tint() const { return _color; }
    Graphic& Tint(Color c) { _color = c; return *this; }
    bool RaycastTarget() const { return _raycastTarget; }
    Graphic& RaycastTarget(bool v) { _raycastTarget = v; return *this; }
    bool Enabled() const { return _enabled; }
    Graphic& Enabled(bool v) { _enabled = v; return *this; }

private:
    Color _color{};
    bool _raycastTarget = false;
    bool _enabled = true;
};

// Fades and shields a whole subtree at once (popups, screens, fades).
class CanvasGroup : public Component {
public:
    const char* KindName() const override { return "CanvasGroup"; }
    float Alpha = 1;
    // When false, nothing in the subtree takes presses (they pass through to what lies below).
    bool BlocksRaycasts = true;
};

// A picture stretched over its rectangle, or a plain filled rectangle when it has none.
class Image : public Graphic {
public:
    const char* KindName() const override { return "Image"; }
    // Graphic's setters, returning this part so calls keep chaining.
    using Graphic::Tint;
    using Graphic::RaycastTarget;
    using Graphic::Enabled;
    Image& Tint(Color c) { Graphic::Tint(c); return *this; }
    Image& RaycastTarget(bool v) { Graphic::RaycastTarget(v); return *this; }
    Image& Enabled(bool v) { Graphic::Enabled(v); return *this; }
    const Picture& Sprite() const { return _sprite; }
    Image& Sprite(Picture p) { _sprite = std::move(p); return *this; }
    // Keep the picture's aspect inside the rectangle instead of stretching it.
    bool PreserveAspect() const { return _preserveAspect; }
    Image& PreserveAspect(bool v) { _preserveAspect = v; return *this; }
    // Show the screen snapshot (ScreenSnapshot) over the rectangle instead of the picture: a still of
    // the window as it was, for fading from it. Plain tint while no snapshot is kept.
    bool ShowsSnapshot() const { return _showsSnapshot; }
    Image& ShowsSnapshot(bool v) { _showsSnapshot = v; return *this; }
    // Rounded corners for plain rectangles, in canvas units.
    float CornerRadius() const { return _cornerRadius; }
    Image& CornerRadius(float r) { _cornerRadius = r; return *this; }

private:
    Picture _sprite;
    bool _preserveAspect = false;
    bool _showsSnapshot = false;
    float _cornerRadius = 0;
};

// A still of the whole window as it was last drawn, which images that show the snapshot draw. Taking
// it during a frame keeps the previous frame, so a screen that changes now can fade from how it looked.
class ScreenSnapshot {
public:
    // Keeps the frame last drawn, replacing the one kept before; taken once per frame however often
    // asked. False when the platform cannot read its frame back (images then show their tint).
    static bool Take();
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A rich text. Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <b>, <size=N> (canvas units,
// or N% of the font size), <align=left|center|right>, and their closing forms; \n or <br> breaks a line.
class Text : public Graphic {
public:
    const char* KindName() const override { return "Text"; }
    Text();
    ~Text() override;
    // Graphic's setters, returning this part so calls keep chaining.
    using Graphic::Tint;
    using Graphic::RaycastTarget;
    using Graphic::Enabled;
    Text& Tint(Color c) { Graphic::Tint(c); return *this; }
    Text& RaycastTarget(bool v) { Graphic::RaycastTarget(v); return *this; }
    Text& Enabled(bool v) { Graphic::Enabled(v); return *this; }
    const std::string& Content() const { return _text; }
    Text& Content(std::string text) { return Sizing(_text, std::move(text)); }
    float FontSize() const { return _fontSize; }
    Text& FontSize(float size) { return Sizing(_fontSize, size); }
    bool Bold() const { return _bold; }
    Text& Bold(bool v) { return Sizing(_bold, v); }
    TextAlign Alignment() const { return _align; }
    Text& Alignment(TextAlign a) { return Sizing(_align, a); }
    // Shrink the font (down to the minimum) until the text fits its rectangle.
    bool AutoSize() const { return _autoSize; }
    Text& AutoSize(bool v) { return Sizing(_autoSize, v); }
    float MinFontSize() const { return _minFontSize; }
    Text& MinFontSize(float v) { return Sizing(_minFontSize, v); }
    float MaxFontSize() const { return _maxFontSize; }
    Text& MaxFontSize(float v) { return Sizing(_maxFontSize, v); }
    bool WordWrap() const { return _wrap; }
    Text& WordWrap(bool v) { return Sizing(_wrap, v); }
    // Insets from the rectangle: left, top, right, bottom.
    Vec2 MarginTopLeft() const { return {_margins[0], _margins[1]}; }
    Text& Margins(float left, float top, float right, float bottom) {
        Sizing(_margins[0], left); Sizing(_margins[1], top); Sizing(_margins[2], right); return Sizing(_margins[3], bottom);
    }
    const float* Margins() const { return _margins; }
    // Extra room above each line that follows a line break (not above a wrapped line), in hundredths
    // of the font size.
    float ParagraphSpacing() const { return _paragraphSpacing; }
    Text& ParagraphSpacing(float v) { return Sizing(_paragraphSpacing, v); }
    // Strength of the font material's glow, 0 (none) to 1.
    float GlowPower() const { return _glowPower; }
    Text& GlowPower(float v) { _glowPower = v; return *this; }
    Color GlowColor() const { return _glowColor; }
    Text& GlowColor(Color c) { _glowColor = c; return *this; }
    // The text without its tags, as shown.
    std::string PlainText() const;
    // The font size actually used at the last layout (after auto-sizing).
    float RenderedFontSize() const { return _renderedSize; }
    void RenderedFontSize(float s) { _renderedSize = s; }
    // Whether the game's font has a glyph for a character code.
    static bool FontHasGlyph(char32_t code);
    // The player's text size: every text's font size (and an auto-sized text's maximum) is multiplied
    // by it; 1 is the texts as built. A change re-lays every text at the next layout step.
    static float Scale();
    static void Scale(float scale);

private:
    // The settings that decide the text's measured size: a change marks it for the layout step.
    template <class V>
    Text& Sizing(V& field, V v) {
        const bool changed = !(field == v);
        field = std::move(v);
        if (changed) LayoutInputChanged();
        return *this;
    }

    std::string _text;
    float _fontSize = 48;
    bool _bold = false;
    TextAlign _align = TextAlign::Center;
    bool _autoSize = false;
    float _minFontSize = 18, _maxFontSize = 72;
    bool _wrap = true;
    float _margins[4] = {0, 0, 0, 0};
    float _paragraphSpacing = 0;
    float _glowPower = 0;
    Color _glowColor{1, 1, 1, 0.5f};
    float _renderedSize = 0;
};

// A button: clicks when the pointer goes down and comes up again on it. Plays no sound itself; the game
// adds handlers. Non-interactable buttons show dimmed and ignore presses.
class Button : public Component {
public:
    const char* KindName() const override { return "Button"; }
    using Handler = std::function<void()>;
    Button& AddListener(Handler h) { _handlers.push_back(std::move(h)); return *this; }
    Button& RemoveAllListeners() { _handlers.clear(); return *this; }
    std::size_t ListenerCount() const { return _handlers.size(); }
    bool Interactable() const { return _interactable; }
    Button& Interactable(bool v) { _interactable = v; return *this; }
    // Runs every handler, as a click does. Handlers added during a click run from the next click on.
    void Click();
    // How a pressed button looks: its graphics are multiplied by this while held.
    Color PressedTint() const { return _pressedTint; }
    Button& PressedTint(Color c) { _pressedTint = c; return *this; }
    // Where key focus starts on what is in front, before the first button in reading order: a
    // question's safe answer, so that Enter pressed twice does not take the answer that cannot be undone.
    bool FocusFirst() const { return _focusFirst; }
    Button& FocusFirst(bool v) { _focusFirst = v; return *this; }

private:
    std::vector<Handler> _handlers;
    bool _interactable = true;
    bool _focusFirst = false;
    Color _pressedTint{0.8f, 0.8f, 0.8f, 1};
};

// A part whose plain fields feed the layout. The fields are written directly (group.Spacing = 12), so
// the layout step compares every such part with the values it last saw, once a frame, and marks the
// object when they differ: no write needs a call to be noticed.
class LayoutSettingsPart : public Component {
public:
    LayoutSettingsPart();
    ~LayoutSettingsPart() override;
    LayoutSettingsPart(const LayoutSettingsPart&) = delete;
    LayoutSettingsPart& operator=(const LayoutSettingsPart&) = delete;
    // Marks the object when the fields differ from those seen last time.
    void NoticeSettingsChange() {
        if (TakeSettingsChange()) LayoutInputChanged();
    }

protected:
    // True once after the fields changed since the last call.
    virtual bool TakeSettingsChange() = 0;
    template <class Settings>
    static bool Differs(const Settings& now, Settings& seen) {
        if (now == seen) return false;
        seen = now;
        return true;
    }

private:
    std::size_t _watchSlot;
};

struct LayoutElementSettings {
    float MinWidth = -1, MinHeight = -1;
    float PreferredWidth = -1, PreferredHeight = -1;
    float FlexibleWidth = -1, FlexibleHeight = -1;
    bool IgnoreLayout = false;
    bool operator==(const LayoutElementSettings&) const = default;
};

// Sizes a child asks of a layout group. -1 leaves a value unset.
class LayoutElement : public LayoutSettingsPart, public LayoutElementSettings {
public:
    const char* KindName() const override { return "LayoutElement"; }

private:
    bool TakeSettingsChange() override { return Differs<LayoutElementSettings>(*this, _seen); }
    LayoutElementSettings _seen;
};

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                            LowerLeft, LowerCenter, LowerRight };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

struct LayoutGroupSettings {
    float Spacing = 0;
    // When the children leave room along the axis and none of them stretches, the gaps between them
    // widen up to this to share it (the rest is placed by the alignment). At or below Spacing: fixed gaps.
    float MaxSpacing = -1;
    Padding Pad;
    ChildAlignment Alignment = ChildAlignment::UpperLeft;
    // Whether the group sets its children's sizes (from their layout elements) and stretches them
    // into spare room.
    bool ControlChildWidth = false, ControlChildHeight = false;
    bool ForceExpandWidth = true, ForceExpandHeight = true;
    // Also size the group's own rectangle to fit its children along the axis (a content-size fitter).
    bool FitToContent = false;
    bool ReverseArrangement = false;
    bool operator==(const LayoutGroupSettings&) const = default;
};

// Places its shown children in a row or a column. Runs in the layout step when something it depends
// on changed, or at once through Rebuild (so positions are valid as soon as a grid is built).
class LayoutGroup : public LayoutSettingsPart, public LayoutGroupSettings {
public:
    enum class Axis { Horizontal, Vertical };
    explicit LayoutGroup(Axis axis) : _axis(axis) {}
    const char* KindName() const override { return _axis == Axis::Horizontal ? "HorizontalLayoutGroup" : "VerticalLayoutGroup"; }
    Axis Direction() const { return _axis; }
    // Lay out this group now.
    void Rebuild();

private:
    bool TakeSettingsChange() override { return Differs<LayoutGroupSettings>(*this, _seen); }
    Axis _axis;
    LayoutGroupSettings _seen;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

struct GridLayoutSettings {
    Vec2 CellSize{100, 100};
    Vec2 CellSpacing{0, 0};
    Padding Pad;
    int Columns = 4;
    bool FitToContent = true;  // grow the rectangle's height to fit every row
    bool operator==(const GridLayoutSettings&) const = default;
};

// Places its children in rows of fixed-size cells (the level-select grid).
class GridLayoutGroup : public LayoutSettingsPart, public GridLayoutSettings {
public:
    const char* KindName() const override { return "GridLayoutGroup"; }
    void Rebuild();

private:
    bool TakeSettingsChange() override { return Differs<GridLayoutSettings>(*this, _seen); }
    GridLayoutSettings _seen;
};

// A scrolling viewport. Its content child (named "Content") moves with drags and flicks and is clipped
// to the view. Presses that turn into drags do not click buttons.
class ScrollView : public Component {
public:
    const char* KindName() const override { return "ScrollView"; }
    bool Vertical = true, Horizontal = false;
    float Elasticity = 0.1f;
    float DecelerationRate = 0.135f;
    GameObject* Content() const;
    // 1 = top (or left), 0 = bottom (or right).
    float NormalizedPosition() const;
    ScrollView& NormalizedPosition(float v);
    Vec2 Velocity{};
    bool Dragging = false;
};

// Keeps its rectangle inside the platform's safe area (notches, rounded corners, home bars).
class SafeAreaPanel : public Component {
public:
    const char* KindName() const override { return "SafeAreaPanel"; }
};

// Keeps its rectangle a centred column of the room its anchors give it: as wide as that room, but no
// wider than MaxAspect times its height, so a screen laid out for a phone keeps its shape in a
// landscape window. Its own horizontal size and offset are replaced (after any safe-area fitting).
class ScreenColumn : public LayoutSettingsPart {
public:
    const char* KindName() const override { return "ScreenColumn"; }
    float MaxAspect = 0.8f;

private:
    bool TakeSettingsChange() override { return Differs(MaxAspect, _seenAspect); }
    float _seenAspect = 0.8f;
};

// Lays out every layout group of a subtree now, innermost first, so sizes are valid this frame.
void RebuildLayoutsNow(GameObject& root);

// Sizes a canvas root to the window and fits its safe-area panels and screen columns now, as the
// layout step would, for scenes that measure their screen while they are still being built.
void FitToWindowNow(GameObject& canvasRoot);

}  // namespace platform
