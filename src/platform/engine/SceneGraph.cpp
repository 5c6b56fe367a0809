// The object tree and transforms.
#include "platform/SceneGraph.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/UI.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/World.h"

namespace platform {

Transform& Component::transform() const { return _gameObject->transform(); }

// A part that is on no object yet has nothing to mark; Attach marks the layout once it joins one.
void Component::LayoutInputChanged() const {
    if (_gameObject) _gameObject->LayoutChanged();
}

// ---- Transform ----

Transform* Transform::Parent() const { return _owner.Parent() ? &_owner.Parent()->transform() : nullptr; }

// The value is stored even when it compares equal, so what is kept is exactly what was given.
template <class V>
void Transform::SetSizing(V& field, V v) {
    // Compared before the assignment, since afterwards the two would always match.
    const bool changed = !(field == v);
    field = v;
    if (changed) _owner.LayoutChanged();
}

// Like SetSizing, but for values that only move the object, which PlacementChanged ignores unless
// a layout depends on them.
template <class V>
void Transform::SetPlacement(V& field, V v) {
    const bool changed = !(field == v);
    field = v;
    if (changed) _owner.PlacementChanged();
}

Transform& Transform::HasRect(bool v) {
    SetSizing(_hasRect, v);
    return *this;
}

// Setting any rect value also turns the object into a rect, so callers need not call HasRect
// first.
Transform& Transform::AnchorMin(Vec2 v) {
    SetSizing(_hasRect, true);
    SetSizing(_anchorMin, v);
    return *this;
}

Transform& Transform::AnchorMax(Vec2 v) {
    SetSizing(_hasRect, true);
    SetSizing(_anchorMax, v);
    return *this;
}

Transform& Transform::Pivot(Vec2 v) {
    SetSizing(_hasRect, true);
    SetSizing(_pivot, v);
    return *this;
}

Transform& Transform::AnchoredPosition(Vec2 v) {
    SetSizing(_hasRect, true);
    SetPlacement(_anchoredPosition, v);
    return *this;
}

Transform& Transform::SizeDelta(Vec2 v) {
    SetSizing(_hasRect, true);
    SetSizing(_sizeDelta, v);
    return *this;
}

Vec2 Transform::ParentRectSizeOr(Vec2 fallback) const {
    const Transform* p = Parent();
    return p && p->HasRect() ? p->Size() : fallback;
}

// Worked out on each call by climbing the rect parents. The anchors take a share of the parent and
// _sizeDelta adds to it: in a parent 200 wide, anchors 0 to 1 with a delta of -20 give 180. With
// equal anchors, or no rect parent, the delta alone is the size.
Vec2 Transform::Size() const {
    if (!_hasRect) return {0, 0};
    const Transform* p = Parent();
    if (p && p->HasRect()) return p->Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return _sizeDelta;
}

// The rect around the object's own origin, which is the pivot: 100 wide with pivot x 0.25 runs
// from -25 to 75.
Rect Transform::LocalRect() const {
    const Vec2 s = Size();
    return {-s.x * _pivot.x, -s.y * _pivot.y, s.x, s.y};
}

static Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Under a rect parent, x and y come from the anchors and the stored ones are ignored. For a
// 200x100 parent with a centred pivot, pmin is (-100, -50); anchors at (1, 1) and an anchored
// position of (-10, -10) give (90, 40).
Vec3 Transform::LocalPosition() const {
    const Transform* p = Parent();
    if (_hasRect && p && p->HasRect()) {
        const Vec2 ps = p->Size();
        const Vec2 pmin = ps * p->Pivot() * -1.f;
        const Vec2 at = pmin + ps * Lerp(_anchorMin, _anchorMax, _pivot) + _anchoredPosition;
        return {at.x, at.y, _localPosition.z};
    }
    return _localPosition;
}

Transform& Transform::LocalPosition(Vec3 v) {
    const Transform* p = Parent();
    if (_hasRect && p && p->HasRect()) {
        // The anchors' share of the position is unknown to the caller, so the anchored position is
        // shifted by the distance between the wanted place and the present one.
        const Vec3 now = LocalPosition();
        SetPlacement(_anchoredPosition, _anchoredPosition + Vec2{v.x - now.x, v.y - now.y});
        _localPosition.z = v.z;
    } else {
        SetPlacement(_localPosition, v);
    }
    return *this;
}

Affine Transform::LocalMatrix() const {
    const Vec3 p = LocalPosition();
    return Affine::TRS({p.x, p.y}, _localRotation, _localScale);
}

Affine Transform::WorldMatrix() const {
    const Transform* p = Parent();
    return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

// The matrices are flat, so z travels apart from them as a plain sum up the tree, untouched by any
// scale or rotation.
Vec3 Transform::Position() const {
    const Vec2 w = WorldMatrix().Apply({0, 0});
    float z = LocalPosition().z;
    for (const Transform* p = Parent(); p; p = p->Parent()) z += p->LocalPosition().z;
    return {w.x, w.y, z};
}

Transform& Transform::Position(Vec3 world) {
    const Transform* p = Parent();
    // LocalPosition does the storing in both cases, so a rect under a rect parent ends up with a
    // changed anchored position.
    if (!p) return LocalPosition(world);
    const Vec2 local = p->WorldMatrix().Inverse().Apply(world.XY());
    return LocalPosition({local.x, local.y, world.z - p->Position().z});
}

// Degrees add up along the ancestors and are not wrapped to one turn.
float Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() + _localRotation : _localRotation;
}

Transform& Transform::Rotation(float degrees) {
    const Transform* p = Parent();
    _localRotation = p ? degrees - p->Rotation() : degrees;
    return *this;
}

// Moves the lower left corner and keeps the upper right one, which must be read before anything is
// written. With pivot 0.5 and offsets 0 to 100, a new minimum of 20 gives a size delta of 80 and
// an anchored position of 20 + 40 = 60.
Transform& Transform::OffsetMin(Vec2 v) {
    const Vec2 max = OffsetMax();
    SetSizing(_hasRect, true);
    SetSizing(_sizeDelta, max - v);
    SetPlacement(_anchoredPosition, v + _sizeDelta * _pivot);
    return *this;
}

Transform& Transform::OffsetMax(Vec2 v) {
    const Vec2 min = OffsetMin();
    SetSizing(_hasRect, true);
    SetSizing(_sizeDelta, v - min);
    // Uses the size delta just stored, so the two writes cannot swap places.
    SetPlacement(_anchoredPosition, min + _sizeDelta * _pivot);
    return *this;
}

// All four arguments are insets from the parent's edges, hence the negated right and top. Left 10
// and right 20 leave a size delta of -30, so a 200 wide parent gives a width of 170.
Transform& Transform::Fill(float left, float bottom, float right, float top) {
    SetSizing(_hasRect, true);
    SetSizing(_anchorMin, Vec2{0, 0});
    SetSizing(_anchorMax, Vec2{1, 1});
    OffsetMin({left, bottom});
    OffsetMax({-right, -top});
    return *this;
}

// The caller provides room for four points. They go round the rect from its minimum corner, by way
// of the maximum y, and carry any rotation and scale of the ancestors.
void Transform::WorldCorners(Vec2 out[4]) const {
    const Rect r = LocalRect();
    const Affine m = WorldMatrix();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.YMax()});
    out[2] = m.Apply({r.XMax(), r.YMax()});
    out[3] = m.Apply({r.XMax(), r.y});
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Children go first, then parts, so a part never outlives the object it points to.
    _children.clear();
    _components.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
    GameObject& ref = *obj;
    if (parent) {
        obj->_parent = parent;
        parent->_children.push_back(std::move(obj));
    } else {
        engine::World::Get().AddRoot(std::move(obj));
    }
    // Only after the object is linked, because the mark climbs through its parent.
    ref.LayoutChanged();
    return ref;
}

