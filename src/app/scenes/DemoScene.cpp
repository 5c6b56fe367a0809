/*
 * Builds a small scene entirely in code: first the world with its camera, backdrop, seven tinted
 * shapes, line and star, then a canvas with a title and two buttons. The behaviours attached along
 * the way do the running work. A coroutine extends the line frame by frame, while the two button
 * behaviours register click listeners in Awake and write their results into a label handed to them
 * by reference. Components that a behaviour looks up on its own object are therefore added before
 * the behaviour itself.
 */
#include "app/scenes/DemoScene.h"

#include <cmath>

#include "platform/Advertising.h"
#include "platform/Animation.h"
#include "platform/AppServices.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/FrameLoop.h"
#include "platform/Rendering.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/engine/AnimationClips.h"

namespace app {

using namespace platform;

namespace {

// Index i picks the picture named by letter i and the colour at PALETTE[i], so both need an entry
// for each of the seven steps of the loop in BuildWorld.
const char* const SHAPES = "ABCDEFG";
const Color PALETTE[7] = {{0.95f, 0.26f, 0.31f}, {1.f, 0.6f, 0.2f}, {1.f, 0.87f, 0.25f}, {0.3f, 0.85f, 0.45f},
                          {0.25f, 0.6f, 1.f},    {0.45f, 0.4f, 0.95f}, {0.8f, 0.4f, 0.95f}};

// Grows a line through the row of shapes, one segment at a time, then starts over.
class GrowingLine : public Behaviour {
public:
    void Start() override { StartTask(Grow()); }

private:
    // The line's own point count is the only progress kept. Each pass cuts it back to one point
    // below the first shape, then adds one point per shape and slides it into place.
    Task Grow() {
        auto* line = gameObject().GetComponent<LineRenderer>();
        for (;;) {
            line->PositionCount(1);
            line->SetPosition(0, {-2.4f, -2.8f, 0});
            for (int i = 0; i < 7; ++i) {
                // Read before the count grows, so this is the end of the last finished segment and
                // not the new point.
                const Vec3 from = line->GetPosition(line->PositionCount() - 1);
                // Same formula as the cell positions in BuildWorld, so the corners land on the
                // shapes' centres: i = 3 gives x = 0 and y = -0.8. Change both together.
                const Vec3 to{-2.4f + 0.8f * static_cast<float>(i), i % 2 ? -0.8f : -1.6f, 0};
                line->PositionCount(line->PositionCount() + 1);
                // Progress is frame time divided by 0.2, so a segment takes about 0.2 seconds at
                // any frame rate. At 60 frames a second, t grows by about 0.083 a frame.
                for (float t = 0; t < 1.f; t += Time::DeltaTime() / 0.2f) {
                    line->SetPosition(line->PositionCount() - 1, from + (to - from) * t);
                    co_await NextFrame();
                }
                // The loop stops once t reaches 1 without drawing that step, so the point is put
                // exactly on the shape here. The next segment starts from it.
                line->SetPosition(line->PositionCount() - 1, to);
            }
            co_await WaitSeconds(1.0);
        }
    }
};

// The press button: plays the pop animation on the star and a sound.
class DemoButton : public Behaviour {
public:
    explicit DemoButton(Text& label) : _label(label) {}
    void Awake() override {
        _source = &gameObject().AddComponent<AudioSource>();
        _source->Clip(LoadAudioClip("Sounds/MedalGet")).Volume(0.5f);
        // The Button has to be on the object already, which is why BuildCanvas adds it before this
        // behaviour.
        gameObject().GetComponent<Button>()->AddListener([this] { Pressed(); });
    }

private:
    void Pressed() {
        _source->Play();
        if (auto* star = gameObject().Parent()->FindDescendant("star"))
            if (auto* a = star->GetComponent<Animator>()) a->SetTrigger("Pop");
        ++_presses;
        Log("Demo button pressed " + std::to_string(_presses));
        _label.Content("Pressed <b>" + std::to_string(_presses) + "</b>");
    }
    Text& _label;
    AudioSource* _source = nullptr;
    int _presses = 0;
};

// Shows a simulated rewarded advert; the label says whether it was watched to the end.
class DemoAdvertButton : public Behaviour {
public:
    explicit DemoAdvertButton(Text& label) : _label(label) {}
    void Awake() override {
        _ad = std::make_shared<ads::RewardedAd>("demo-rewarded");
        _ad->OnUserEarnedReward = [this](ads::Ad&) { Label("Rewarded!"); };
        // Requests the next advert as soon as one closes, so that a later press has something to
        // show.
        _ad->OnAdClosed = [](ads::Ad& ad) { ad.LoadAd({}); };
        _ad->LoadAd({});
        gameObject().GetComponent<Button>()->AddListener([this] {
            // Until loading has finished, a press only changes the label, and the player has to
            // press again.
            if (_ad->IsLoaded()) _ad->Show();
            else Label("Advert loading...");
        });
    }

private:
    void Label(const std::string& text) { _label.Content(text); }
    Text& _label;
    std::shared_ptr<ads::RewardedAd> _ad;
};

void BuildWorld() {
    auto& cam = GameObject::Create("Main Camera");
    cam.AddComponent<Camera>().OrthographicSize(5).BackgroundColor({0.06f, 0.07f, 0.1f, 1});

    auto& bg = GameObject::Create("background");
    // 11.25 units wide and 10 high. The height equals the camera's view, whose half height is 5.
    bg.AddComponent<SpriteRenderer>().Sprite(Resources::LoadPicture("Backgrounds/default")).Size({5.625f * 2, 10}).SortingLayerName("Background");

    for (int i = 0; i < 7; ++i) {
        auto& cell = GameObject::Create(std::string("shape ") + SHAPES[i]);
        // Even shapes sit at -1.6 and odd ones at -0.8, from x = -2.4 to 2.4. At 0.62 wide and 0.8
        // apart, neighbours have a gap of 0.18 between their columns.
        cell.transform().LocalPosition({-2.4f + 0.8f * static_cast<float>(i), i % 2 ? -0.8f : -1.6f, 0});
        cell.AddComponent<SpriteRenderer>()
            .Sprite(Resources::LoadPicture(std::string("Themes/default/") + SHAPES[i]))
            .Tint(PALETTE[i]).Size({0.62f, 0.62f}).SortingLayerName("Cells");
        auto& glow = GameObject::Create("glow", &cell);
        glow.AddComponent<Light2D>().LightColor(PALETTE[i].WithAlpha(0.55f)).OuterRadius(0.6f).SortingLayerName("Cells");
    }

    auto& line = GameObject::Create("line");
    line.AddComponent<LineRenderer>().Width(0.34f).CornerVertices(8).Tint({1, 1, 1, 1}).Material("glow").SortingLayerName("Lines");
    // Added after the LineRenderer, which the coroutine fetches and uses without a null check.
    line.AddComponent<GrowingLine>();

    auto& star = GameObject::Create("star");
    star.transform().LocalPosition({0, 1.8f, 0});
    star.AddComponent<SpriteRenderer>().Sprite(Resources::LoadPicture("Themes/default/E")).Tint({1, 0.87f, 0.25f}).Size({1.6f, 1.6f});
    auto& halo = GameObject::Create("halo", &star);
    halo.AddComponent<Light2D>().LightColor({1, 0.8f, 0.3f, 0.7f}).OuterRadius(1.6f);
    star.AddComponent<Animator>().AddClip(engine::Clips::PopIn(0.45f), "Pop");
}

void BuildCanvas() {
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.transform().HasRect(true);
    auto& safe = GameObject::Create("SafeArea", &canvas);
    safe.transform().Fill();
    safe.AddComponent<SafeAreaPanel>();

    auto& title = GameObject::Create("title", &safe);
    // The anchors stretch across the parent, so the width is the parent's less 120, which is 60
    // free on each side.
    title.transform().Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).AnchoredPosition({0, -120}).SizeDelta({-120, 260});
    title.AddComponent<Text>()
        .Content("<b>Hue<color=#FFB84D>shape</color></b>\n<size=60%>match the <color=#4DA6FF>colour</color> or the <color=#7CE08A>shape</color></size>")
        .FontSize(110).Alignment(TextAlign::Top).GlowPower(0.4f);

