// The object tree: behaviour lifecycle, deferred destruction, templates, scene switches, and the
// transform maths of plain and rectangle objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/FrameLoop.h"
#include "platform/SceneGraph.h"
#include "platform/SceneLoading.h"
#include "platform/Tasks.h"
#include "platform/engine/World.h"

namespace {

using namespace platform;
using engine::World;

// Runs one whole frame by hand. Starts, updates, tasks, queued scene switches and the teardown of
// destroyed objects all happen inside this call, so a test controls exactly when they take effect.
void Frame() { World::Get().RunFrame(Time::FIXED_STEP, false); }

// Writes "tag:Call" for every engine call it hears to a shared log.
class Recorder : public Behaviour {
public:
    // Keeps a reference to the log, so the log has to outlive the behaviour; the last calls are
    // written while the object is being torn down.
    Recorder(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* call) { _log.push_back(_tag + ":" + call); }
    std::vector<std::string>& _log;
    std::string _tag;
};

// The world is one shared instance, so each test has to leave it empty for the next.
class SceneGraphTest : public ::testing::Test {
protected:
    // Clearing here, and not in a destructor, matters: recorders still alive write OnDisable and
    // OnDestroy into _log, which exists until the fixture itself is destroyed.
    void TearDown() override { World::Get().Clear(false); }
    // Swapping empties the log, so each expectation covers just the calls since the last take.
    // Tests also call it without using the result, to discard the noise of their setup.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(_log);
        return out;
    }
    // The object constructs and owns the recorder. If the object is shown, Awake and OnEnable are
    // already in the log when this returns.
    Recorder& Record(GameObject& o, const std::string& tag) { return o.AddComponent<Recorder>(_log, tag); }
    std::vector<std::string> _log;
};

using Log = std::vector<std::string>;

// Works on its own copy and drops entries that contain the given text. Pass the colon too, as in
// ":Update", so that a tag cannot match by accident.
Log Without(Log log, const std::string& call) {
    log.erase(std::remove_if(log.begin(), log.end(),
                             [&](const std::string& e) { return e.find(call) != std::string::npos; }),
              log.end());
    return log;
}

// Returns the first match, or null if no root has the name. Names need not be unique.
GameObject* RootNamed(const std::string& name) {
    for (GameObject* r : World::Get().Roots())
        if (r->Name() == name) return r;
    return nullptr;
}

// ---- lifecycle ----

TEST_F(SceneGraphTest, awake_and_enable_at_creation_start_before_first_update) {
    auto& o = GameObject::Create("o");
    // Adding a part to a shown object wakes and enables it within the call. Start waits for the
    // next frame, where it comes right before the first Update, and does not repeat.
    Record(o, "o");
    EXPECT_EQ(TakeLog(), (Log{"o:Awake", "o:OnEnable"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"o:Start", "o:Update"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"o:Update"}));
}

TEST_F(SceneGraphTest, hidden_object_wakes_when_first_shown_and_starts_only_while_shown) {
    auto& parent = GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("child", &parent);
    Record(child, "c");
    // A frame passes while the parent is hidden, to show that sleeping behaviours collect no Start
    // or Update to catch up on later.
    Frame();
    EXPECT_TRUE(TakeLog().empty()) << "a behaviour under a hidden parent sleeps";
    parent.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"c:Awake", "c:OnEnable"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"c:Start", "c:Update"}));
}

// Only mid and leaf change state when root does. hiddenLeaf is switched off by itself, so it is
// hidden before and after and hears nothing either way. Parents are told before their children.
TEST_F(SceneGraphTest, showing_and_hiding_an_ancestor_reaches_every_shown_descendant) {
    auto& root = GameObject::Create("root");
    auto& mid = GameObject::Create("mid", &root);
    auto& leaf = GameObject::Create("leaf", &mid);
    auto& hiddenLeaf = GameObject::Create("hiddenLeaf", &mid);
    Record(mid, "mid");
    Record(leaf, "leaf");
    Record(hiddenLeaf, "hidden");
    hiddenLeaf.SetActive(false);
    TakeLog();

    root.SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"mid:OnDisable", "leaf:OnDisable"}));
    // ActiveSelf is the object's own switch; ActiveInHierarchy also needs its ancestors switched
    // on. Hiding root leaves leaf's own switch alone, which is how showing root again restores the
    // earlier state.
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(leaf.ActiveSelf());
    Frame();
    EXPECT_TRUE(TakeLog().empty()) << "hidden objects get no Start or Update";

    root.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"mid:OnEnable", "leaf:OnEnable"}));
    // Showing an object that is already shown changes nothing.
    root.SetActive(true);
    mid.SetActive(true);
    EXPECT_TRUE(TakeLog().empty());
}