// A change inside an arranging parent can move the siblings too, so the mark goes to the topmost
// object of an unbroken chain of arranging parents.
void GameObject::LayoutChanged() {
    GameObject* top = this;
    while (top->_parent && top->_parent->_arrangesChildren) top = top->_parent;
    if (top->_layoutDirty) return;
    top->_layoutDirty = true;
    // Marks above are kept whole: every marked object's ancestors are marked as having one below.
    for (GameObject* p = top->_parent; p && !p->_layoutDirtyBelow; p = p->_parent) p->_layoutDirtyBelow = true;
}

// A position matters to layout only where layout itself sets it: under an arranging parent, or on
// an object fitted to the screen. Elsewhere moving an object marks nothing, which keeps animated
// movement cheap.
void GameObject::PlacementChanged() {
    if ((_parent && _parent->_arrangesChildren) || _placedByFitting) LayoutChanged();
}

// Adds or removes the whole subtree's counts on each ancestor; Attach counts an object's own parts
// in its own totals. It walks _parent, so the link must be in place when it is called.
void GameObject::CountIntoAncestors(int sign) {
    if (_animatorsBelow == 0 && _scrollViewsBelow == 0) return;
    for (GameObject* p = _parent; p; p = p->_parent) {
        if (sign > 0) {
            p->_animatorsBelow += _animatorsBelow;
            p->_scrollViewsBelow += _scrollViewsBelow;
        } else {
            p->_animatorsBelow -= _animatorsBelow;
            p->_scrollViewsBelow -= _scrollViewsBelow;
        }
    }
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

GameObject& GameObject::SetActive(bool active) {
    if (_activeSelf == active) return *this;
    // Read before the flag changes, so PropagateActive can tell a real change from one hidden by
    // an inactive ancestor.
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    LayoutChanged();
    PropagateActive(was);
    return *this;
}

// Reports to the world only when the effective state differs from wasActive; an object already
// torn down stays silent.
void GameObject::PropagateActive(bool wasActive) {
    const bool now = ActiveInHierarchy();
    if (now != wasActive && !_tornDown) engine::World::Get().ActivationChanged(*this, now);
}

GameObject& GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return *this;
    // An object placed under its own descendant would own itself, and each walk up the parents
    // would never end.
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this) throw std::logic_error("SetParent would make " + _name + " its own ancestor");
    // The world pose depends on the old ancestors, so it is taken before the link is cut.
    const Vec3 worldPos = _transform.Position();
    const float worldRot = _transform.Rotation();
    const bool was = ActiveInHierarchy();
    // Holds the only ownership between the two parents; the object becomes the last child of the
    // new one.
    std::unique_ptr<GameObject> self = DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(std::move(self));
    else engine::World::Get().AddRoot(std::move(self));
    CountIntoAncestors(+1);
    LayoutChanged();
    // Position and rotation are converted to the new parent's space; the local scale stays as it
    // is, so the size on screen may change.
    if (worldPositionStays) {
        _transform.Position(worldPos);
        _transform.Rotation(worldRot);
    }
    PropagateActive(was);
    return *this;
}

