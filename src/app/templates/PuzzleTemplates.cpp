#include "app/templates/PuzzleTemplates.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Cell.h"
#include "core/Clickable.h"
#include "core/vocabulary/Constants.h"
#include "core/GameGrid.h"
#include "core/Line.h"
#include "core/LineDrawer.h"
#include "core/Row.h"
#include "data/Colors.h"
#include "data/ResourceLoader.h"
#include "platform/Animation.h"
#include "platform/Input.h"
#include "platform/Rendering.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/engine/AnimationClips.h"
#include "services/S.h"
#include "services/VariableManager.h"

namespace app {

using namespace platform;
namespace Clips = platform::engine::Clips;

namespace {

// ---- the cell's look ----

// Drawing order inside a cell's layers: glow under outline under shape; marks on top.
constexpr int ORDER_OUTER_GLOW = -2;
constexpr int ORDER_OUTLINE = 0;
constexpr int ORDER_PICTURE = 1;
constexpr int ORDER_CORE_GLOW = 4;
constexpr int ORDER_POINTER = 6;
constexpr int ORDER_PIN = 7;

constexpr float NODE_SPIN_PERIOD = 6.f;      // a lit node turns slowly, not busily
constexpr float GLOW_ALPHA = 0.55f;          // a selected cell's steady halo
constexpr float GLOW_IN_TIME = 0.35f;
constexpr float GLOW_OUT_TIME = 0.3f;
constexpr float FLASH_TIME = 0.45f;
constexpr float POINTER_PERIOD = 1.f;
// The move pointer is a chevron in the free band under the cell (shapes keep 0.08 of the cell clear
// at each edge, and rows stand apart), pointing the way the path grows; it bobs towards the cell.
constexpr Vec2 CHEVRON_SIZE{0.4f, 0.2f};     // in cell units
constexpr float CHEVRON_Y = -0.575f;
constexpr float CHEVRON_BOB = 0.035f;
// The hint mark is a frame just outside the cell's edge: it rings the shape without touching it.
constexpr float HINT_FRAME_SIZE = 1.125f;
constexpr float HINT_PULSE = 1.04f;
constexpr Vec2 PIN_PLACE{0.32f, 0.32f};      // the upper-right corner, clear of the shape's middle
constexpr float PIN_SIZE = 0.42f;

AnimCurve Curve(AnimProperty property, std::vector<Keyframe> keys) {
    AnimCurve c;
    c.property = property;
    c.keys = std::move(keys);
    return c;
}

AnimationClip ClipOf(std::vector<AnimCurve> curves, bool loop = false) {
    AnimationClip clip;
    clip.curves = std::move(curves);
    clip.loop = loop;
    return clip;
}

// The halo fades in and stays; fading out takes it back to nothing.
AnimationClip GlowClip() {
    return ClipOf({Curve(AnimProperty::Alpha, {{0, 0}, {GLOW_IN_TIME, GLOW_ALPHA, Easing::EaseOut}})});
}

AnimationClip UnglowClip() {
    return ClipOf({Curve(AnimProperty::Alpha, {{0, GLOW_ALPHA}, {GLOW_OUT_TIME, 0, Easing::EaseIn}})});
}

// A bright flare that swells past the cell and dies away.
AnimationClip FlashClip() {
    return Clips::Together(Clips::Flash(FLASH_TIME, 1.f),
                           ClipOf({Curve(AnimProperty::Scale, {{0, 0.6f}, {FLASH_TIME, 1.35f, Easing::EaseOut}})}));
}

// Either mark breathes on the beat: the chevron bobs towards its cell, the hint frame swells a
// little. The pointer object's own scale is never animated: the cell sets it for each mark.
AnimationClip ShowPointerClip() {
    const float rest = CHEVRON_Y / Cell::POINTER_SCALE, bob = CHEVRON_BOB / Cell::POINTER_SCALE;
    const std::vector<Keyframe> breath{{0, 0.7f}, {POINTER_PERIOD / 2, 1}, {POINTER_PERIOD, 0.7f}};
    AnimCurve chevron = Curve(AnimProperty::PositionY, {{0, rest}, {POINTER_PERIOD / 2, rest + bob}, {POINTER_PERIOD, rest}});
    AnimCurve frame = Curve(AnimProperty::Scale, {{0, 1}, {POINTER_PERIOD / 2, HINT_PULSE}, {POINTER_PERIOD, 1}});
    AnimCurve chevronAlpha = Curve(AnimProperty::Alpha, breath);
    AnimCurve frameAlpha = Curve(AnimProperty::Alpha, breath);
    chevron.target = chevronAlpha.target = "pointerMark";
    frame.target = frameAlpha.target = "hintMark";
    return ClipOf({chevron, chevronAlpha, frame, frameAlpha}, true);
}

GameObject& Part(const char* name, GameObject& cell) { return GameObject::Create(name, &cell); }

SpriteRenderer& Sprite(GameObject& o, const std::string& picture, Vec2 size, const char* layer, int order) {
    auto& r = o.AddComponent<SpriteRenderer>();
    if (!picture.empty()) r.Sprite(Resources::LoadPicture(picture));
    r.Size(size).SortingLayerName(layer);
    r.SortingOrder(order);
    return r;
}

void AddGlows(GameObject& cell, Cell::Parts& parts) {
    auto& outer = Part("outerGlow", cell);
    parts.outerGlow = &outer;
    parts.outerLight = &outer.AddComponent<Light2D>();
    parts.outerLight->LightColor({1, 1, 1, 0}).OuterRadius(Cell::OUTER_GLOW_REACH).SortingLayerName("Cells");
    parts.outerLight->SortingOrder(ORDER_OUTER_GLOW);
    parts.outerAnimator = &outer.AddComponent<Animator>().AddClip(GlowClip(), "Glow").AddClip(UnglowClip(), "Unglow");
    outer.SetActive(false);

    auto& core = Part("coreGlow", cell);
    parts.coreGlow = &core;
    parts.coreLight = &core.AddComponent<Light2D>();
    parts.coreLight->LightColor({1, 1, 1, 0}).OuterRadius(0.9f).SortingLayerName("SelectedCells");
    parts.coreLight->SortingOrder(ORDER_CORE_GLOW);
    parts.coreAnimator = &core.AddComponent<Animator>().AddClip(FlashClip(), "Flash");
    core.SetActive(false);
}

// ---- the shape field ----

// A faint panel behind the puzzle rows, with a scattering of the theme's shapes in it at high detail.
// It follows its rectangle, so whoever places it only sizes the rectangle.
class ShapeFieldLook : public Behaviour {
public:
    static constexpr float PANEL_ALPHA = 0.05f;
    static constexpr float SHAPE_ALPHA = 0.045f;
    static constexpr float SHAPE_SPACING = 0.85f;  // world units between scattered shapes
    static constexpr float SHAPE_SIZE = 0.42f;