// What counts is whether the object is shown before and after the move. The calls come from within
// SetParent, with no frame needed, and coming back brings OnEnable but no second Awake.
TEST_F(SceneGraphTest, reparenting_under_a_hidden_parent_disables) {
    auto& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    auto& o = GameObject::Create("o");
    Record(o, "o");
    TakeLog();
    o.SetParent(&hidden);
    EXPECT_EQ(TakeLog(), (Log{"o:OnDisable"}));
    o.SetParent(nullptr);
    EXPECT_EQ(TakeLog(), (Log{"o:OnEnable"}));
}

TEST_F(SceneGraphTest, destroy_waits_for_the_end_of_the_frame) {
    auto& parent = GameObject::Create("parent");
    auto& doomed = GameObject::Create("doomed", &parent);
    Record(doomed, "d");
    auto& child = GameObject::Create("child", &doomed);
    Record(child, "c");
    // Gets Start out of the way, so that the log taken later holds nothing but the teardown.
    Frame();
    TakeLog();

    // An end-of-frame task of the same frame still finds the object, marked destroyed.
    bool seenAtEndOfFrame = false;
    doomed.Destroy();
    EXPECT_TRUE(doomed.Destroyed());
    // Lookups by name skip an object as soon as its destruction is requested, but the child count
    // still includes it until the frame ends. Code that walks children by index can therefore meet
    // a destroyed one.
    EXPECT_EQ(parent.FindChild("doomed"), nullptr) << "a destroyed object is no longer found";
    EXPECT_EQ(parent.ChildCount(), 1u);
    // The lambda captures nothing on purpose. The closure is a temporary that is gone once this
    // statement ends, while the task resumes later; parameters are kept in the coroutine's own
    // frame, and the references point to things that outlive it.
    StartTask([](bool& seen, GameObject& p, std::vector<std::string>& log) -> Task {
        co_await EndOfFrame();
        // True only if the object is still attached and has not heard OnDestroy, which proves that
        // end-of-frame tasks run before the teardown.
        seen = p.ChildCount() == 1 && std::find(log.begin(), log.end(), "d:OnDestroy") == log.end();
    }(seenAtEndOfFrame, parent, _log));
    Frame();
    EXPECT_TRUE(seenAtEndOfFrame);
    EXPECT_EQ(parent.ChildCount(), 0u);
    // Children go with it, each hearing OnDisable before OnDestroy.
    EXPECT_EQ(Without(TakeLog(), ":Update"), (Log{"c:OnDisable", "c:OnDestroy", "d:OnDisable", "d:OnDestroy"}));
}

// Adds nothing of its own: the reference test needs a part to point at, not a behaviour that does
// something.
class Plain : public Behaviour {};

// What holds a PartRef may outlive the part: it reads empty from the destroy request on (the object is
// still in memory until the frame ends), and a part built later, even at the same address, is another.
TEST_F(SceneGraphTest, a_part_ref_empties_once_its_object_is_destroyed) {
    auto& parent = GameObject::Create("parent");
    auto& o = GameObject::Create("o", &parent);
    Plain& part = o.AddComponent<Plain>();
    const PartRef<Plain> ref(part);
    const PartRef<Plain> copy = ref;
    EXPECT_EQ(ref.Get(), &part);
    EXPECT_TRUE(ref == copy);
    // A default-built reference is empty, so a holder can start without a part.
    EXPECT_EQ(PartRef<Plain>().Get(), nullptr);

    parent.Destroy();  // an ancestor's destroy counts
    EXPECT_EQ(ref.Get(), nullptr);
    // The part is gone from the tree after this frame. The copy must answer null without help from
    // the original, since each holder keeps its own reference.
    Frame();
    EXPECT_EQ(copy.Get(), nullptr);

    // Same name and type as the first part, and possibly the same memory, so comparing addresses
    // alone could mistake it for the old one.
    Plain& later = GameObject::Create("o").AddComponent<Plain>();
    const PartRef<Plain> laterRef(later);
    EXPECT_FALSE(laterRef == ref);
    EXPECT_EQ(laterRef.Get(), &later);
}

