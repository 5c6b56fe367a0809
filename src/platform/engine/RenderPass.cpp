#include "platform/engine/RenderPass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Rendering.h"
#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/FrameRecorder.h"
#include "platform/engine/PressDispatch.h"
#include "platform/engine/SoftStroke.h"
#include "platform/engine/TextDrawing.h"
#include "platform/engine/World.h"

namespace platform::engine {

namespace {

constexpr float PI = 3.14159265358979f;
const Color DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};

struct WorldItem {
    int layer;
    int order;
    std::size_t seq;
    Renderer* renderer;
};

struct View {
    Vec2 window;
    Vec3 centre;
    float upp;  // world units per pixel
    Vec2 ToPixel(Vec2 w) const { return {window.x / 2 + (w.x - centre.x) / upp, window.y / 2 - (w.y - centre.y) / upp}; }
};

std::map<int, std::function<void(GraphicsDevice&)>>& Overlays() {
    static std::map<int, std::function<void(GraphicsDevice&)>> o;
    return o;
}

int PixelBucket(float px) {
    // Rasterise pictures at a few sizes only, so a scale animation does not re-rasterise every frame.
    const int p = std::max(1, static_cast<int>(std::ceil(px)));
    if (p <= 32) return (p + 3) / 4 * 4;
    if (p <= 256) return (p + 15) / 16 * 16;
    // Large pictures (backgrounds, panels) hold still: rasterised at their exact size they are copied
    // one to one, which a software renderer does several times faster than a scaled copy.
    return p;
}

void CollectWorld(GameObject& o, std::vector<WorldItem>& out) {
    if (!o.ActiveSelf() || o.Destroyed() || o.GetComponent<Canvas>()) return;
    for (auto* r : o.GetComponents<Renderer>())
        if (r->Enabled()) out.push_back({SortingLayers::IndexOf(r->SortingLayerName()), r->SortingOrder(), out.size(), r});
    for (GameObject* c : o.Children()) CollectWorld(*c, out);
}

Color Lit(Color c) { return GlobalLight::Enabled() ? c * GlobalLight::Tint() : c; }

// Where a sprite lands in the window and how it is drawn there.
struct SpriteQuad {
    Vec2 corners[4];
    int width, height;  // the picture's rasterised size
    Color color;
};

SpriteQuad PlaceSprite(const View& v, const SpriteRenderer& s) {
    const Affine m = s.transform().WorldMatrix();
    const Vec2 h = s.Size() * 0.5f;
    const float pw = s.Size().x * m.ScaleX() / v.upp, ph = s.Size().y * m.ScaleY() / v.upp;
    return {{v.ToPixel(m.Apply({-h.x, h.y})), v.ToPixel(m.Apply({h.x, h.y})), v.ToPixel(m.Apply({h.x, -h.y})),
             v.ToPixel(m.Apply({-h.x, -h.y}))},
            PixelBucket(pw), PixelBucket(ph), Lit(s.Tint())};
}

bool HasPicture(const SpriteRenderer& s) { return s.Sprite() && !s.Sprite()->file.empty(); }

void DrawSprite(GraphicsDevice& g, const View& v, const SpriteRenderer& s) {
    if (!HasPicture(s)) return;
    const SpriteQuad q = PlaceSprite(v, s);
    const TextureId tex = g.PictureTexture(*s.Sprite(), q.width, q.height);
    if (tex) DrawQuad(g, tex, q.corners, q.color, s.Blend());
}

void DrawPolyline(GraphicsDevice& g, const std::vector<Vec2>& pts, float widthPx, int joinSegments, int capSegments,
                  Color c, BlendMode blend) {
    if (pts.size() < 2 || widthPx <= 0) return;
    const float hw = widthPx / 2;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[i + 1];
        const Vec2 d = b - a;
        const float len = d.Length();
        if (len < 1e-4f) continue;
        const Vec2 n{-d.y / len * hw, d.x / len * hw};
        const Vec2 quad[4] = {a + n, b + n, b - n, a - n};
        DrawQuad(g, 0, quad, c, blend);
    }
    // Round joints and caps: discs at the vertices hide the seams between segments.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const bool end = i == 0 || i + 1 == pts.size();
        const int segs = end ? capSegments : joinSegments;
        if (segs > 0) DrawDisc(g, pts[i], hw, std::clamp(segs * 2, 8, 32), c);
    }
}