// Hands ownership to the caller: dropping the result frees the object.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!_parent) return engine::World::Get().TakeRoot(*this);
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Moved out before the erase, which would otherwise delete this object in the middle of its
    // own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    _parent->LayoutChanged();
    // Needs _parent still set, or the old ancestors would keep counting this subtree.
    CountIntoAncestors(-1);
    _parent = nullptr;
    return self;
}

// A copy of the list, so the caller may reorder or move children while going through it. The
// pointers own nothing.
std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(_children.size());
    for (const auto& c : _children) out.push_back(c.get());
    return out;
}

std::size_t GameObject::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return i;
    return 0;
}

// The index is the place after removal: moving A to 1 in A, B, C gives B, A, C. Larger values are
// cut to the end, which SetAsLastSibling relies on; a root is left alone.
GameObject& GameObject::SiblingIndex(std::size_t index) {
    if (!_parent) return *this;
    auto& s = _parent->_children;
    const std::size_t from = SiblingIndex();
    std::unique_ptr<GameObject> self = std::move(s[from]);
    s.erase(s.begin() + static_cast<long>(from));
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<long>(index), std::move(self));
    if (index != from) LayoutChanged();
    return *this;
}

GameObject& GameObject::SetAsLastSibling() { return SiblingIndex(static_cast<std::size_t>(-1)); }

// Direct children only, first match wins. One already asked to be destroyed is passed over, so a
// successor with the same name is found.
GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : _children)
        if (c->_name == name && !c->_destroyRequested) return c.get();
    return nullptr;
}