    // shapes holds the scattered shapes; without it (low detail) there are none.
    ShapeFieldLook(SpriteRenderer& panel, GameObject* shapes) : _panel(panel), _shapes(shapes) {}
    const char* KindName() const override { return "ShapeFieldLook"; }
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit() {
        const Vec2 size = transform().Size();
        if (size == _fitted) return;
        _fitted = size;
        const Vec2 centre = size * 0.5f;  // the pivot is the lower-left corner
        _panel.gameObject().transform().LocalPosition({centre.x, centre.y, 0});
        _panel.Size(size);
        if (_shapes) Scatter(size, *_shapes);
    }

    // Shapes on a staggered lattice, each turned a little, the same for the same size every time.
    static void Scatter(Vec2 size, GameObject& shapes) {
        for (GameObject* old : shapes.Children()) old->Destroy();
        const std::string theme = S::VariableManager()->ShapeTheme();
        const int cols = std::max(1, static_cast<int>(size.x / SHAPE_SPACING));
        const int rows = std::max(1, static_cast<int>(size.y / SHAPE_SPACING));
        const float dx = size.x / static_cast<float>(cols), dy = size.y / static_cast<float>(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int n = r * 7 + c * 3;
                const float stagger = (r % 2) ? 0.25f : -0.25f;
                auto& s = GameObject::Create("shape", &shapes);
                s.transform().LocalPosition({(static_cast<float>(c) + 0.5f + stagger) * dx, (static_cast<float>(r) + 0.5f) * dy, 0});
                s.transform().LocalRotation(static_cast<float>((n * 37) % 90) - 45.f);
                s.AddComponent<SpriteRenderer>()
                    .Sprite(ResourceLoader::LoadShape(theme, static_cast<Shapes>(n % 7)))
                    .Tint({1, 1, 1, SHAPE_ALPHA})
                    .Size({SHAPE_SIZE, SHAPE_SIZE})
                    .SortingLayerName("Default");
            }
    }

