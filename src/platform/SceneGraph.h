#pragma once
// The object tree: named objects with a transform, children and parts (components), shown or hidden,
// destroyed at the end of the frame, optionally kept across scene changes, and built from templates.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace platform {

class GameObject;
class Transform;

// A part attached to an object. Renderers, texts, press areas and the game's behaviours are parts.
class Component {
public:
    virtual ~Component() = default;
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    // Every part has a kind name, used by the driver's dump and in log lines.
    virtual const char* KindName() const { return "Component"; }
    // Expires when this part is freed: what a PartRef watches.
    std::weak_ptr<void> Lifeline() const {
        if (!_lifeline) _lifeline = std::make_shared<char>(0);
        return _lifeline;
    }

protected:
    // For parts whose settings feed the layout (a text's size): marks their object, once attached.
    void LayoutInputChanged() const;

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    mutable std::shared_ptr<void> _lifeline;
};

// The transform of an object. Every object may carry a screen rectangle (anchors, pivot, size): canvas
// elements and layout-driven world objects do. A rectangle object under a rectangle parent is placed by
// its anchors; any other object by its local position.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    // Plain transform.
    Vec3 LocalPosition() const;
    Transform& LocalPosition(Vec3 p);
    Vec2 LocalScale() const { return _localScale; }
    Transform& LocalScale(Vec2 s) { _localScale = s; return *this; }
    float LocalRotation() const { return _localRotation; }  // degrees about the view axis
    Transform& LocalRotation(float degrees) { _localRotation = degrees; return *this; }

    // World position (the pivot for rectangles). In a canvas, world units are window pixels, y up.
    Vec3 Position() const;
    Transform& Position(Vec3 p);
    float Rotation() const;  // world rotation in degrees
    Transform& Rotation(float degrees);
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;

    // Screen rectangle.
    // The setters below feed the layout: one that changes a value marks the object for the next
    // layout step (see GameObject::LayoutChanged).
    bool HasRect() const { return _hasRect; }
    Transform& HasRect(bool v);
    Vec2 AnchorMin() const { return _anchorMin; }
    Transform& AnchorMin(Vec2 v);
    Vec2 AnchorMax() const { return _anchorMax; }
    Transform& AnchorMax(Vec2 v);
    Transform& Anchors(Vec2 min, Vec2 max) { AnchorMin(min); return AnchorMax(max); }
    Vec2 Pivot() const { return _pivot; }
    Transform& Pivot(Vec2 v);
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Transform& AnchoredPosition(Vec2 v);
    Vec2 SizeDelta() const { return _sizeDelta; }
    Transform& SizeDelta(Vec2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    Vec2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (Vec2{1, 1} - _pivot); }
    Transform& OffsetMin(Vec2 v);
    Transform& OffsetMax(Vec2 v);
    // Stretch to fill the parent, with optional insets.
    Transform& Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // The rectangle's size and its rectangle in its own local space (relative to the pivot).
    Vec2 Size() const;
    Rect LocalRect() const;
    // The four world corners: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vec2 out[4]) const;

    GameObject& gameObject() const { return _owner; }
    Transform* Parent() const;

private:
    Vec2 ParentRectSizeOr(Vec2 fallback) const;
    // Stores v in field, then tells the owner when the value changed: its size (any rectangle input)
    // or only where it sits.
    template <class V>
    void SetSizing(V& field, V v);
    template <class V>
    void SetPlacement(V& field, V v);

    GameObject& _owner;
    Vec3 _localPosition{};
    Vec2 _localScale{1, 1};
    float _localRotation = 0;
    bool _hasRect = false;
    Vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{}, _sizeDelta{100, 100};
};

// A view of an object's parts of one kind, for walks that must not copy them.
template <class T>
class PartsOf {
public:
    class Iterator {
    public:
        explicit Iterator(std::vector<void*>::const_iterator at) : _at(at) {}
        T* operator*() const { return static_cast<T*>(*_at); }
        Iterator& operator++() { ++_at; return *this; }
        bool operator!=(const Iterator& o) const { return _at != o._at; }

    private:
        std::vector<void*>::const_iterator _at;
    };
    explicit PartsOf(const std::vector<void*>& found) : _found(found) {}
    Iterator begin() const { return Iterator(_found.begin()); }
    Iterator end() const { return Iterator(_found.end()); }
    bool empty() const { return _found.empty(); }
    std::size_t size() const { return _found.size(); }
    T* operator[](std::size_t i) const { return static_cast<T*>(_found[i]); }

private:
    const std::vector<void*>& _found;
};