// A line's width is its whole reach, soft edge included. "glow": a bright core with a smooth shoulder
// over an additive halo that falls off to nothing at the edge; "default": the same core over a faint
// translucent fringe; "solid": an opaque band of the whole width.
const StrokeProfile& HaloProfile() {
    static const StrokeProfile p = StrokeProfile::Bell("halo", 0.45f, 1.6f);
    return p;
}
const StrokeProfile& FringeProfile() {
    static const StrokeProfile p = StrokeProfile::Bell("fringe", 0.22f, 4.f);
    return p;
}
const StrokeProfile& CoreProfile() {
    static const StrokeProfile p = StrokeProfile::Shoulder("core", 1, 0.1f, 0.4f);
    return p;
}

VerticalFade BottomFadeOf(const LineRenderer& l, const View& v) {
    VerticalFade fade;
    if (l.BottomFadeTo() <= l.BottomFadeFrom()) return fade;
    fade.on = true;
    fade.none = v.window.y - l.BottomFadeFrom() / v.upp;
    fade.full = v.window.y - l.BottomFadeTo() / v.upp;
    return fade;
}

void DrawLine(GraphicsDevice& g, const View& v, const LineRenderer& l) {
    if (l.PositionCount() < 2) return;
    std::vector<Vec2> pts;
    pts.reserve(l.Positions().size());
    for (const Vec3& p : l.Positions()) pts.push_back(v.ToPixel(p.XY()));
    const float w = l.Width() / v.upp;
    const Color c = Lit(l.Tint());
    if (l.Material() == "solid") {
        DrawPolyline(g, pts, w, l.CornerVertices(), l.CapVertices(), c, BlendMode::Alpha);
        return;
    }
    const VerticalFade fade = BottomFadeOf(l, v);
    if (l.Material() == "glow") DrawSoftPolyline(g, pts, w / 2, HaloProfile(), c, BlendMode::Additive, fade);
    else DrawSoftPolyline(g, pts, w / 2, FringeProfile(), c, BlendMode::Alpha, fade);
    DrawSoftPolyline(g, pts, w / 2, CoreProfile(), c, BlendMode::Alpha, fade);
}

// Where a light's glow lands: drawn at its texture's own size, which a software renderer adds far
// faster than a scaled copy. Its colour's alpha is 0 when the light adds nothing.
struct LightQuad {
    Vec2 corners[4];
    int diameter;
    Color color;
};

LightQuad PlaceLight(const View& v, const Light2D& light) {
    Color col = light.LightColor();
    col.a = std::clamp(col.a * light.Intensity(), 0.f, 1.f);
    const Affine m = light.transform().WorldMatrix();
    const Vec2 c = v.ToPixel(m.Apply({0, 0}));
    // A light's radius is in world units whatever its object's scale, so a cell's glow set to 1.7 times
    // the cell's size reaches exactly that far.
    const int diameter = PixelBucket(2 * light.OuterRadius() / v.upp);
    const float r = static_cast<float>(diameter) / 2;
    return {{{std::round(c.x - r), std::round(c.y - r)}, {std::round(c.x + r), std::round(c.y - r)},
             {std::round(c.x + r), std::round(c.y + r)}, {std::round(c.x - r), std::round(c.y + r)}},
            diameter, col};
}

bool LightAddsNothing(const LightQuad& q) { return q.color.a <= 0.004f; }

void DrawLight(GraphicsDevice& g, const View& v, const Light2D& light) {
    const LightQuad q = PlaceLight(v, light);
    if (LightAddsNothing(q)) return;  // skips its (costly) additive pass
    if (const TextureId tex = g.GlowTexture(q.diameter)) DrawQuad(g, tex, q.corners, q.color, BlendMode::Additive);
}

void DrawWorldItem(GraphicsDevice& g, const View& v, const WorldItem& it) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(it.renderer)) DrawSprite(g, v, *s);
    else if (auto* l = dynamic_cast<LineRenderer*>(it.renderer)) DrawLine(g, v, *l);
    else if (auto* light = dynamic_cast<Light2D*>(it.renderer)) DrawLight(g, v, *light);
}

