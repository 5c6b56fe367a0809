/*
 * Builds in code the object trees for the popups, overlays and floating texts that scenes share,
 * and registers their builders under template names. Each builder makes the objects first, gives
 * them their animation clips and then adds the behaviour that drives them. Clips and behaviours
 * meet through plain strings: clip names, child names and the event names fired at a clip's start
 * or end, so a renamed string has to change on both sides. AddCommonOverlays registers the
 * templates when they are not there yet and then places the two overlays.
 */
#include "app/templates/CommonTemplates.h"

#include <string>

#include "app/templates/UiKit.h"
#include "data/Colors.h"
#include "platform/Animation.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/engine/AnimationClips.h"
#include "services/ConfirmationPopup.h"
#include "services/FadeTransition.h"
#include "services/FloatingText.h"
#include "services/FloatingTextUI.h"
#include "services/LoadingScreen.h"

namespace app {

using platform::AnimationClip;
using platform::AnimCurve;
using platform::AnimProperty;
using platform::Easing;
using platform::GameObject;
using platform::Vec2;
namespace Clips = platform::engine::Clips;

namespace {

// Confirmation popup.
constexpr Vec2 POPUP_SIZE{860, 520};
constexpr float POPUP_PADDING = 70;
constexpr float POPUP_SPACING = 60;
// 860 - 2 * 70 = 720, the width inside the padding. The two buttons with their gap need 320 + 40 +
// 320 = 680, so they fit on one row.
constexpr float MESSAGE_WIDTH = POPUP_SIZE.x - 2 * POPUP_PADDING;
constexpr float MESSAGE_FONT_SIZE = 58;
constexpr float MESSAGE_MIN_FONT_SIZE = 34;
constexpr float MESSAGE_MIN_HEIGHT = 150;
constexpr float BUTTON_SPACING = 40;
constexpr Vec2 POPUP_BUTTON_SIZE{320, 140};
constexpr float POPUP_ENTER_TIME = 0.25f;
constexpr float POPUP_EXIT_TIME = 0.2f;

// Fade overlay: a screen change cross-fades from a still of the screen before it, quickly at first.
constexpr float FADE_IN_TIME = 0.25f;
// Alpha of the fade overlay's group over its black picture, so 0.6 leaves the screen beneath at
// 40% of its brightness.
constexpr float GRAY_ALPHA = 0.6f;
constexpr float GRAY_TIME = 0.2f;

// Loading screen: the screen it replaces, dimmed, under the spinner.
constexpr platform::Color LOADING_DIM{0, 0, 0, 0.45f};
constexpr Vec2 SPINNER_SIZE{220, 220};
constexpr float SPINNER_PERIOD = 1.2f;
constexpr float LOADING_FONT_SIZE = 64;
constexpr platform::Color SPINNER_TINT{0.55f, 0.9f, 0.78f, 1};

// Floating texts.
constexpr Vec2 FLOATING_TEXT_SIZE{420, 140};
constexpr float FLOATING_FONT_SIZE = 76;
constexpr float TIME_ADD_RISE = 50;  // it stays within the level screen's top strip
constexpr float TIME_ADD_TIME = 1.1f;
constexpr float PENALTY_RISE = 80;
constexpr float PENALTY_TIME = 0.9f;
constexpr float PENALTY_SHAKE = 14;
constexpr platform::Color PENALTY_RED{1, 0.33f, 0.38f, 1};

// A single stepped key at time 0 holds the value for as long as the clip runs. The empty path
// stands for the animated object itself until Clips::On aims the clip at a child.
AnimCurve Constant(AnimProperty property, float value) { return {"", property, {{0, value, Easing::Step}}}; }

// Colours the first text or picture of the animated object for the whole clip.
AnimationClip Tinted(platform::Color c) {
    // Alpha is left out on purpose of the colour curves: the floating text clips fade with an
    // Alpha curve of their own.
    AnimationClip clip;
    clip.curves = {Constant(AnimProperty::ColorR, c.r), Constant(AnimProperty::ColorG, c.g),
                   Constant(AnimProperty::ColorB, c.b)};
    return clip;
}

AnimationClip Curve(AnimProperty property, std::vector<platform::Keyframe> keys) {
    AnimationClip clip;
    clip.curves = {{"", property, std::move(keys)}};
    return clip;
}

// Enter pops in over 0.25 s while its fade takes 0.25 * 0.6 = 0.15 s, so the popup is opaque
// before it stops growing. The start event sits at time 0 and the other at the clip's end. Exit
// asks for DestroySelf only at its end, so the popup stays alive until it has faded.
void AddPopupClips(platform::Animator& animator) {
    AnimationClip enter = Clips::Together(Clips::PopIn(POPUP_ENTER_TIME), Clips::FadeIn(POPUP_ENTER_TIME * 0.6f));
    enter = Clips::WithEvent(Clips::WithEndEvent(enter, "OnAnimationComplete"), 0, "OnAnimationStarted");
    AnimationClip exit = Clips::Together(Clips::PopOut(POPUP_EXIT_TIME), Clips::FadeOut(POPUP_EXIT_TIME));
    animator.AddClip(enter, "Enter");
    animator.AddClip(Clips::WithEndEvent(exit, "DestroySelf"), "Exit");
}

// "+5s": pops up, rises and fades.
AnimationClip TimeAddClip() {
    AnimationClip clip = Clips::Together(Tinted(Colors::BUTTON_GREEN.WithAlpha(1)), Clips::PopIn(0.3f));
    clip = Clips::Together(clip, Curve(AnimProperty::PositionY, {{0, 0}, {TIME_ADD_TIME, TIME_ADD_RISE, Easing::EaseOut}}));
    // Holds full opacity until 1.1 * 0.55 = 0.605 s, then fades out by 1.1 s, the same moment the
    // rise ends.
    clip = Clips::Together(clip, Curve(AnimProperty::Alpha, {{0, 1}, {TIME_ADD_TIME * 0.55f, 1}, {TIME_ADD_TIME, 0}}));
    // The curves act on the child named "text", so the root keeps the place it was given while the
    // text moves. The end event removes the floating text.
    return Clips::WithEndEvent(Clips::On("text", clip), "DestroySelf");
}

// "-2s": lands large, shakes, then drifts up and fades.
AnimationClip PenaltyClip() {
    AnimationClip clip = Clips::Together(
        Tinted(PENALTY_RED), Curve(AnimProperty::Scale, {{0, 1.35f}, {0.2f, 1, Easing::EaseOut}}));
    // Swings 14 units left and right, then 14 * 0.6 = 8.4 each way, and is back at 0 after 0.25 s.
    clip = Clips::Together(clip, Curve(AnimProperty::PositionX, {{0, 0},
                                                                 {0.05f, -PENALTY_SHAKE},
                                                                 {0.1f, PENALTY_SHAKE},
                                                                 {0.15f, -PENALTY_SHAKE * 0.6f},
                                                                 {0.2f, PENALTY_SHAKE * 0.6f},
                                                                 {0.25f, 0}}));
    // Height stays at 0 until 0.25 s, when the shake is over, so the drift upwards starts from the
    // resting place.
    clip = Clips::Together(clip, Curve(AnimProperty::PositionY, {{0, 0}, {0.25f, 0}, {PENALTY_TIME, PENALTY_RISE}}));
    clip = Clips::Together(clip, Curve(AnimProperty::Alpha, {{0, 1}, {PENALTY_TIME * 0.5f, 1}, {PENALTY_TIME, 0}}));
    return Clips::WithEndEvent(Clips::On("text", clip), "DestroySelf");
}

// Both floating texts share this tree and these clips and differ in name and Behaviour alone. The
// child must be called "text", since the clips look for it by that name.
template <class Behaviour>
GameObject& BuildFloating(GameObject* parent, const std::string& name) {
    GameObject& root = ui::MakeRect(parent, name, FLOATING_TEXT_SIZE);
    GameObject& text = ui::MakeFullScreen(&root, "text");
    text.AddComponent<platform::Text>()
        .FontSize(FLOATING_FONT_SIZE)
        .Bold(true)
        .WordWrap(false)
        .GlowPower(0.35f)
        .GlowColor({0, 0, 0, 0.6f});
    root.AddComponent<platform::Animator>().AddClip(TimeAddClip(), "TimeAdd").AddClip(PenaltyClip(), "Penalty");
    root.AddComponent<Behaviour>();
    return root;
}

}  // namespace

ConfirmationPopupPieces BuildConfirmationPopupPieces(GameObject* parent) {
    GameObject& root = ui::MakePanel(parent, "ConfirmationPopup", POPUP_SIZE);
    // One group alpha lets the fade clips act on the panel, message and buttons together.
    root.AddComponent<platform::CanvasGroup>();
    auto& column = root.AddComponent<platform::VerticalLayoutGroup>();
    column.Pad = {POPUP_PADDING, POPUP_PADDING, POPUP_PADDING + 10, POPUP_PADDING};
    column.Spacing = POPUP_SPACING;
    column.Alignment = platform::ChildAlignment::UpperCenter;
    // The column sets its children's sizes, so the heights come from their layout elements rather
    // than from the rectangles given when they are made.
    column.ControlChildWidth = column.ControlChildHeight = true;
    column.ForceExpandWidth = true;
    column.ForceExpandHeight = false;
    column.FitToContent = true;

    GameObject& message = ui::MakeText(&root, "message", "", MESSAGE_FONT_SIZE);
    message.transform().SizeDelta({MESSAGE_WIDTH, MESSAGE_MIN_HEIGHT});
    // The text shrinks from 58 down to 34 to fit a long message.
    message.GetComponent<platform::Text>()
        ->AutoSize(true)
        .MaxFontSize(MESSAGE_FONT_SIZE)
        .MinFontSize(MESSAGE_MIN_FONT_SIZE);
    // Keeps room for the message even when it is short or, as here, still empty.
    message.AddComponent<platform::LayoutElement>().MinHeight = MESSAGE_MIN_HEIGHT;

    GameObject& buttons = ui::MakeRect(&root, "buttons", {MESSAGE_WIDTH, POPUP_BUTTON_SIZE.y});
    auto& row = buttons.AddComponent<platform::HorizontalLayoutGroup>();
    row.Spacing = BUTTON_SPACING;
    row.Alignment = platform::ChildAlignment::MiddleCenter;
    row.ControlChildWidth = row.ControlChildHeight = true;
    row.ForceExpandWidth = row.ForceExpandHeight = false;
    buttons.AddComponent<platform::LayoutElement>().PreferredHeight = POPUP_BUTTON_SIZE.y;
    GameObject& yes = ui::MakeButton(&buttons, "yesButton", "Yes", Colors::BUTTON_GREEN, POPUP_BUTTON_SIZE);
    GameObject& no = ui::MakeButton(&buttons, "noButton", "No", ui::BUTTON_NEUTRAL, POPUP_BUTTON_SIZE);

    AddPopupClips(root.AddComponent<platform::Animator>());
    ConfirmationPopupPieces pieces;
    pieces.root = &root;
    pieces.parts.message = message.GetComponent<platform::Text>();
    pieces.parts.yesButton = yes.GetComponent<platform::Button>();
    pieces.parts.yesButtonText = &ui::LabelOf(yes);
    pieces.parts.yesButtonContainer = yes.GetComponent<platform::Image>();
    pieces.parts.noButton = no.GetComponent<platform::Button>();
    pieces.parts.noButtonText = &ui::LabelOf(no);
    return pieces;
}

// Puts the standard behaviour on the shared pieces. A popup with its own behaviour starts from
// BuildConfirmationPopupPieces instead, so that two behaviours do not drive the same buttons.
GameObject& BuildConfirmationPopup(GameObject* parent) {
    const ConfirmationPopupPieces pieces = BuildConfirmationPopupPieces(parent);
    pieces.root->AddComponent<ConfirmationPopup>(pieces.parts);
    return *pieces.root;
}

GameObject& BuildFadeTransition(GameObject* parent) {
    GameObject& root = ui::MakeFullScreen(parent, "fadeTransition");
    // The overlay's picture is solid black, so the group rests at alpha 0 to leave the screen
    // visible until a clip runs.
    root.AddComponent<platform::CanvasGroup>().Alpha = 0;
    ui::MakeFullScreen(&root, "overlay").AddComponent<platform::Image>().Tint({0, 0, 0, 1});
    auto& animator = root.AddComponent<platform::Animator>();
    // Fading the screen in means fading this overlay out, so alpha runs from 1 to 0.
    AnimationClip fade = Curve(AnimProperty::Alpha, {{0, 1}, {FADE_IN_TIME, 0, Easing::EaseOut}});
    animator.AddClip(Clips::WithEndEvent(Clips::Named("FadeIn", fade), "OnFadedIn"), "FadeIn");
    // GrayOut and GrayIn share GRAY_ALPHA as their meeting point, so one can follow the other
    // without a jump in brightness.
    animator.AddClip(Clips::Named("GrayOut", Clips::Fade(0, GRAY_ALPHA, GRAY_TIME)), "GrayOut");
    animator.AddClip(Clips::Named("GrayIn", Clips::Fade(GRAY_ALPHA, 0, GRAY_TIME)), "GrayIn");
    root.AddComponent<FadeTransition>();
    return root;
}

GameObject& BuildLoadingScreen(GameObject* parent) {
    GameObject& root = ui::MakeDimmer(parent, "loadingScreen", ui::SCREEN_DARK);
    root.GetComponent<platform::Image>()->ShowsSnapshot(true);
    // Added before the spinner and the text, so it darkens the still picture behind them and not
    // the two themselves.
    ui::MakeFullScreen(&root, "dim").AddComponent<platform::Image>().Tint(LOADING_DIM);
    GameObject& spinner = ui::MakeRect(&root, "spinner", SPINNER_SIZE);
    spinner.transform().AnchoredPosition({0, 80});
    spinner.AddComponent<platform::Image>()
        .Sprite(platform::Resources::LoadPicture("Nodes/Node"))
        .Tint(SPINNER_TINT)
        .PreserveAspect(true);
    spinner.AddComponent<platform::Animator>().DefaultClip(Clips::SpinLoop(SPINNER_PERIOD));
    GameObject& text = ui::MakeText(&root, "loadingText", "Loading...", LOADING_FONT_SIZE, ui::TEXT_MUTED);
    // Half the spinner's height plus 40 gives -150. The spinner is centred at 80 and reaches down
    // to 80 - 110 = -30, which leaves the text clear below it.
    text.transform().AnchoredPosition({0, -SPINNER_SIZE.y / 2 - 40});
    root.AddComponent<LoadingScreen>();
    // Starts hidden, as a scene opens on its own screen; the behaviour is already attached for
    // whoever shows it.
    root.SetActive(false);
    return root;
}

GameObject& BuildFloatingText(GameObject* parent) { return BuildFloating<FloatingText>(parent, "FloatingText"); }

GameObject& BuildFloatingTextUI(GameObject* parent) { return BuildFloating<FloatingTextUI>(parent, "FloatingTextUI"); }

// The five names are registered together, so callers test for just one of them before deciding to
// call this.
void RegisterCommonTemplates() {
    using platform::Templates;
    Templates::Register("ConfirmationPopup", [](GameObject* parent) -> GameObject& { return BuildConfirmationPopup(parent); });
    Templates::Register("FadeTransition", BuildFadeTransition);
    Templates::Register("LoadingScreen", BuildLoadingScreen);
    Templates::Register("FloatingText", BuildFloatingText);
    Templates::Register("FloatingTextUI", BuildFloatingTextUI);
}

void AddCommonOverlays(GameObject& canvas) {
    if (!platform::Templates::Has("LoadingScreen")) RegisterCommonTemplates();
    // The fade overlay comes second so that it lies above the loading screen and can cover it too.
    // Call this after the scene's screens are on the canvas, or they would end up above both.
    platform::Templates::Instantiate("LoadingScreen", &canvas);
    platform::Templates::Instantiate("FadeTransition", &canvas);
}

}  // namespace app