TEST_F(SceneGraphTest, destroying_a_hidden_object_skips_on_disable_but_keeps_on_destroy) {
    auto& o = GameObject::Create("o");
    Record(o, "o");
    // Hiding already gave the object its OnDisable, and TakeLog discards it. A second one at
    // teardown would break the pairing with OnEnable.
    o.SetActive(false);
    TakeLog();
    o.Destroy();
    o.Destroy();  // a second request is harmless
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"o:OnDestroy"}));
}

// OnDestroy is paired with Awake: a behaviour that never woke has set nothing up, so it is removed
// silently.
TEST_F(SceneGraphTest, never_woken_behaviour_hears_no_destroy) {
    auto& parent = GameObject::Create("parent");
    parent.SetActive(false);
    Record(GameObject::Create("child", &parent), "c");
    parent.Destroy();
    Frame();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(SceneGraphTest, destroyed_objects_tasks_end) {
    // The counter lives outside the object, so the test can still read it once the spinner is
    // gone.
    struct Spinner : Behaviour {
        explicit Spinner(int& ticks) : _ticks(ticks) {}
        TaskHandle handle;
        // Started through the behaviour, the task belongs to it and ends with its object, although
        // its loop has no exit of its own.
        void Start() override { handle = StartTask(Spin()); }
        Task Spin() {
            for (;;) {
                ++_ticks;
                co_await NextFrame();
            }
        }
        int& _ticks;
    };
    int ticks = 0;
    auto& o = GameObject::Create("spinner");
    auto& s = o.AddComponent<Spinner>(ticks);
    Frame();
    Frame();
    // One tick per frame: Start runs the task up to its first wait, and the second frame resumes
    // it once.
    ASSERT_EQ(ticks, 2);
    // Copied out of the behaviour first, because s refers to memory that goes away with the
    // object.
    TaskHandle handle = s.handle;
    ASSERT_TRUE(handle.Running());
    o.Destroy();
    Frame();  // the task may still step in the object's last frame, then ends with it
    EXPECT_FALSE(handle.Running());
    // The count is taken after the teardown rather than fixed at 2 or 3, since a step in the last
    // frame is allowed; what matters is that it stops growing.
    const int atTeardown = ticks;
    Frame();
    Frame();
    EXPECT_EQ(ticks, atTeardown);
}

TEST_F(SceneGraphTest, destroy_requested_between_frames_then_cleared_is_safe) {
    // A destroy request that a clear overtakes must not reach the freed object at the next frame.
    auto& o = GameObject::Create("o");
    Record(o, "o");
    o.Destroy();
    // Clear tears the object down at once, which produces the last two entries. The frame after it
    // must add nothing, so each call appears exactly once.
    World::Get().Clear(false);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"o:Awake", "o:OnEnable", "o:OnDisable", "o:OnDestroy"}));
}

TEST_F(SceneGraphTest, pause_reaches_every_awake_behaviour) {
    Record(GameObject::Create("a"), "a");
    auto& hidden = GameObject::Create("b");
    // Hidden before its recorder is added, so b never wakes and misses the broadcast. Hiding it
    // afterwards would leave an awake behaviour and test something else.
    hidden.SetActive(false);
    Record(hidden, "b");
    TakeLog();
    World::Get().BroadcastPause(true);
    World::Get().BroadcastPause(false);
    EXPECT_EQ(TakeLog(), (Log{"a:Pause", "a:Resume"}));
}