// ---- the backdrop ----

// The clear colour and the leading drawn items (the background and its glows, and whatever of the
// puzzle holds still) are painted into one opaque layer once they have looked the same two frames
// running; later frames copy the layer whole instead of blending a tinted picture, wide glows and
// faint panels again, and draw only the items after it. The layer is dropped as soon as anything in
// it changes.

// What an item draws, as far as the layer needs to know: the same look draws the same pixels.
struct ItemLook {
    std::vector<float> numbers;
    std::string name;  // the picture or the line's material
    bool operator==(const ItemLook&) const = default;
};

void Append(std::vector<float>& numbers, const Vec2 corners[4], Color c) {
    for (int i = 0; i < 4; ++i) numbers.insert(numbers.end(), {corners[i].x, corners[i].y});
    numbers.insert(numbers.end(), {c.r, c.g, c.b, c.a});
}

bool LookOf(const View& v, const WorldItem& it, ItemLook& out) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(it.renderer)) {
        if (!HasPicture(*s)) return true;
        const SpriteQuad q = PlaceSprite(v, *s);
        Append(out.numbers, q.corners, q.color);
        out.numbers.insert(out.numbers.end(), {static_cast<float>(q.width), static_cast<float>(q.height),
                                               s->Blend() == BlendMode::Additive ? 1.f : 0.f});
        out.name = s->Sprite()->file;
        return true;
    }
    if (auto* light = dynamic_cast<Light2D*>(it.renderer)) {
        const LightQuad q = PlaceLight(v, *light);
        if (LightAddsNothing(q)) return true;
        Append(out.numbers, q.corners, q.color);
        out.numbers.push_back(static_cast<float>(q.diameter));
        return true;
    }
    if (auto* l = dynamic_cast<LineRenderer*>(it.renderer)) {
        if (l->PositionCount() < 2) return true;
        for (const Vec3& p : l->Positions()) {
            const Vec2 px = v.ToPixel(p.XY());
            out.numbers.insert(out.numbers.end(), {px.x, px.y});
        }
        const Color c = Lit(l->Tint());
        const VerticalFade fade = BottomFadeOf(*l, v);
        out.numbers.insert(out.numbers.end(), {l->Width() / v.upp, c.r, c.g, c.b, c.a, static_cast<float>(l->CornerVertices()),
                                               static_cast<float>(l->CapVertices()), fade.on ? 1.f : 0.f, fade.none, fade.full});
        out.name = l->Material();
        return true;
    }
    return false;
}

struct Backdrop {
    std::vector<float> frame;     // the window's size and the clear colour
    std::vector<ItemLook> looks;  // the leading items as they looked last frame
    TextureId layer = 0;          // 0 while there is none
    std::size_t painted = 0;      // how many leading items the layer holds
};
Backdrop& KeptBackdrop() {
    static Backdrop b;
    return b;
}

// Clears the frame and draws the backdrop; returns how many of the items it drew.
std::size_t DrawBackdrop(GraphicsDevice& g, const View& v, Color clear, const std::vector<WorldItem>& items) {
    std::vector<ItemLook> looks;
    looks.reserve(items.size());
    for (const WorldItem& it : items) {
        ItemLook look;
        if (!LookOf(v, it, look)) break;
        looks.push_back(std::move(look));
    }
    std::vector<float> frame{v.window.x, v.window.y, clear.r, clear.g, clear.b};
    Backdrop& kept = KeptBackdrop();
    std::size_t steady = 0;  // leading items that look as they did the frame before
    if (frame == kept.frame)
        while (steady < looks.size() && steady < kept.looks.size() && looks[steady] == kept.looks[steady]) ++steady;
    if (kept.painted > steady) kept.layer = 0;
    if (!kept.layer || steady > kept.painted) {
        kept.layer = steady == 0 ? 0 : g.PaintLayer(0, [&] {
            g.Clear(clear);
            for (std::size_t i = 0; i < steady; ++i) DrawWorldItem(g, v, items[i]);
        });
        kept.painted = kept.layer ? steady : 0;
    }
    kept.frame = std::move(frame);
    kept.looks = std::move(looks);
    if (kept.layer) {
        g.CopyOpaque(kept.layer);
        return kept.painted;
    }
    g.Clear(clear);
    return 0;
}

