#include "platform/KeyFocus.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/Announcer.h"
#include "platform/Input.h"
#include "platform/SceneLoading.h"
#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/FocusOrder.h"
#include "platform/engine/KeyFocusSystem.h"
#include "platform/engine/PressDispatch.h"
#include "platform/engine/ScrollSystem.h"

namespace platform {

namespace engine {

namespace {
constexpr const char* RING_CANVAS = "KeyFocusRing";
// Above every screen, popup and fade the game draws.
constexpr int RING_SORT_ORDER = 30000;
// Canvas units: how far the ring stands off the button, and its two bands (a dark rim outside, so the
// light band reads on pale themes too).
constexpr float RING_GAP = 10, RING_RIM = 4, RING_BAND = 8;
constexpr Color RING_RIM_COLOR{0.05f, 0.05f, 0.12f, 0.85f};
constexpr Color RING_BAND_COLOR{1.0f, 0.86f, 0.35f, 1};
// The focus remembers this many buttons it left for something in front, to go back to.
constexpr std::size_t REMEMBERED = 16;

struct FocusState {
    PartRef<Button> focused;
    std::vector<PartRef<Button>> left;  // latest last
    bool showing = false;
    bool suspended = false;
    std::string suspendedIn;  // the scene that suspended the focus: another scene lifts it
    PartRef<Canvas> ring;
};

FocusState& State() {
    static FocusState s;
    return s;
}

float WindowHeight() {
    return Graphics() ? static_cast<float>(Graphics()->Height()) : Canvas::CanvasSize().y * Canvas::ScaleFactor();
}
float WindowWidth() {
    return Graphics() ? static_cast<float>(Graphics()->Width()) : Canvas::CanvasSize().x * Canvas::ScaleFactor();
}

// Window pixels, y down.
Rect WindowRect(const GameObject& o) {
    Vec2 c[4];
    o.transform().WorldCorners(c);
    const float h = WindowHeight();
    float x0 = c[0].x, x1 = x0, y0 = h - c[0].y, y1 = y0;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, h - p.y); y1 = std::max(y1, h - p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool IsWithin(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

ScrollView* EnclosingScrollView(const GameObject& o) {
    for (GameObject* p = o.Parent(); p; p = p->Parent())
        if (auto* sv = p->GetComponent<ScrollView>()) return sv;
    return nullptr;
}

Button* ButtonAt(Vec2 pixel) {
    for (GameObject* o = CanvasHitTest(pixel); o; o = o->Parent())
        if (auto* b = o->GetComponent<Button>()) return b;
    return nullptr;
}

// A tap could reach the button: nothing in front covers it. A button of a list counts while its list is
// uncovered, wherever it has scrolled to, since focusing it scrolls it into view.
bool Reachable(Button& b, const Rect& r) {
    const Rect window{0, 0, WindowWidth(), WindowHeight()};
    if (ScrollView* sv = EnclosingScrollView(b.gameObject())) {
        const Rect v = WindowRect(sv->gameObject());
        const Vec2 c = r.Center();
        const Vec2 p{std::clamp(c.x, v.x + 1, std::max(v.x + 1, v.XMax() - 1)),
                     std::clamp(c.y, v.y + 1, std::max(v.y + 1, v.YMax() - 1))};
        return window.Contains(p) && IsWithin(CanvasHitTest(p), sv->gameObject());
    }
    // The centre first; a badge drawn over it may leave a quarter point free.
    const Vec2 points[] = {r.Center(), {r.x + r.w * 0.25f, r.y + r.h * 0.5f}, {r.x + r.w * 0.75f, r.y + r.h * 0.5f},
                           {r.x + r.w * 0.5f, r.y + r.h * 0.25f}, {r.x + r.w * 0.5f, r.y + r.h * 0.75f}};
    for (const Vec2& p : points)
        if (window.Contains(p) && ButtonAt(p) == &b) return true;
    return false;
}

struct Candidates {
    std::vector<Button*> buttons;
    std::vector<Rect> rects;
};

void CollectButtons(GameObject& o, std::vector<Button*>& out) {
    if (!o.ActiveSelf() || o.Destroyed()) return;
    if (auto* group = o.GetComponent<CanvasGroup>(); group && (!group->BlocksRaycasts || group->Alpha <= 0.001f)) return;
    for (auto* b : o.GetComponents<Button>())
        if (b->Interactable() && o.transform().HasRect()) out.push_back(b);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectButtons(o.Child(i), out);
}

Candidates FindCandidates() {
    std::vector<Button*> all;
    for (GameObject* canvas : CanvasRootsInOrder())
        if (canvas->Name() != RING_CANVAS) CollectButtons(*canvas, all);
    Candidates c;
    for (Button* b : all) {
        const Rect r = WindowRect(b->gameObject());
        if (r.w < 1 || r.h < 1 || !Reachable(*b, r)) continue;
        c.buttons.push_back(b);
        c.rects.push_back(r);
    }
    return c;
}

std::optional<std::size_t> IndexOf(const Candidates& c, const Button* b) {
    if (!b) return std::nullopt;
    const auto it = std::find(c.buttons.begin(), c.buttons.end(), b);
    if (it == c.buttons.end()) return std::nullopt;
    return static_cast<std::size_t>(it - c.buttons.begin());
}

// Where focus goes when the focused button can no longer take it: back to the latest button it left
// that can take it again (a popup closed, a screen came back), else the button that asks to be first,
// else the first in reading order.
std::size_t Regain(FocusState& s, const Candidates& c) {
    if (Button* gone = s.focused.Get()) {
        std::erase_if(s.left, [gone](const PartRef<Button>& r) { return r.Get() == gone || !r.Get(); });
        s.left.push_back(s.focused);
        if (s.left.size() > REMEMBERED) s.left.erase(s.left.begin());
    }
    for (auto it = s.left.rbegin(); it != s.left.rend(); ++it)
        if (auto i = IndexOf(c, it->Get())) {
            s.left.erase(std::next(it).base());
            return *i;
        }
    for (std::size_t i = 0; i < c.buttons.size(); ++i)
        if (c.buttons[i]->FocusFirst()) return i;
    return ReadingOrder(c.rects).front();
}

std::size_t Moved(const Candidates& c, std::size_t from) {
    const auto order = ReadingOrder(c.rects);
    const std::size_t at = static_cast<std::size_t>(std::find(order.begin(), order.end(), from) - order.begin());
    const std::size_t n = order.size();
    const std::size_t next = order[(at + 1) % n], previous = order[(at + n - 1) % n];
    if (Input::NavKeyPressed(NavKey::Tab)) return next;
    if (Input::NavKeyPressed(NavKey::ShiftTab)) return previous;
    struct Arrow {
        NavKey key;
        FocusDirection direction;
    };
    const Arrow arrows[] = {{NavKey::Up, FocusDirection::Up}, {NavKey::Down, FocusDirection::Down},
                            {NavKey::Left, FocusDirection::Left}, {NavKey::Right, FocusDirection::Right}};
    for (const Arrow& a : arrows) {
        if (!Input::NavKeyPressed(a.key)) continue;
        if (auto to = Neighbour(c.rects, from, a.direction)) return *to;
        // Nothing beside: left and right go on in reading order, without wrapping round.
        if (a.direction == FocusDirection::Left && at > 0) return previous;
        if (a.direction == FocusDirection::Right && at + 1 < n) return next;
        return from;
    }
    return from;
}

GameObject& AddBar(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                   Color color) {
    GameObject& bar = GameObject::Create(name, &parent);
    bar.transform().HasRect(true);
    bar.transform().Anchors(anchorMin, anchorMax).Pivot(pivot).SizeDelta(size).AnchoredPosition({0, 0});
    bar.AddComponent<Image>().Tint(color);
    return bar;
}

// A frame of four bars just inside a rectangle, inset from its edges.
void AddFrame(GameObject& ring, const char* name, float inset, float thickness, Color color) {
    GameObject& frame = GameObject::Create(name, &ring);
    frame.transform().HasRect(true);
    frame.transform().Fill(inset, inset, inset, inset);
    AddBar(frame, "focusRingTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, thickness}, color);
    AddBar(frame, "focusRingBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, thickness}, color);
    AddBar(frame, "focusRingLeft", {0, 0}, {0, 1}, {0, 0.5f}, {thickness, -2 * thickness}, color);
    AddBar(frame, "focusRingRight", {1, 0}, {1, 1}, {1, 0.5f}, {thickness, -2 * thickness}, color);
}

Canvas& Ring(FocusState& s) {
    if (Canvas* c = s.ring.Get()) return *c;
    GameObject& root = GameObject::Create(RING_CANVAS);
    root.transform().HasRect(true);
    Canvas& canvas = root.AddComponent<Canvas>().SortOrder(RING_SORT_ORDER);
    root.AddComponent<CanvasGroup>().BlocksRaycasts = false;
    GameObject& ring = GameObject::Create("focusRing", &root);
    ring.transform().HasRect(true);
    ring.transform().Anchors({0, 0}, {0, 0}).Pivot({0, 0});
    AddFrame(ring, "focusRingRim", 0, RING_RIM + RING_BAND + RING_RIM, RING_RIM_COLOR);
    AddFrame(ring, "focusRingBand", RING_RIM, RING_BAND, RING_BAND_COLOR);
    s.ring = PartRef<Canvas>(canvas);
    return canvas;
}

void HideRing(FocusState& s) {
    if (Canvas* c = s.ring.Get(); c && c->gameObject().ActiveSelf()) c->gameObject().SetActive(false);
}

float GroupAlpha(const GameObject& o) {
    float alpha = 1;
    for (const GameObject* p = &o; p; p = p->Parent())
        if (auto* g = p->GetComponent<CanvasGroup>()) alpha *= g->Alpha;
    return alpha;
}

// The ring round the button, in the ring canvas's own units, and as faded as the button.
void PlaceRing(FocusState& s, const Button& b) {
    Canvas& canvas = Ring(s);
    GameObject& root = canvas.gameObject();
    if (!root.ActiveSelf()) root.SetActive(true);
    GameObject* ring = root.FindChild("focusRing");
    if (!ring) return;
    const Affine toRoot = root.transform().WorldMatrix().Inverse();
    Vec2 corners[4];
    b.gameObject().transform().WorldCorners(corners);
    Vec2 lo = toRoot.Apply(corners[0]), hi = lo;
    for (const Vec2& c : corners) {
        const Vec2 p = toRoot.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float out = RING_GAP + RING_RIM + RING_BAND + RING_RIM;
    const Rect parent = root.transform().LocalRect();
    ring->transform().AnchoredPosition({lo.x - out - parent.x, lo.y - out - parent.y})
        .SizeDelta({hi.x - lo.x + 2 * out, hi.y - lo.y + 2 * out});
    const float alpha = GroupAlpha(b.gameObject());
    if (auto* group = root.GetComponent<CanvasGroup>(); group && group->Alpha != alpha) group->Alpha = alpha;
}
// What a screen reader calls the button: its text, or for a picture alone its object's name in words
// ("hintsButton" is "Hints").
std::string SpokenLabel(Button& b) {
    if (auto* text = b.gameObject().GetComponentInChildren<Text>())
        if (!text->PlainText().empty()) return text->PlainText();
    std::string name = b.gameObject().Name();
    const std::string suffix = "Button";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    std::string words;
    for (const char c : name) {
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        if (c == '_' || (upper && !words.empty())) words += ' ';
        if (c != '_') words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!words.empty()) words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    return words;
}
}  // namespace

void StepKeyFocus() {
    FocusState& s = State();
    if (s.suspended && s.suspendedIn != SceneManager::ActiveScene()) s.suspended = false;
    if (Input::PointerWentDown()) s.showing = false;
    const bool moves = Input::NavKeyPressed(NavKey::Tab) || Input::NavKeyPressed(NavKey::ShiftTab) ||
                       Input::NavKeyPressed(NavKey::Up) || Input::NavKeyPressed(NavKey::Down) ||
                       Input::NavKeyPressed(NavKey::Left) || Input::NavKeyPressed(NavKey::Right);
    const bool presses = Input::NavKeyPressed(NavKey::Enter) || Input::NavKeyPressed(NavKey::Space) ||
                         Input::NavKeyPressed(NavKey::PadA);
    if (s.suspended || (!s.showing && !moves && !presses)) {
        s.showing = s.showing && !s.suspended;
        HideRing(s);
        return;
    }
    const Candidates c = FindCandidates();
    if (c.buttons.empty()) {
        // Nothing to focus now (a fade, a loading screen): the focus waits, still shown, for buttons.
        s.showing = true;
        HideRing(s);
        return;
    }
    const std::optional<std::size_t> was = IndexOf(c, s.focused.Get());
    const bool revealing = !s.showing;
    s.showing = true;
    std::size_t at = was ? *was : Regain(s, c);
    if (was && !revealing && moves) at = Moved(c, at);
    Button& focused = *c.buttons[at];
    if (at != was || moves) {
        s.focused = PartRef<Button>(focused);
        // Only a focus that moved scrolls its list: the player's own scrolling is left alone.
        if (ScrollView* sv = EnclosingScrollView(focused.gameObject()))
            ScrollToShow(*sv, focused.gameObject(), RING_GAP + RING_RIM + RING_BAND + RING_RIM);
    }
    PlaceRing(s, focused);
    // Said again for a move that stays (the end of a row), so the key is never met with silence.
    if (revealing || moves || at != was) Announce(SpokenLabel(focused) + ", button");
    // The first key after a pointer only shows where the focus is; from then on Enter clicks, as a tap does.
    if (presses && !revealing) focused.Click();
}

void ResetKeyFocus() {
    FocusState& s = State();
    if (Canvas* c = s.ring.Get()) c->gameObject().Destroy();
    s = FocusState{};
}

}  // namespace engine

GameObject* KeyFocus::Focused() {
    const auto& s = engine::State();
    if (!s.showing || Suspended()) return nullptr;
    Button* b = s.focused.Get();
    return b && b->gameObject().ActiveInHierarchy() ? &b->gameObject() : nullptr;
}

void KeyFocus::Suspend(bool suspended) {
    auto& s = engine::State();
    s.suspended = suspended;
    s.suspendedIn = suspended ? SceneManager::ActiveScene() : std::string();
}

bool KeyFocus::Suspended() {
    const auto& s = engine::State();
    return s.suspended && s.suspendedIn == SceneManager::ActiveScene();
}

}  // namespace platform