// Behaviours leave through their own slot, not by a search: whatever goes, and whenever, the rest
// keep the order they were added in, and new ones come after them.
TEST_F(SceneGraphTest, removing_behaviours_keeps_the_others_in_their_order) {
    std::vector<GameObject*> objects;
    for (const char* tag : {"a", "b", "c", "d", "e", "f"}) {
        objects.push_back(&GameObject::Create(tag));
        Record(*objects.back(), tag);
    }
    Frame();
    TakeLog();
    // Indexes follow the tags: 2 is c and 4 is e. Removing from the middle leaves gaps on both
    // sides of d, which is where a wrong reordering would show.
    objects[2]->Destroy();
    objects[4]->Destroy();
    Frame();  // c and e still step in their last frame
    TakeLog();
    Record(GameObject::Create("g"), "g");
    objects[0]->Destroy();
    TakeLog();
    Frame();
    // g:Start sits between f:Update and g:Update, so Start is called as each behaviour's turn
    // comes, not in a separate pass ahead of all updates. a was destroyed between frames: it gets
    // no Update, just its teardown at the end.
    EXPECT_EQ(TakeLog(), (Log{"b:Update", "d:Update", "f:Update", "g:Start", "g:Update", "a:OnDisable", "a:OnDestroy"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"b:Update", "d:Update", "f:Update", "g:Update"}));

    // One that goes while a template is still being built never wakes; its neighbours do, in order.
    Templates::Register("scenegraph-test-three", [this](GameObject* parent) -> GameObject& {
        auto& root = GameObject::Create("three", parent);
        Record(GameObject::Create("x", &root), "x");
        Record(GameObject::Create("y", &root), "y");
        Record(GameObject::Create("z", &root), "z");
        // Waking is held back while the builder runs, so y is still waiting for Awake here. It has
        // to leave that waiting list as well, or the end of the build would wake a freed
        // behaviour.
        root.FindChild("y")->DestroyNow();
        return root;
    });
    Templates::Instantiate("scenegraph-test-three");
    EXPECT_EQ(TakeLog(), (Log{"x:Awake", "x:OnEnable", "z:Awake", "z:OnEnable"}));
}

// ---- templates ----

// Looks up its sibling in Awake: the sibling is made after it by the template.
class NeedsSibling : public Behaviour {
public:
    explicit NeedsSibling(std::vector<std::string>& log) : _log(log) {}
    // Logs what it finds instead of asserting, so that the result can be checked in order with the
    // build steps and the other wake calls.
    void Awake() override {
        GameObject* parent = gameObject().Parent();
        GameObject* sibling = parent ? parent->FindChild("later") : nullptr;
        _log.push_back(sibling ? "found sibling" : "no sibling");
    }

private:
    std::vector<std::string>& _log;
};

TEST_F(SceneGraphTest, template_behaviours_wake_after_the_whole_template_is_built) {
    Templates::Register("scenegraph-test-pair", [this](GameObject* parent) -> GameObject& {
        auto& root = GameObject::Create("pair", parent);
        Record(root, "root");
        auto& first = GameObject::Create("first", &root);
        // Added before "later" exists. If Awake ran at once, as it does outside a template, the
        // lookup would log "no sibling".
        first.AddComponent<NeedsSibling>(_log);
        _log.push_back("built first");
        GameObject::Create("later", &root);
        _log.push_back("built later");
        return root;
    });
    auto& holder = GameObject::Create("holder");
    GameObject& made = Templates::Instantiate("scenegraph-test-pair", &holder);
    EXPECT_EQ(&made, holder.FindChild("pair"));
    // Both build steps come first, then the behaviours wake in the order they were added, each
    // enabled before the next one wakes.
    EXPECT_EQ(TakeLog(), (Log{"built first", "built later", "root:Awake", "root:OnEnable", "found sibling"}));
    EXPECT_EQ(made.Path(), "holder/pair");
    EXPECT_TRUE(Templates::Has("scenegraph-test-pair"));
    // Instantiate returns a reference and so cannot answer with null; an unknown name throws. Has
    // is the way to ask first.
    EXPECT_THROW(Templates::Instantiate("no such template"), std::runtime_error);
}

TEST_F(SceneGraphTest, failed_template_build_does_not_leave_waking_suspended) {
    // The exception leaves the builder halfway, so Instantiate must both pass it on and lift the
    // hold on waking. If the hold stayed, the recorder below would log nothing.
    Templates::Register("broken", [](GameObject*) -> GameObject& { throw std::runtime_error("bad data"); });
    EXPECT_THROW(Templates::Instantiate("broken"), std::runtime_error);
    // After the failed build, parts wake at creation again.
    Record(GameObject::Create("after"), "after");
    EXPECT_EQ(TakeLog(), (Log{"after:Awake", "after:OnEnable"}));
}