// ---- canvas ----

struct CanvasContext {
    GraphicsDevice& g;
    float height;
    std::optional<PixelRect> clip;
};

void CornersYDown(const Transform& t, float height, Vec2 out[4]) {
    Vec2 w[4];
    t.WorldCorners(w);  // lower-left, upper-left, upper-right, lower-right (y up)
    const int order[4] = {1, 2, 3, 0};  // top-left first, clockwise on screen
    for (int i = 0; i < 4; ++i) out[i] = {w[order[i]].x, height - w[order[i]].y};
}

PixelRect BoundsOf(const Vec2 c[4]) {
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x); x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y); y1 = std::max(y1, c[i].y);
    }
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
            static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0))};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Color ButtonTint(const GameObject& o) {
    auto* b = o.GetComponent<Button>();
    if (!b) return {1, 1, 1, 1};
    if (!b->Interactable()) return DISABLED_TINT;
    if (PressedButton() == &o) return b->PressedTint();
    return {1, 1, 1, 1};
}

// The still that images showing the snapshot draw, the frame it was taken in, and the last frame
// drawn (a headless run draws only when asked, so its last picture may be long out of date).
struct Snapshot {
    TextureId texture = 0;
    long long frame = -1;
    long long lastDrawn = -1;
};
Snapshot& KeptSnapshot() {
    static Snapshot s;
    return s;
}

void DrawImage(CanvasContext& ctx, const Image& img, Color tint) {
    const Transform& t = img.transform();
    Vec2 c[4];
    CornersYDown(t, ctx.height, c);
    const Color col = img.Tint() * tint;
    if (col.a <= 0.001f) return;
    if (img.ShowsSnapshot() && KeptSnapshot().texture) {
        // The still covers the whole window; an image showing it over part of the window shows that part.
        const float w = static_cast<float>(ctx.g.Width()), h = static_cast<float>(ctx.g.Height());
        const PixelRect r = BoundsOf(c);
        const float u0 = static_cast<float>(r.x) / w, v0 = static_cast<float>(r.y) / h;
        const float u1 = static_cast<float>(r.x + r.w) / w, v1 = static_cast<float>(r.y + r.h) / h;
        const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
        const float x1 = x0 + static_cast<float>(r.w), y1 = y0 + static_cast<float>(r.h);
        const Color still{1, 1, 1, col.a};
        const Vertex v[4] = {{{x0, y0}, still, {u0, v0}}, {{x1, y0}, still, {u1, v0}},
                             {{x1, y1}, still, {u1, v1}}, {{x0, y1}, still, {u0, v1}}};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        ctx.g.DrawTriangles(KeptSnapshot().texture, v, 4, idx, 6, BlendMode::Alpha);
        return;
    }
    if (!img.Sprite()) {
        const Affine m = t.WorldMatrix();
        if (img.CornerRadius() > 0 && std::fabs(m.RotationDegrees()) < 0.01f) {
            DrawRoundedRect(ctx.g, BoundsOf(c), img.CornerRadius() * m.ScaleY(), col);
        } else {
            DrawQuad(ctx.g, 0, c, col);
        }
        return;
    }
    if (img.Sprite()->file.empty()) return;
    if (img.PreserveAspect() && img.Sprite()->width > 0 && img.Sprite()->height > 0) {
        // Shrink the quad toward its centre to keep the picture's shape.
        const float rw = (c[1] - c[0]).Length(), rh = (c[3] - c[0]).Length();
        const float pa = static_cast<float>(img.Sprite()->width) / static_cast<float>(img.Sprite()->height);
        float sx = 1, sy = 1;
        if (rh > 0 && rw / rh > pa) sx = pa * rh / rw;
        else if (rw > 0) sy = rw / pa / rh;
        const Vec2 centre = (c[0] + c[2]) * 0.5f;
        const Vec2 ux = (c[1] - c[0]) * 0.5f * sx, uy = (c[3] - c[0]) * 0.5f * sy;
        c[0] = centre - ux - uy; c[1] = centre + ux - uy; c[2] = centre + ux + uy; c[3] = centre - ux + uy;
    }
    const float pw = (c[1] - c[0]).Length(), ph = (c[3] - c[0]).Length();
    const TextureId tex = ctx.g.PictureTexture(*img.Sprite(), PixelBucket(pw), PixelBucket(ph));
    if (tex) DrawQuad(ctx.g, tex, c, col);
}

