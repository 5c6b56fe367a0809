/*
 * Drives the look and the player's marks of one grid cell through the part pointers in _parts,
 * where a null part simply goes without its effect. The first use records the template's look;
 * Init puts that look back, clears the marks and then applies the current colour and shape, so set
 * those before calling it. While a path is built, ShowOutline and ActivateNode light the cell up,
 * and Unselect or ResetShaders take it back. Glows and flashes run on high graphics only.
 */
#include "core/Cell.h"

#include "core/vocabulary/Constants.h"
#include "core/ExtensionMethods.h"
#include "core/puzzle/MoveRule.h"
#include "data/Colors.h"
#include "data/ResourceLoader.h"
#include "platform/Motion.h"
#include "services/AudioManager.h"
#include "services/S.h"
#include "services/VariableManager.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

// A point this close to the press area counts as on it: a finger on the seam between two cells.
constexpr float TOUCH_SLACK_SQUARED = 1e-4f;

constexpr const char* ACTIVATE = "Activate";
constexpr const char* SHOW = "Show";
constexpr const char* TOGGLE_ON = "ToggleOn";
constexpr const char* FLASH = "Flash";
constexpr const char* GLOW = "Glow";
constexpr const char* UNGLOW = "Unglow";

// Accepts a null object, so callers need not check for parts the template lacks, and leaves an
// object alone that is already in the wanted state.
void Show(GameObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void Trigger(platform::Animator* animator, const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void ClearTrigger(platform::Animator* animator, const char* trigger) {
    if (animator) animator->ResetTrigger(trigger);
}

void Tint(platform::SpriteRenderer* renderer, Color color) {
    if (renderer) renderer->Tint(color);
}

void Scale(GameObject* o, float scale) {
    if (o) o->transform().LocalScale({scale, scale});
}

}  // namespace

void Cell::Awake() { SetUpOnce(); }

// Runs from Awake and again at the start of the methods that change the look, so whichever comes
// first takes the record before anything is altered. The flag keeps a second call from recording
// the parts twice, in a changed state.
void Cell::SetUpOnce() {
    if (_setUp) return;
    _setUp = true;
    // Kept before first use, so what is kept here is the template's own look.
    for (GameObject* part : gameObject().Children()) KeepPristineLook(*part);
}

// The cell's own scale is its size and the steady glow's reach follows it, so neither is kept: the
// grid builder sets both.
void Cell::KeepPristineLook(GameObject& part) {
    // Goes depth first, a part before its children. The record holds plain pointers, so the parts
    // and their components must live as long as the cell may be reused.
    PristinePart kept;
    kept.object = &part;
    kept.active = part.ActiveSelf();
    kept.position = part.transform().LocalPosition();
    kept.scale = part.transform().LocalScale();
    kept.rotation = part.transform().LocalRotation();
    for (platform::SpriteRenderer* r : part.GetComponents<platform::SpriteRenderer>()) {
        kept.pictureTints.emplace_back(r, r->Tint());
        kept.pictureLayers.emplace_back(r, r->SortingLayerName());
    }
    for (platform::Light2D* l : part.GetComponents<platform::Light2D>()) kept.lightColors.emplace_back(l, l->LightColor());
    for (platform::Animator* a : part.GetComponents<platform::Animator>()) kept.animators.emplace_back(a, a->Enabled());
    _pristine.push_back(std::move(kept));
    for (GameObject* child : part.Children()) KeepPristineLook(*child);
}

// Animations are dropped where they stand, before the pose they were writing is put back.
void Cell::RestorePristineLook() {
    for (const PristinePart& kept : _pristine) {
        for (const auto& [animator, enabled] : kept.animators) {
            animator->Stop();
            // ActivateNode and DeactivateNode switch the picture's animator on and off, so its
            // enabled state has to be put back too.
            animator->Enabled(enabled);
        }
        platform::Transform& t = kept.object->transform();
        t.LocalPosition(kept.position).LocalScale(kept.scale).LocalRotation(kept.rotation);
        for (const auto& [renderer, tint] : kept.pictureTints) renderer->Tint(tint);
        for (const auto& [renderer, layer] : kept.pictureLayers) renderer->SortingLayerName(layer);
        for (const auto& [light, color] : kept.lightColors) light->LightColor(color);
        // Comes last for each part, so that a part made visible again already has its old pose and
        // colours.
        Show(kept.object, kept.active);
    }
    // The hint flag is not cleared here; Init does that through ResetHint.
    _markerActive = false;
    _showPointer = false;
}

const Cell::Parts& Cell::Visuals() {
    SetUpOnce();
    return _parts;
}

bool Cell::GraphicsHigh() { return S::VariableManager()->PlayerData().IsGraphicsHigh(); }

void Cell::PlaySound(Sounds sound) { S::AudioManager()->PlaySound(sound); }

// The light's reach is set apart from the transform's scale: size 2 gives an outer radius of 2 *
// 1.7 = 3.4.
Cell& Cell::Size(float size) {
    SetUpOnce();
    _size = size;
    gameObject().transform().LocalScale({size, size});
    if (GraphicsHigh() && _parts.outerLight) _parts.outerLight->OuterRadius(size * OUTER_GLOW_REACH);
    return *this;
}

Cell& Cell::OnPress(std::function<void(Cell&)> onPress) {
    SetUpOnce();
    if (!_parts.clickable) return *this;
    if (!onPress) {
        _parts.clickable->OnPress(nullptr);
        return *this;
    }
    // The handler captures this cell's address, so the cell must not move or die while the binding
    // can still fire.
    _parts.clickable->OnPress([this, onPress = std::move(onPress)] { onPress(*this); });
    return *this;
}

platform::PressArea* Cell::Collider() {
    SetUpOnce();
    return _parts.collider;
}

bool Cell::ContainsPoint(Vec2 point) {
    const platform::PressArea* area = Collider();
    if (!area) return false;
    const Vec2 d = area->ClosestPoint(point) - point;
    // Compares squared lengths, which saves a root: 1e-4 is 0.01 squared. A gap of (0.003, 0.004)
    // gives 0.000025 and counts as touching, while (0.01, 0.01) gives 0.0002 and does not.
    return d.x * d.x + d.y * d.y <= TOUCH_SLACK_SQUARED;
}

bool Cell::BottomHalfContainsPoint(Vec2 point, float percentage) {
    const platform::PressArea* area = Collider();
    if (!area) return false;
    const platform::Rect bounds = area->Bounds();
    // With a bottom edge at 2, a height of 1 and a percentage of 0.5, the point may lie no higher
    // than 2.5.
    return point.y <= bounds.y + bounds.h * percentage && ContainsPoint(point);
}

// Reads the codes and not the displayed colour and shape, so a change to those alone does not
// change which moves are allowed.
bool Cell::CanGoTo(const Cell& other) const { return puzzle::CanFollow(_code, other._code); }

bool Cell::IsPointerShown() {
    SetUpOnce();
    return _parts.pointer && _parts.pointer->ActiveSelf();
}

// The restore must come first, since it would overwrite the tints set at the end. It also resets
// the marker flag and the pin of a node, for which ClearMarker returns early.
void Cell::Init() {
    SetUpOnce();
    RestorePristineLook();
    ClearMarker();
    ResetHint();
    gameObject().Name(ExtensionMethods::ToColorName(_color, ExtensionMethods::DisplayedColorTheme()) + " " +
                      ToString(_shape));
    SetColor();
    SetSprite();
}

void Cell::SetColor() {
    SetUpOnce();
    Tint(_parts.pictureRenderer, _color);
    if (!GraphicsHigh()) return;
    // A channel of 0.5 becomes 0.65. Nothing is clamped here, so a full channel reaches 1.15.
    const platform::Color light{_color.r + GLOW_LIGHTEN, _color.g + GLOW_LIGHTEN, _color.b + GLOW_LIGHTEN, 1};
    if (_parts.coreLight) _parts.coreLight->LightColor(light);
    if (_parts.outerLight) _parts.outerLight->LightColor(light);
}

// The theme is read on each call, so calling this again after a theme change is enough to swap
// both pictures.
void Cell::SetSprite() {
    SetUpOnce();
    const std::string theme = S::VariableManager()->ShapeTheme();
    if (_parts.pictureRenderer) _parts.pictureRenderer->Sprite(ResourceLoader::LoadShape(theme, _shape));
    if (_parts.outlineRenderer) _parts.outlineRenderer->Sprite(ResourceLoader::LoadShapeOutline(theme, _shape));
}

// With reduced motion a step shows no flare: the path's steady highlight is enough.
void Cell::Flash() {
    // The glow object is made active before its animator gets the trigger. A node flashes white
    // instead of in its own colour.
    SetUpOnce();
    if (!GraphicsHigh() || platform::ReducedMotion()) return;
    Show(_parts.coreGlow, true);
    if (IsNode() && _parts.coreLight) _parts.coreLight->LightColor(Colors::WHITE);
    Trigger(_parts.coreAnimator, FLASH);
}

void Cell::Glow() {
    SetUpOnce();
    if (!GraphicsHigh()) return;
    Show(_parts.outerGlow, true);
    if (IsNode() && _parts.outerLight) _parts.outerLight->LightColor(Colors::WHITE);
    Trigger(_parts.outerAnimator, GLOW);
}

// Starts the fade by trigger and leaves the glow object active; hiding it here would cut the
// animation off.
void Cell::Unglow() {
    SetUpOnce();
    if (!GraphicsHigh()) return;
    Trigger(_parts.outerAnimator, UNGLOW);
}

void Cell::ShowOutline() {
    Glow();
    Tint(_parts.outlineRenderer, Colors::WHITE);
    Show(_parts.outline, true);
    SetSortingLayer(SortingLayers::SelectedCells);
}

// Moves the picture and its outline together; the pointer, pin and glows keep their layers.
void Cell::SetSortingLayer(SortingLayers sortingLayer) {
    SetUpOnce();
    const std::string name = ToString(sortingLayer);
    if (_parts.pictureRenderer) _parts.pictureRenderer->SortingLayerName(name);
    if (_parts.outlineRenderer) _parts.outlineRenderer->SortingLayerName(name);
}

// A node first goes through DeactivateNode, which also ends its spin and restores its picture. The
// outline is hidden but keeps its tint, which ShowOutline sets anew.
void Cell::ResetShaders() {
    if (IsNode()) DeactivateNode();
    Unglow();
    SetSortingLayer(SortingLayers::Cells);
    Show(_parts.outline, false);
}

void Cell::ActivateNode() {
    Glow();
    if (_parts.pictureAnimator) {
        _parts.pictureAnimator->Enabled(true);
        _parts.pictureAnimator->SetTrigger(ACTIVATE);
    }
    Tint(_parts.pictureRenderer, Colors::WHITE);
    SetSortingLayer(SortingLayers::SelectedCells);
}

// Works on the node's spin and the pointer; the pin and glow animators run on.
void Cell::HoldAnimations(bool held) {
    for (platform::Animator* looping : {_parts.pictureAnimator, _parts.pointerAnimator})
        if (looping) looping->Held(held);
}

void Cell::DeactivateNode() {
    Unglow();
    Tint(_parts.pictureRenderer, Colors::GRAY);
    if (_parts.pictureAnimator) {
        _parts.pictureAnimator->ResetTrigger(ACTIVATE);
        // Disabled before the rotation is reset below, so that the animator cannot write its angle
        // over it.
        _parts.pictureAnimator->Enabled(false);
    }
    // The spin leaves the node at whatever angle it had reached.
    if (_parts.picture) {
        _parts.picture->transform().Rotation(0);
        _parts.picture->transform().LocalRotation(0);
    }
    SetSortingLayer(SortingLayers::Cells);
    // On high graphics this also gives the lights back the cell's colour, after Glow and Flash
    // turned them white for a node.
    SetColor();
    SetSprite();
}

// A hint mark survives this, because HidePointer leaves hints alone.
void Cell::Unselect() {
    ResetShaders();
    HidePointer();
    SetSortingLayer(SortingLayers::Cells);
}

// A hint mark shares the pointer object and outranks move pointers until the cell is reused.
void Cell::ShowPointer() {
    SetUpOnce();
    // The overload taking a bool merely stores the wish; this one acts on it, so ShowPointer(true)
    // has to come first.
    if (_isHint || !_showPointer) return;
    Show(_parts.pointer, true);
    Trigger(_parts.pointerAnimator, SHOW);
}

// Leaves the wish for a pointer set, so a later ShowPointer() can bring it back.
void Cell::HidePointer() {
    SetUpOnce();
    if (_isHint || !IsPointerShown()) return;
    Show(_parts.pointer, false);
    ClearTrigger(_parts.pointerAnimator, SHOW);
}

void Cell::ShowHint() {
    SetUpOnce();
    // Needs IsHint(true) beforehand; without it, or on a node, nothing appears.
    if (!_isHint || IsNode()) return;
    Scale(_parts.pointer, HINT_SCALE);
    ShowHintMark(true);
    Show(_parts.pointer, true);
    Tint(_parts.hintRenderer, Colors::HINT_YELLOW);
    // A move pointer may have left this trigger pending on the shared animator, so it is cleared
    // before being set afresh.
    ClearTrigger(_parts.pointerAnimator, SHOW);
    Trigger(_parts.pointerAnimator, SHOW);
}

// Turns the shared object back into a move pointer but does not hide it; in Init the restore has
// already reset its visibility.
void Cell::ResetHint() {
    SetUpOnce();
    Scale(_parts.pointer, POINTER_SCALE);
    ShowHintMark(false);
    Tint(_parts.pointerRenderer, Colors::WHITE);
    _isHint = false;
}

// Swaps the two marks as a pair, so that the frame and the chevron are not shown together.
void Cell::ShowHintMark(bool hint) {
    Show(_parts.hintMark, hint);
    Show(_parts.pointerMark, !hint);
}

// Nodes take no pin, so for them neither the flag nor a sound changes anything.
void Cell::ToggleMarker() {
    SetUpOnce();
    if (IsNode()) return;
    _markerActive = !_markerActive;
    Show(_parts.pin, _markerActive);
    if (_markerActive) {
        Trigger(_parts.pinAnimator, TOGGLE_ON);
        PlaySound(Sounds::MarkerPlaced);
    } else {
        PlaySound(Sounds::MarkerRemoved);
    }
}

// Unlike ToggleMarker it plays no sound, so a new grid can clear its cells silently.
void Cell::ClearMarker() {
    SetUpOnce();
    if (IsNode()) return;
    _markerActive = false;
    Show(_parts.pin, false);
}