// ---- scene switches ----

TEST_F(SceneGraphTest, scene_switch_applies_at_next_frame_and_keeps_marked_objects) {
    int bBuilt = 0;
    SceneManager::Register("TestA", [this] {
        auto& keeper = GameObject::Create("keeper");
        Record(keeper, "keeper");
        GameObject::Create("keptChild", &keeper).DontDestroyOnLoad();  // marks the whole root
        Record(GameObject::Create("local"), "local");
    });
    SceneManager::Register("TestB", [&] {
        ++bBuilt;
        GameObject::Create("fromB");
    });
    // Load is queued as well: TestA is not active until the frame has run.
    SceneManager::Load("TestA");
    Frame();
    ASSERT_EQ(SceneManager::ActiveScene(), "TestA");
    TakeLog();

    // The operation reports the queued switch. It stays unfinished, and TestB's builder is not
    // called, until the next frame takes the request up.
    auto op = SceneManager::LoadAsync("TestB");
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(bBuilt, 0) << "the old scene runs on until the frame boundary";
    EXPECT_EQ(SceneManager::ActiveScene(), "TestA");
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(bBuilt, 1);
    EXPECT_EQ(SceneManager::ActiveScene(), "TestB");

    std::vector<std::string> roots;
    for (GameObject* r : World::Get().Roots()) roots.push_back(r->Name());
    // Sorted because the test is about which roots survive, not about where kept and new ones
    // stand in the list.
    std::sort(roots.begin(), roots.end());
    EXPECT_EQ(roots, (std::vector<std::string>{"fromB", "keeper"}));
    ASSERT_NE(RootNamed("keeper"), nullptr);
    // The mark was set on the child, yet it kept the whole tree: keeper stayed a root and still
    // holds its child.
    EXPECT_NE(RootNamed("keeper")->FindDescendant("keptChild"), nullptr);
    // The local object was torn down before the new scene was built; the keeper just carries on.
    EXPECT_EQ(TakeLog(), (Log{"local:OnDisable", "local:OnDestroy", "keeper:Update"}));

    // An unknown scene gives an operation that is already done, so code waiting on it does not
    // hang, and the running scene stays as it was.
    const auto unknown = SceneManager::LoadAsync("NoSuchScene");
    EXPECT_TRUE(unknown->isDone);
    Frame();
    EXPECT_EQ(SceneManager::ActiveScene(), "TestB");
}

// ---- tree queries ----

TEST_F(SceneGraphTest, find_by_name_and_path) {
    auto& root = GameObject::Create("Canvas");
    auto& overlay = GameObject::Create("BottomOverlay", &root);
    auto& hints = GameObject::Create("hintsButton", &overlay);
    GameObject::Create("hintsButton", &root);  // a same-named object higher up
    EXPECT_EQ(hints.Path(), "Canvas/BottomOverlay/hintsButton");
    // Paths are relative to the object asked and leave out its own name, while Path() starts at
    // the root.
    EXPECT_EQ(root.Find("BottomOverlay/hintsButton"), &hints);
    EXPECT_EQ(root.Find("BottomOverlay/nothing"), nullptr);
    // Each step of the path has to match. A right last name under a missing parent finds nothing,
    // even though root has a direct child of that name.
    EXPECT_EQ(root.Find("nothing/hintsButton"), nullptr);
    EXPECT_EQ(overlay.FindDescendant("hintsButton"), &hints);
    // Putting an object under its own descendant would cut both off from the roots and close a
    // loop that a walk up the parents could never leave.
    EXPECT_THROW(root.SetParent(&hints), std::logic_error);
}