void DrawCanvasObject(CanvasContext& ctx, GameObject& o, Color inherited) {
    if (!o.ActiveSelf() || o.Destroyed()) return;
    Color tint = inherited;
    if (auto* cg = o.GetComponent<CanvasGroup>()) tint.a *= cg->Alpha;
    if (tint.a <= 0.001f) return;
    const Color own = tint * ButtonTint(o);
    for (auto* img : o.GetComponents<Image>())
        if (img->Enabled()) DrawImage(ctx, *img, own);
    for (auto* txt : o.GetComponents<Text>())
        if (txt->Enabled() && !txt->Content().empty())
            DrawText(ctx.g, *txt, txt->transform().WorldMatrix(), txt->transform().Size(), txt->transform().Pivot(), own);
    const auto savedClip = ctx.clip;
    if (o.GetComponent<ScrollView>()) {
        Vec2 c[4];
        CornersYDown(o.transform(), ctx.height, c);
        PixelRect r = BoundsOf(c);
        if (ctx.clip) r = Intersect(r, *ctx.clip);
        ctx.clip = r;
        ctx.g.SetClip(ctx.clip);
    }
    for (GameObject* child : o.Children()) DrawCanvasObject(ctx, *child, tint);
    if (o.GetComponent<ScrollView>()) {
        ctx.clip = savedClip;
        ctx.g.SetClip(ctx.clip);
    }
}

}  // namespace

void DrawQuad(GraphicsDevice& g, TextureId tex, const Vec2 c[4], Color col, BlendMode blend) {
    const Vertex v[4] = {{c[0], col, {0, 0}}, {c[1], col, {1, 0}}, {c[2], col, {1, 1}}, {c[3], col, {0, 1}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    g.DrawTriangles(tex, v, 4, idx, 6, blend);
}

void DrawDisc(GraphicsDevice& g, Vec2 centre, float radius, int segments, Color c) {
    if (const TextureId disc = g.DiscTexture()) {
        const Vec2 q[4] = {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y - radius},
                           {centre.x + radius, centre.y + radius}, {centre.x - radius, centre.y + radius}};
        DrawQuad(g, disc, q, c);
        return;
    }
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.push_back({centre, c, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        v.push_back({{centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius}, c, {0, 0}});
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    g.DrawTriangles(0, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), BlendMode::Alpha);
}

void DrawRoundedRect(GraphicsDevice& g, const PixelRect& r, float radius, Color c) {
    radius = std::min({radius, static_cast<float>(r.w) / 2.f, static_cast<float>(r.h) / 2.f});
    if (const TextureId shape = g.RoundedRectTexture(r.w, r.h, static_cast<int>(std::lround(radius)))) {
        const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
        const float x1 = x0 + static_cast<float>(r.w), y1 = y0 + static_cast<float>(r.h);
        const Vec2 q[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        DrawQuad(g, shape, q, c);
        return;
    }
    const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    const float x1 = x0 + static_cast<float>(r.w), y1 = y0 + static_cast<float>(r.h);
    // A fan around the centre through the four rounded corners.
    const Vec2 centres[4] = {{x1 - radius, y0 + radius}, {x1 - radius, y1 - radius}, {x0 + radius, y1 - radius}, {x0 + radius, y0 + radius}};
    const float starts[4] = {-PI / 2, 0, PI / 2, PI};
    constexpr int STEPS = 6;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.push_back({{(x0 + x1) / 2, (y0 + y1) / 2}, c, {0, 0}});
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= STEPS; ++i) {
            const float a = starts[k] + PI / 2 * static_cast<float>(i) / STEPS;
            v.push_back({{centres[k].x + std::cos(a) * radius, centres[k].y + std::sin(a) * radius}, c, {0, 0}});
        }
    const int n = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= n; ++i) idx.insert(idx.end(), {0, i, i % n + 1});
    g.DrawTriangles(0, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), BlendMode::Alpha);
}