    auto& button = GameObject::Create("pressButton", &safe);
    button.transform().Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).AnchoredPosition({0, 180}).SizeDelta({560, 150});
    // The radius is half the height of 150, which makes the ends fully round.
    button.AddComponent<Image>().CornerRadius(75).Tint({0.24f, 0.86f, 0.57f, 1}).RaycastTarget(true);
    button.AddComponent<Button>();
    auto& label = GameObject::Create("label", &button);
    label.transform().Fill();
    Text& labelText = label.AddComponent<Text>().Content("Press me").FontSize(64).Bold(true).Tint({0.05f, 0.1f, 0.08f, 1});
    button.AddComponent<DemoButton>(labelText);

    auto& advert = GameObject::Create("advertButton", &safe);
    // The press button covers 180 to 330 above the bottom edge, so starting at 360 leaves a gap of
    // 30 between the two.
    advert.transform().Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).AnchoredPosition({0, 360}).SizeDelta({560, 120});
    advert.AddComponent<Image>().CornerRadius(60).Tint({0.25f, 0.3f, 0.4f, 1}).RaycastTarget(true);
    advert.AddComponent<Button>();
    auto& advertLabel = GameObject::Create("label", &advert);
    advertLabel.transform().Fill();
    Text& advertText = advertLabel.AddComponent<Text>().Content("Watch an advert").FontSize(50).Tint({1, 1, 1, 1});
    advert.AddComponent<DemoAdvertButton>(advertText);
}

}  // namespace

void BuildDemoScene() {
    BuildWorld();
    BuildCanvas();
}

}  // namespace app