TEST_F(SceneGraphTest, sibling_order) {
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", &root);
    auto& b = GameObject::Create("b", &root);
    auto& c = GameObject::Create("c", &root);
    // The order goes from a, b, c to b, c, a, and moving c to index 0 makes it c, b, a. The others
    // shift to make room, which is why b ends at 1.
    a.SetAsLastSibling();
    EXPECT_EQ(&root.Child(0), &b);
    EXPECT_EQ(&root.Child(2), &a);
    c.SiblingIndex(0);
    EXPECT_EQ(&root.Child(0), &c);
    EXPECT_EQ(b.SiblingIndex(), 1u);
}

// ---- transforms ----

constexpr float EPS = 1e-3f;

// The label is printed on failure, as many checks share these two lines and the line number alone
// would not tell them apart.
void ExpectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, EPS) << what;
    EXPECT_NEAR(got.y, want.y, EPS) << what;
}

// The lower-left and upper-right corners of an unrotated rectangle in world space.
Rect WorldRect(const GameObject& o) {
    // Corners 0 and 2 are opposite ones, so their difference is the size. With a rotated object it
    // would be no true width or height, and could be negative.
    Vec2 c[4];
    o.transform().WorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// The size is the anchor span times the parent's size, plus sizeDelta. For the bottom half that is
// 400 - 20 = 380 wide and 0.5 * 200 = 100 high.
struct RectCase {
    const char* name;
    Vec2 parentPivot;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect want;  // in the parent's space, whose rectangle is 400x200
};

// The parent's pivot is the origin of its space, so a centred 400x200 parent spans -200..200 by
// -100..100. In the first case the anchor is (-200, -100), and the offset (10, 20) puts the pivot,
// here the lower-left corner, at (-190, -80). Under the top pivot the parent spans -200..0 in
// height: the strip's top is at -5 and its bottom at -55.
TEST_F(SceneGraphTest, rect_children_are_placed_by_anchors_and_pivot) {
    const RectCase cases[] = {
        {"lower-left corner", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {-190, -80, 50, 30}},
        {"upper-right corner", {0.5f, 0.5f}, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {140, 60, 50, 30}},
        {"centre, off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}, {0, 0}, {40, 20},
         {-10, -20, 40, 20}},
        {"bottom half stretched", {0.5f, 0.5f}, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 0},
         {-190, -100, 380, 100}},
        {"parent pivot at its corner", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20},
         {180, 90, 40, 20}},
        {"top strip under a top-pivot parent", {0.5f, 1}, {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-100, 50},
         {-150, -55, 300, 50}},
    };
    for (const RectCase& c : cases) {
        auto& parent = GameObject::Create("parent");
        parent.transform().Pivot(c.parentPivot).SizeDelta({400, 200});
        auto& child = GameObject::Create("child", &parent);
        child.transform().Anchors(c.anchorMin, c.anchorMax).Pivot(c.pivot).AnchoredPosition(c.anchored).SizeDelta(c.sizeDelta);
        const Rect got = WorldRect(child);
        EXPECT_NEAR(got.x, c.want.x, EPS) << c.name;
        EXPECT_NEAR(got.y, c.want.y, EPS) << c.name;
        EXPECT_NEAR(got.w, c.want.w, EPS) << c.name;
        EXPECT_NEAR(got.h, c.want.h, EPS) << c.name;
        ExpectNear(child.transform().Size(), {c.want.w, c.want.h}, c.name);
        // Only a request: the parents of all cases stay in the world until the frame below. They
        // share a name, which does no harm as they are used by reference.
        parent.Destroy();
    }
    Frame();
}

TEST_F(SceneGraphTest, fill_with_insets_follows_the_parents_size) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SizeDelta({400, 200});
    auto& child = GameObject::Create("child", &parent);
    // The insets run left, bottom, right, top. From a parent of -200..200 by -100..100 they leave
    // -190..170 by -80..60, and the odd pivot shows that the filled area does not depend on it.
    child.transform().Pivot({0.2f, 0.7f}).Fill(10, 20, 30, 40);
    const Rect got = WorldRect(child);
    ExpectNear({got.x, got.y}, {-190, -80}, "lower-left");
    ExpectNear({got.XMax(), got.YMax()}, {170, 60}, "upper-right");
    ExpectNear(child.transform().OffsetMin(), {10, 20}, "offset min");
    // The upper offset is measured from the parent's upper-right corner, so an inset there is
    // negative.
    ExpectNear(child.transform().OffsetMax(), {-30, -40}, "offset max");
    // A stretched child follows when the parent resizes.
    parent.transform().SizeDelta({600, 300});
    // The insets stay fixed while the parent grows: 600 - 10 - 30 = 560 and 300 - 20 - 40 = 240.
    ExpectNear(child.transform().Size(), {560, 240}, "after the parent grew");
    // A grandchild filling the child fills the same space.
    auto& grandchild = GameObject::Create("grandchild", &child);
    grandchild.transform().Fill();
    const Rect inner = WorldRect(grandchild);
    const Rect outer = WorldRect(child);
    ExpectNear({inner.x, inner.y}, {outer.x, outer.y}, "grandchild lower-left");
    ExpectNear({inner.w, inner.h}, {outer.w, outer.h}, "grandchild size");
}