namespace {

// The calls of the frame being drawn and of the one drawn last, swapped after each drawn frame.
struct FrameRecords {
    FrameRecorder frames[2];
    int last = 0;
    bool lastValid = false;
    std::uint64_t disturbances = 0;  // the device's count when the last frame was drawn
};

bool FullRedrawsForced() {
    static const bool forced = [] {
        const char* v = std::getenv("HUESHAPE_FULL_REDRAW");
        return v && *v && std::string(v) != "0";
    }();
    return forced;
}

FrameRecords& Records() {
    static FrameRecords r;
    return r;
}

}  // namespace

void ForgetScreenSnapshot() {
    KeptSnapshot() = {};
    KeptBackdrop() = {};
    Records().lastValid = false;
}

int AddOverlayDrawer(std::function<void(GraphicsDevice&)> draw) {
    static int next = 1;
    Overlays()[next] = std::move(draw);
    return next++;
}

void RemoveOverlayDrawer(int id) { Overlays().erase(id); }

static void DrawEverything(World& world, GraphicsDevice* g) {
    g->SetClip(std::nullopt);
    Camera* cam = Camera::Main();
    const Color clear = cam ? cam->BackgroundColor() : Color{0, 0, 0, 1};
    if (cam && cam->gameObject().ActiveInHierarchy()) {
        const View v{{static_cast<float>(g->Width()), static_cast<float>(g->Height())}, cam->transform().Position(),
                     cam->UnitsPerPixel()};
        std::vector<WorldItem> items;
        for (GameObject* r : world.Roots()) CollectWorld(*r, items);
        std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
            return a.layer != b.layer ? a.layer < b.layer : a.order != b.order ? a.order < b.order : a.seq < b.seq;
        });
        for (std::size_t i = DrawBackdrop(*g, v, clear, items); i < items.size(); ++i) DrawWorldItem(*g, v, items[i]);
    } else {
        g->Clear(clear);
    }
    CanvasContext ctx{*g, static_cast<float>(g->Height()), std::nullopt};
    for (GameObject* canvas : CanvasRootsInOrder()) DrawCanvasObject(ctx, *canvas, {1, 1, 1, 1});
    g->SetClip(std::nullopt);
    for (auto& [id, draw] : Overlays()) draw(*g);
}

// Every drawer draws into the recorder, so whatever changes what is drawn, from anywhere, is seen in
// one place: its calls.
bool RenderFrame(World& world, RenderMode mode) {
    GraphicsDevice* device = Graphics();
    if (!device) return false;
    // An unchanged frame still shows on the device, so it counts as drawn for a snapshot.
    KeptSnapshot().lastDrawn = world.FrameCount();
    FrameRecords& records = Records();
    FrameRecorder& current = records.frames[1 - records.last];
    current.Begin(*device);
    DrawEverything(world, &current);
    const FrameRecorder& last = records.frames[records.last];
    if (mode == RenderMode::IfChanged && records.lastValid && current.SameAs(last)) return false;
    const bool onLast = records.lastValid && mode != RenderMode::Whole && !FullRedrawsForced() &&
                        device->KeepsFrame() && device->FrameDisturbances() == records.disturbances;
    const FrameRecorder::Damage damage = onLast ? current.DamageSince(last) : FrameRecorder::Damage{true, {}};
    if (damage.whole) current.ReplayOnto(*device);
    else
        for (const PixelRect& area : damage.areas) current.ReplayOnto(*device, area);
    records.disturbances = device->FrameDisturbances();
    records.last = 1 - records.last;
    records.lastValid = true;
    return true;
}

}  // namespace platform::engine

namespace platform {

bool ScreenSnapshot::Take() {
    engine::GraphicsDevice* g = engine::Graphics();
    if (!g) return false;
    engine::Snapshot& kept = engine::KeptSnapshot();
    const long long frame = engine::World::Get().FrameCount();
    if (kept.frame == frame) return kept.texture != 0;
    kept.frame = frame;
    // Only the frame just before this one shows the screen as the player last saw it (a scene being
    // built counts as the end of the frame before).
    kept.texture = kept.lastDrawn >= frame - 1 ? g->CaptureFrame() : 0;
    return kept.texture != 0;
}

}  // namespace platform