    SpriteRenderer& _panel;
    GameObject* _shapes;
    Vec2 _fitted{-1, -1};
};

}  // namespace

GameObject& BuildCell(GameObject* parent, bool highDetail) {
    auto& cell = GameObject::Create("Cell", parent);
    cell.transform().HasRect(true).Pivot({0.5f, 0.5f}).SizeDelta({1, 1});

    Cell::Parts parts;
    if (highDetail) AddGlows(cell, parts);
    // The glows are made first so that they draw under the shape within the same layer and order.
    auto& outline = Part("outline", cell);
    parts.outline = &outline;
    parts.outlineRenderer = &Sprite(outline, "", {1, 1}, "Cells", ORDER_OUTLINE);
    outline.SetActive(false);

    auto& picture = Part("picture", cell);
    parts.picture = &picture;
    parts.pictureRenderer = &Sprite(picture, "", {1, 1}, "Cells", ORDER_PICTURE);
    parts.collider = &picture.AddComponent<PressArea>().Size({1, 1});
    parts.clickable = &picture.AddComponent<models::Clickable>();
    parts.pictureAnimator = &picture.AddComponent<Animator>().AddClip(Clips::SpinLoop(NODE_SPIN_PERIOD), "Activate");
    parts.pictureAnimator->Enabled(false);

    // The marks are sized in the pointer's own units, which the cell scales for each mark.
    auto& pointer = Part("pointer", cell);
    pointer.transform().LocalScale({Cell::POINTER_SCALE, Cell::POINTER_SCALE});
    auto& chevron = GameObject::Create("pointerMark", &pointer);
    chevron.transform().LocalPosition({0, CHEVRON_Y / Cell::POINTER_SCALE, 0});
    parts.pointerMark = &chevron;
    parts.pointerRenderer =
        &Sprite(chevron, "UI/pointer", CHEVRON_SIZE * (1 / Cell::POINTER_SCALE), "SelectedCells", ORDER_POINTER);
    auto& frame = GameObject::Create("hintMark", &pointer);
    const float frameSize = HINT_FRAME_SIZE / Cell::HINT_SCALE;
    parts.hintMark = &frame;
    parts.hintRenderer = &Sprite(frame, "UI/hint_mark", {frameSize, frameSize}, "SelectedCells", ORDER_POINTER);
    parts.hintRenderer->Tint(Colors::HINT_YELLOW);
    frame.SetActive(false);
    parts.pointer = &pointer;
    parts.pointerAnimator = &pointer.AddComponent<Animator>().AddClip(ShowPointerClip(), "Show");
    pointer.SetActive(false);

    auto& pin = Part("pin", cell);
    pin.transform().LocalPosition({PIN_PLACE.x, PIN_PLACE.y, 0});
    Sprite(pin, "UI/pin", {PIN_SIZE, PIN_SIZE}, "SelectedCells", ORDER_PIN);
    parts.pin = &pin;
    parts.pinAnimator = &pin.AddComponent<Animator>().AddClip(Clips::PopIn(0.3f), "ToggleOn");
    pin.SetActive(false);

    cell.AddComponent<Cell>(parts);
    return cell;
}

GameObject& BuildRow(GameObject* parent) {
    auto& row = GameObject::Create("Row", parent);
    row.transform().HasRect(true).Pivot({0.5f, 0.5f}).SizeDelta({1, 1});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.Alignment = ChildAlignment::MiddleCenter;
    layout.ForceExpandWidth = layout.ForceExpandHeight = false;
    row.AddComponent<models::Row>();
    return row;
}

GameObject& BuildGrid(GameObject* parent) {
    auto& grid = GameObject::Create("Grid", parent);
    grid.transform().HasRect(true).Pivot({0, 0}).SizeDelta({1, 1});
    auto& layout = grid.AddComponent<VerticalLayoutGroup>();
    layout.Alignment = ChildAlignment::MiddleCenter;
    layout.ForceExpandWidth = layout.ForceExpandHeight = false;
    grid.AddComponent<models::GameGrid>();
    return grid;
}

GameObject& BuildLine(GameObject* parent, bool highDetail) {
    auto& line = GameObject::Create("Line", parent);
    line.AddComponent<LineRenderer>()
        .Width(0.08f)
        .Tint({1, 1, 1, 1})
        .CornerVertices(8)
        .Material(highDetail ? "glow" : "default")
        .SortingLayerName("Lines");
    line.AddComponent<Line>();
    return line;
}

GameObject& BuildLineDrawer(GameObject* parent) {
    auto& drawer = GameObject::Create("lineDrawer", parent);
    drawer.AddComponent<models::LineDrawer>();
    return drawer;
}

GameObject& BuildShapeField(GameObject* parent, bool highDetail) {
    auto& field = GameObject::Create("ShapeField", parent);
    field.transform().HasRect(true).Pivot({0, 0}).SizeDelta({1, 1});
    auto& panel = GameObject::Create("panel", &field);
    SpriteRenderer& panelPicture = Sprite(panel, "UI/panel", {1, 1}, "Default", 0);
    panelPicture.Tint({1, 1, 1, ShapeFieldLook::PANEL_ALPHA});
    GameObject* shapes = highDetail ? &GameObject::Create("shapes", &field) : nullptr;
    field.AddComponent<ShapeFieldLook>(panelPicture, shapes);
    return field;
}

void RegisterPuzzleTemplates() {
    Templates::Register("Cell", [](GameObject* parent) -> GameObject& { return BuildCell(parent, true); });
    Templates::Register("CellLow", [](GameObject* parent) -> GameObject& { return BuildCell(parent, false); });
    Templates::Register("Row", BuildRow);
    Templates::Register("Grid", BuildGrid);
    Templates::Register("Line", [](GameObject* parent) -> GameObject& { return BuildLine(parent, true); });
    Templates::Register("LineLow", [](GameObject* parent) -> GameObject& { return BuildLine(parent, false); });
    Templates::Register("LineRenderer", BuildLineDrawer);
    Templates::Register("ShapeField", [](GameObject* parent) -> GameObject& { return BuildShapeField(parent, true); });
    Templates::Register("ShapeFieldLow", [](GameObject* parent) -> GameObject& { return BuildShapeField(parent, false); });
}

}  // namespace app