TEST_F(SceneGraphTest, world_position_through_a_rotated_scaled_parent) {
    auto& parent = GameObject::Create("parent");
    // Scale applies first, then rotation, then position: the child's (1, 0) becomes (2, 0), turns
    // to (0, 2) and lands at (10, 2). Depth is just added, 1 + 2 = 3, without the scale.
    parent.transform().LocalPosition({10, 0, 1}).LocalRotation(90).LocalScale({2, 2});
    auto& child = GameObject::Create("child", &parent);
    child.transform().LocalPosition({1, 0, 2});
    // Local x points along the parent's rotated x axis (world +y), twice as long.
    ExpectNear(child.transform().Position().XY(), {10, 2}, "get");
    EXPECT_NEAR(child.transform().Position().z, 3, EPS);

    // Setting the world position undoes those steps in reverse: (4, 5) less (10, 0) is (-6, 5),
    // turned back by 90 degrees (5, 6), and halved (2.5, 3).
    child.transform().Position({4, 5, 0});
    ExpectNear(child.transform().LocalPosition().XY(), {2.5f, 3}, "set: local");
    ExpectNear(child.transform().Position().XY(), {4, 5}, "set: world");
    EXPECT_NEAR(child.transform().Position().z, 0, EPS);

    // The parent's 90 degrees are taken off the requested angle, so the local one is 30 - 90 =
    // -60.
    child.transform().Rotation(30);
    EXPECT_NEAR(child.transform().LocalRotation(), -60, EPS);
    EXPECT_NEAR(child.transform().Rotation(), 30, EPS);

    // Moving to another parent with the world position kept.
    auto& other = GameObject::Create("other");
    // Offset and scaled unevenly, so the child's local values have to be worked out anew for the
    // world position to hold.
    other.transform().LocalPosition({-3, 7, 0}).LocalScale({0.5f, 4});
    child.SetParent(&other, true);
    ExpectNear(child.transform().Position().XY(), {4, 5}, "after reparenting");
    EXPECT_NEAR(child.transform().Rotation(), 30, EPS);
    // Without worldPositionStays the local placement is kept instead.
    const Vec3 local = child.transform().LocalPosition();
    // Nothing is recalculated here: the same local numbers now count from the other parent, so the
    // world position may change.
    child.SetParent(&parent, false);
    ExpectNear(child.transform().LocalPosition().XY(), local.XY(), "local kept");
}

TEST_F(SceneGraphTest, rect_child_world_position_round_trips_through_anchored_position) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SizeDelta({400, 200}).LocalPosition({100, 50, 0}).LocalRotation(-90).LocalScale({0.5f, 0.5f});
    auto& child = GameObject::Create("child", &parent);
    child.transform().Anchors({1, 0}, {1, 0}).Pivot({0.5f, 0.5f}).SizeDelta({20, 20});
    // Both anchors sit on one corner, so the anchored position is the pivot's offset from that
    // point. Setting the world position has to write it: (-60, 40) less the anchor (200, -100)
    // gives (-260, 140).
    child.transform().Position({120, 80, 0});
    ExpectNear(child.transform().Position().XY(), {120, 80}, "world position");
    // Rotated -90 and halved: world (+20, +30) from the parent is local (-60, +40); the anchor is (200, -100).
    ExpectNear(child.transform().AnchoredPosition(), {-260, 140}, "anchored position");
}

}  // namespace