class GameObject {
public:
    // Objects are made through Create or Instantiate; the world or the parent owns them.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    GameObject& Name(std::string name) { _name = std::move(name); return *this; }
    // "Canvas/BottomOverlay/hintsButton": the names from the root down.
    std::string Path() const;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    // Showing and hiding. Behaviours hear OnEnable/OnDisable when the object's visibility in the tree changes.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    GameObject& SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    // Moves the object under a new parent (or to the root), at the end of the parent's children.
    // worldPositionStays keeps its world position; otherwise its local placement is kept.
    GameObject& SetParent(GameObject* parent, bool worldPositionStays = false);
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t i) const { return *_children[i]; }
    std::vector<GameObject*> Children() const;
    std::size_t SiblingIndex() const;
    GameObject& SiblingIndex(std::size_t index);
    GameObject& SetAsLastSibling();
    // Direct child by name, or a descendant by path ("A/B/name"); nullptr when absent.
    GameObject* FindChild(std::string_view name) const;
    GameObject* Find(std::string_view path) const;
    // First descendant (self included) with that name, depth first.
    GameObject* FindDescendant(std::string_view name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto part = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *part;
        Attach(std::move(part));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        const std::vector<void*>& found = Found<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    // The parts of a kind without copying them out; valid until a part is added to this object.
    template <class T>
    PartsOf<T> Parts() const { return PartsOf<T>(Found<T>()); }
    template <class T>
    std::vector<T*> GetComponents() const {
        const std::vector<void*>& found = Found<T>();
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : _children) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Destroyed at the end of the current frame (children too); Destroyed() is true from the call on,
    // for the object and everything under it.
    void Destroy();
    bool Destroyed() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (o->_destroyRequested) return true;
        return false;
    }
    // Kept when the scene changes.
    GameObject& DontDestroyOnLoad();
    bool KeptAcrossScenes() const { return _keepAcrossScenes; }

    // Used by the world while it owns and tears down objects.
    std::unique_ptr<GameObject> DetachFromParent();
    void DestroyNow();

    // ---- What the layout step needs to know (see LayoutSystem) ----
    // Something that feeds the layout changed here: its rectangle, its being shown, its parts, its
    // children or their order. The layout step then lays out again the smallest subtree it affects:
    // this object's, widened to each parent whose layout group measures it.
    void LayoutChanged();
    // Only where this object sits changed: that matters when a layout group or a fitting part
    // places it, which then puts it back.
    void PlacementChanged();
    // Set by LayoutChanged on the top of the affected subtree; cleared by the layout step.
    bool LayoutDirty() const { return _layoutDirty; }
    // Some object under this one is marked.
    bool LayoutDirtyBelow() const { return _layoutDirtyBelow; }
    void ClearLayoutMarks() { _layoutDirty = _layoutDirtyBelow = false; }
    void LayoutDirtyBelow(bool v) { _layoutDirtyBelow = v; }
    // A layout group here places the children; a safe-area panel or screen column places this object.
    bool ArrangesChildren() const { return _arrangesChildren; }
    bool PlacedByFitting() const { return _placedByFitting; }

    // How many animators and scroll views this object and everything under it hold, so the frame's
    // steps skip subtrees that hold none.
    std::size_t AnimatorsBelow() const { return _animatorsBelow; }
    std::size_t ScrollViewsBelow() const { return _scrollViewsBelow; }

private:
    explicit GameObject(std::string name);
    // One address per part kind, compared as a pointer: a type_index compares by the type's name
    // string, which was most of the cost of a frame's look-ups.
    template <class T>
    static const void* KindKey() {
        static const char key = 0;
        return &key;
    }
    // Parts by the kind asked for, worked out once per kind: the frame asks the same questions of the
    // same objects every frame, and a dynamic_cast over every part each time was most of its cost.
    // Parts are only ever added, so a new part is the one thing that clears the answers.
    template <class T>
    const std::vector<void*>& Found() const {
        const void* kind = KindKey<T>();
        for (const auto& entry : _found)
            if (entry.first == kind) return entry.second;
        std::vector<void*> matches;
        for (const auto& c : _components)
            if (T* t = dynamic_cast<T*>(c.get())) matches.push_back(t);
        _found.emplace_back(kind, std::move(matches));
        return _found.back().second;
    }
    void Attach(std::unique_ptr<Component> part);
    void PropagateActive(bool wasActive);
    // Adds (or with -1 takes away) this subtree's animator and scroll-view counts to its ancestors'.
    void CountIntoAncestors(int sign);

    std::string _name;
    Transform _transform;
    bool _activeSelf = true;
    bool _destroyRequested = false;
    bool _keepAcrossScenes = false;
    bool _tornDown = false;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::vector<std::pair<const void*, std::vector<void*>>> _found;
    bool _layoutDirty = false;
    bool _layoutDirtyBelow = false;
    bool _arrangesChildren = false;
    bool _placedByFitting = false;
    std::size_t _animatorsBelow = 0;
    std::size_t _scrollViewsBelow = 0;
};

// Templates (prefabs): named builders of object trees kept in the scene data, instantiated on demand.
class Templates {
public:
    using Builder = std::function<GameObject&(GameObject* parent)>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    // Builds a new instance under parent (or at the root); throws std::runtime_error for an unknown name.
    static GameObject& Instantiate(const std::string& name, GameObject* parent = nullptr);
    static void Clear();
};

// A reference to a part, held by something that may outlive it (an action handed to a popup, a
// service's answer): it reads as empty from the moment the part's object is destroyed.
template <class T>
class PartRef {
public:
    PartRef() = default;
    explicit PartRef(T& part) : _part(&part), _lifeline(part.Lifeline()) {}
    T* Get() const {
        if (_lifeline.expired() || _part->gameObject().Destroyed()) return nullptr;
        return _part;
    }
    // The same part, told apart from a later one built at the same address.
    bool operator==(const PartRef& o) const {
        return !_lifeline.owner_before(o._lifeline) && !o._lifeline.owner_before(_lifeline);
    }

private:
    T* _part = nullptr;
    std::weak_ptr<void> _lifeline;
};

}  // namespace platform
