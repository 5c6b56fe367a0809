/*
 * Turns the live object tree and the game's own facts into JSON and window rectangles, so that a
 * driver can find things to press and read what is on screen. DumpObjects and FindShown both walk
 * down from the roots and stop at an inactive or destroyed object, so hidden subtrees stay out of
 * both. WindowRectOf brings canvas and world objects into one coordinate system. CurrentState
 * looks at no objects: it starts from the active scene's name and a set of defaults, then lays the
 * installed provider's answer over them. That provider pointer is the state kept here between
 * calls.
 */
#include "app/Inspector.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Rendering.h"
#include "platform/SceneLoading.h"
#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/PressDispatch.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/World.h"

namespace app {

using platform::GameObject;
using platform::Rect;
using platform::Vec2;

namespace {
// Null until SetStateProvider is called; until then CurrentState answers with its defaults alone.
StateProvider provider = nullptr;

// Climbs to the topmost ancestor and looks for a Canvas there, so a Canvas component further down
// the tree does not count. An object without a parent is its own root.
bool UnderCanvas(const GameObject& o) {
    const GameObject* r = &o;
    while (r->Parent()) r = r->Parent();
    return r->GetComponent<platform::Canvas>() != nullptr;
}

// Used to flip canvas coordinates. Without a graphics back end the height is worked out from the
// canvas: 1000 units at a scale factor of 0.5 give 500 pixels.
float WindowHeight() {
    auto* g = platform::engine::Graphics();
    return g ? static_cast<float>(g->Height()) : platform::Canvas::CanvasSize().y * platform::Canvas::ScaleFactor();
}

// The smallest upright box around the points. pts[0] is read before the loop, so n must be at
// least 1.
Rect Bounds(const Vec2* pts, int n) {
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, pts[i].x); x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y); y1 = std::max(y1, pts[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// World y grows upwards and window y downwards, so the box's top-left corner is (x, YMax) and its
// bottom-right corner (XMax, y). Taking them in that order keeps the width and height positive.
// Without a main camera there is no mapping and so no rectangle.
std::optional<Rect> WorldBoundsToWindow(const Rect& w) {
    auto* cam = platform::Camera::Main();
    if (!cam) return std::nullopt;
    const Vec2 a = cam->WorldToScreenPoint({w.x, w.YMax(), 0});
    const Vec2 b = cam->WorldToScreenPoint({w.XMax(), w.y, 0});
    return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

// One decimal is kept for pixels, and three for colour channels in Round3. This hides float noise:
// 0.1f widened to a double is slightly above 0.1, and Round3 gives 0.1 again.
double Round(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// Calls f on a parent before its children. Testing the object's own active flag is enough, because
// the walk starts at a root and never goes below an inactive object.
void Visit(GameObject& o, const std::function<void(GameObject&)>& f) {
    if (!o.ActiveSelf() || o.Destroyed()) return;
    f(o);
    for (GameObject* c : o.Children()) Visit(*c, f);
}

std::vector<GameObject*> RootsTopmostFirst() {
    std::vector<GameObject*> order;
    auto canvases = platform::engine::CanvasRootsInOrder();
    std::reverse(canvases.begin(), canvases.end());
    order = canvases;
    // Roots with a Canvas are skipped here because the canvas list already supplies them; world
    // objects come last, behind the whole interface.
    for (GameObject* r : platform::engine::World::Get().Roots())
        if (!r->GetComponent<platform::Canvas>()) order.push_back(r);
    return order;
}

// A plain name must match in full. With a slash, the wanted text must be the path's tail and start
// at a path step: "Panel/OK" matches "Main/Panel/OK", where a slash stands before the tail, but
// not "Main/SubPanel/OK", where a "b" does.
bool NameMatches(const GameObject& o, const std::string& want) {
    if (o.Name() == want) return true;
    if (want.find('/') == std::string::npos) return false;
    const std::string path = o.Path();
    return path.size() >= want.size() && path.compare(path.size() - want.size(), want.size(), want) == 0 &&
           (path.size() == want.size() || path[path.size() - want.size() - 1] == '/');
}

GameObject* FindIn(GameObject& o, const std::string& want) {
    if (!o.ActiveSelf() || o.Destroyed()) return nullptr;
    if (NameMatches(o, want)) return &o;
    for (GameObject* c : o.Children())
        if (GameObject* f = FindIn(*c, want)) return f;
    return nullptr;
}

nlohmann::json ColorOf(GameObject& o) {
    platform::Color c;
    bool found = false;
    if (auto* g = o.GetComponent<platform::Graphic>()) { c = g->Tint(); found = true; }
    else if (auto* s = o.GetComponent<platform::SpriteRenderer>()) { c = s->Tint(); found = true; }
    else if (auto* l = o.GetComponent<platform::LineRenderer>()) { c = l->Tint(); found = true; }
    else if (auto* li = o.GetComponent<platform::Light2D>()) { c = li->LightColor(); found = true; }
    // The nullptr becomes JSON null, so an object without a tinted component still gets a "color"
    // entry in the dump.
    if (!found) return nullptr;
    return nlohmann::json::array({Round3(c.r), Round3(c.g), Round3(c.b), Round3(c.a)});
}

// The font size a canvas text is drawn at, after auto-sizing, in canvas units.
std::shared_ptr<const platform::engine::TextLayoutResult> LaidOut(const platform::Text& text) {
    return platform::engine::LayoutText(text, text.transform().Size(), platform::Canvas::ScaleFactor());
}

// The resource path of the picture an object draws, when it draws one.
const platform::Picture* PictureOf(GameObject& o) {
    if (auto* i = o.GetComponent<platform::Image>(); i && i->Sprite()) return &i->Sprite();
    if (auto* s = o.GetComponent<platform::SpriteRenderer>(); s && s->Sprite()) return &s->Sprite();
    return nullptr;
}
}  // namespace

std::optional<Rect> WindowRectOf(GameObject& o) {
    if (UnderCanvas(o) && o.transform().HasRect()) {
        Vec2 w[4];
        o.transform().WorldCorners(w);
        const float h = WindowHeight();
        // Canvas corners count y from the bottom: in a window 800 pixels high, a corner at y 700
        // ends up 100 from the top.
        for (auto& p : w) p.y = h - p.y;
        return Bounds(w, 4);
    }
    // Tested before the sprite, so an object with both reports the area that takes presses rather
    // than its picture.
    if (auto* p = o.GetComponent<platform::PressArea>()) return WorldBoundsToWindow(p->Bounds());
    if (auto* s = o.GetComponent<platform::SpriteRenderer>()) {
        const auto m = o.transform().WorldMatrix();
        const Vec2 h = s->Size() * 0.5f;
        // All four corners go through the matrix, since under a rotation two opposite corners
        // would not span the picture.
        const Vec2 pts[4] = {m.Apply({-h.x, -h.y}), m.Apply({-h.x, h.y}), m.Apply({h.x, h.y}), m.Apply({h.x, -h.y})};
        return WorldBoundsToWindow(Bounds(pts, 4));
    }
    // The count is checked because Bounds needs at least one point.
    if (auto* l = o.GetComponent<platform::LineRenderer>(); l && l->PositionCount() > 0) {
        std::vector<Vec2> pts;
        for (const auto& p : l->Positions()) pts.push_back(p.XY());
        return WorldBoundsToWindow(Bounds(pts.data(), static_cast<int>(pts.size())));
    }
    return std::nullopt;
}

GameObject* FindShown(const std::string& nameOrPath) {
    for (GameObject* r : RootsTopmostFirst())
        if (GameObject* f = FindIn(*r, nameOrPath)) return f;
    return nullptr;
}

nlohmann::json DumpObjects() {
    nlohmann::json list = nlohmann::json::array();
    for (GameObject* r : platform::engine::World::Get().Roots())
        Visit(*r, [&](GameObject& o) {
            nlohmann::json e;
            e["name"] = o.Name();
            e["path"] = o.Path();
            if (auto rect = WindowRectOf(o)) e["rect"] = {Round(rect->x), Round(rect->y), Round(rect->w), Round(rect->h)};
            else e["rect"] = nullptr;
            auto* t = o.GetComponent<platform::Text>();
            e["text"] = t ? nlohmann::json(t->Content()) : nlohmann::json(nullptr);
            e["color"] = ColorOf(o);
            // The text measurements are added for canvas texts alone, so a reader of the dump must
            // treat these keys as optional. A world text still gets "text".
            if (t && UnderCanvas(o)) {
                const auto layout = LaidOut(*t);
                e["fontSize"] = Round(layout->fontSize);
                // What the lines take, in window pixels like the rectangle, and whether they fit it.
                const float f = platform::Canvas::ScaleFactor();
                e["textSize"] = {Round(layout->contentSize.x * f), Round(layout->contentSize.y * f)};
                e["textFits"] = layout->fits;
                e["textEnabled"] = t->Enabled();
                // Where the lines are drawn, in window pixels: the box around every run, from the
                // rectangle's top-left corner.
                if (auto rect = WindowRectOf(o); rect && !layout->runs.empty()) {
                    // The box starts as a single point at the first run and grows to take in each
                    // run's near and far corner. Run positions are in canvas units: with the
                    // rectangle at x 100 and a scale of 2, a run at 10 starts at pixel 120.
                    Vec2 low = layout->runs.front().position, high = low;
                    for (const platform::engine::PlacedRun& run : layout->runs) {
                        low = {std::min(low.x, run.position.x), std::min(low.y, run.position.y)};
                        high = {std::max(high.x, run.position.x + run.size.x), std::max(high.y, run.position.y + run.size.y)};
                    }
                    e["textBox"] = {Round(rect->x + low.x * f), Round(rect->y + low.y * f), Round((high.x - low.x) * f),
                                    Round((high.y - low.y) * f)};
                }
            }
            if (const platform::Picture* picture = PictureOf(o)) e["picture"] = (*picture)->path;
            list.push_back(std::move(e));
        });
    return {{"objects", list}};
}

void SetStateProvider(StateProvider p) { provider = p; }

nlohmann::json CurrentState() {
    nlohmann::json s = {{"scene", platform::SceneManager::ActiveScene()}, {"menu", nullptr}, {"popup", nullptr},
                        {"mode", nullptr}, {"gameState", nullptr}, {"grid", nullptr}, {"path", nlohmann::json::array()},
                        {"score", ""}, {"time", ""}, {"hints", ""}, {"player", nullptr}, {"advert", nullptr}};
    if (provider) {
        // The provider is asked afresh on each call. Its keys replace the defaults of the same
        // name and may add new ones; a key it leaves out keeps its default, so readers can count
        // on the keys above. An answer that is not an object is ignored.
        const nlohmann::json game = provider();
        if (game.is_object())
            for (auto it = game.begin(); it != game.end(); ++it) s[it.key()] = it.value();
    }
    return s;
}

}  // namespace app