// The path starts below this object, unlike Path, which includes the object's own name. An empty
// path gives the object itself, and a missing step gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

// Depth first, starting with the object itself, so a match deep in an early child comes before one
// in a later child.
GameObject* GameObject::FindDescendant(std::string_view name) {
    if (_name == name) return this;
    for (auto& c : _children)
        if (auto* f = c->FindDescendant(name)) return f;
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> part) {
    part->_gameObject = this;
    Component& ref = *part;
    const Component* added = part.get();
    _components.push_back(std::move(part));
    _found.clear();
    // These flags spare the layout code a type search on every change.
    if (dynamic_cast<const LayoutGroup*>(added) || dynamic_cast<const GridLayoutGroup*>(added)) _arrangesChildren = true;
    if (dynamic_cast<const SafeAreaPanel*>(added) || dynamic_cast<const ScreenColumn*>(added)) _placedByFitting = true;
    const bool animator = dynamic_cast<const Animator*>(added) != nullptr;
    const bool scrollView = dynamic_cast<const ScrollView*>(added) != nullptr;
    // Starts at this object, so its totals cover its own parts as well as those below.
    for (GameObject* o = this; o && (animator || scrollView); o = o->_parent) {
        o->_animatorsBelow += animator ? 1 : 0;
        o->_scrollViewsBelow += scrollView ? 1 : 0;
    }
    LayoutChanged();
    engine::World::Get().ComponentAdded(ref);
}

// Only asks: the object stays in the tree and FindChild stops returning it. The teardown itself is
// in DestroyNow, and repeated calls do nothing.
void GameObject::Destroy() {
    if (_destroyRequested) return;
    _destroyRequested = true;
    LayoutChanged();
    engine::World::Get().RequestDestroy(*this);
}

// The flag goes on the root, so calling this on a child keeps the entire tree it belongs to.
GameObject& GameObject::DontDestroyOnLoad() {
    GameObject* root = this;
    while (root->_parent) root = root->_parent;
    root->_keepAcrossScenes = true;
    return *this;
}

// Tears the subtree down now: every behaviour hears OnDisable (if it was shown) and OnDestroy, tasks it
// owns end, then the objects are freed by whoever holds the unique_ptr.
void GameObject::DestroyNow() {
    if (_tornDown) return;
    const bool active = ActiveInHierarchy();
    // Set before any callback runs, so a nested call returns at once and activation changes are no
    // longer reported.
    _tornDown = true;
    _destroyRequested = true;
    for (auto& c : _children) {
        c->_destroyRequested = true;
        c->DestroyNow();
    }
    for (auto& part : _components) {
        if (auto* b = dynamic_cast<Behaviour*>(part.get())) {
            if (active && b->Awoken() && b->Enabled()) b->OnDisable();
            if (b->Awoken()) b->OnDestroy();
            engine::World::Get().BehaviourRemoved(*b);
        }
    }
    // Comes after the callbacks, so a task started in OnDestroy ends too.
    engine::World::Get().Tasks().EndTasksOf(this);
}

// ---- Templates ----

namespace {
// Created on first use, so templates can be registered during static initialisation, whatever the
// order of the source files.
std::map<std::string, Templates::Builder>& TemplateTable() {
    static std::map<std::string, Templates::Builder> table;
    return table;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) { TemplateTable()[name] = std::move(builder); }
bool Templates::Has(const std::string& name) { return TemplateTable().count(name) > 0; }
void Templates::Clear() { TemplateTable().clear(); }

// The builder runs between BeginBuild and EndBuild. A throwing builder still gets its EndBuild
// before the exception goes on to the caller, so the pair stays balanced.
GameObject& Templates::Instantiate(const std::string& name, GameObject* parent) {
    auto it = TemplateTable().find(name);
    if (it == TemplateTable().end()) throw std::runtime_error("Unknown template: " + name);
    engine::World::Get().BeginBuild();
    GameObject* made = nullptr;
    try {
        made = &it->second(parent);
    } catch (...) {
        engine::World::Get().EndBuild();
        throw;
    }
    engine::World::Get().EndBuild();
    return *made;
}

}  // namespace platform
