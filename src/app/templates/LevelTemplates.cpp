/*
 * Builds the level screen and the popups that open over it as object trees, and hands each
 * behaviour pointers to the objects it drives. Small helpers place, label and stack objects; the
 * section builders use them and return their behaviour, and BuildLevelScreen gathers the results
 * into the parts of the level's UI manager. The order of creation is also the drawing order, so
 * the play area comes first, then the dimmer, the menus, the shared overlays and the time-up
 * banner. Positions derive from the shared strip measures, so a change to a strip's height moves
 * its shade, and for the bottom bar the grid as well.
 */
#include "app/templates/LevelTemplates.h"

#include <string>
#include <vector>

#include "app/templates/CommonTemplates.h"
#include "app/templates/UiKit.h"
#include "core/vocabulary/Constants.h"
#include "data/Colors.h"
#include "levelscreen/ArcadeContinuePopup.h"
#include "levelscreen/DailyResultPopup.h"
#include "levelscreen/LevelAddHintIndicator.h"
#include "levelscreen/LevelBottomOverlay.h"
#include "levelscreen/LevelClearPopup.h"
#include "levelscreen/LevelGameOverMenu.h"
#include "levelscreen/LevelMenuConstants.h"
#include "levelscreen/LevelPauseMenu.h"
#include "levelscreen/LevelRevealOverlay.h"
#include "levelscreen/LevelTimeUpText.h"
#include "levelscreen/LevelTopOverlay.h"
#include "levelscreen/LevelUIManager.h"
#include "levelscreen/MarkingTutorialPopup.h"
#include "levelscreen/Medal.h"
#include "platform/Animation.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/engine/AnimationClips.h"
#include "services/S.h"
#include "services/VariableManager.h"

namespace app {

using platform::AnimationClip;
using platform::AnimProperty;
using platform::Color;
using platform::Easing;
using platform::GameObject;
using platform::Vec2;
namespace Clips = platform::engine::Clips;

namespace {

// ---- the look ----

constexpr Color PANEL_GLASS = ui::PANEL_DARK.WithAlpha(0.86f);
constexpr Color GOLD{1, 0.82f, 0.3f, 1};
constexpr Color BUTTON_BLUE{0.26f, 0.52f, 0.92f, 1};
constexpr Color TIME_GLOW{1, 0.3f, 0.3f, 0.9f};
// A deeper red than the Arcade colour, so the white count on it reads clearly.
constexpr Color BADGE_RED{0.8f, 0.18f, 0.27f, 1};

// Top overlay: one band under the top of the safe area. The time display is as tall as the band, so the
// grid layout, which keeps the time display's height free, never runs into the pause or score box.
constexpr float EDGE_MARGIN = 36;
// The top band runs from 20 to 20 + 200 = 220 units below the safe area's edge. The time display,
// score box and upper shade are placed from these two numbers.
constexpr float TOP_MARGIN = 20;
constexpr float TOP_BAND = 200;
constexpr Vec2 TIMER_SIZE{360, TOP_BAND};
constexpr Vec2 SCORE_BOX_SIZE{290, TOP_BAND};
constexpr float TIMER_FONT_SIZE = 124;
constexpr float SCORE_FONT_SIZE = 96;
// Far below half of the normal size, unlike the other texts here, so that a long score still fits
// on one line of the 290-unit box.
constexpr float SCORE_MIN_FONT_SIZE = 30;
constexpr float CAPTION_TITLE_FONT_SIZE = 64;
constexpr float CAPTION_LABEL_FONT_SIZE = 44;
constexpr Vec2 SMALL_ICON_BUTTON{150, 150};
// The free stretch of the strip between the pause button and the time display, on the narrowest
// screen (1080 units across): the "+5s" of time granted appears in it, a little below the strip's
// middle line, for it rises (by 50 units, the floating text's own clip).
constexpr float TOP_GAP_LEFT_OF_TIMER = 1080.f / 2 - EDGE_MARGIN - SMALL_ICON_BUTTON.x - TIMER_SIZE.x / 2;
// Half of the 50-unit rise: the text starts 25 below the band's middle line and ends 25 above it,
// so its path is centred on the band.
constexpr float TIME_ADD_LOWERING = 25;

// Bottom overlay: the bar's height is what the grid layout keeps free below the puzzle; the grid's
// lower edge sits half of the layout's 50-unit spare above it.
constexpr float BOTTOM_BAR = 240;
// Together with BOTTOM_BAR this puts the grid's lower edge at 240 + 25 = 265, which is also how
// far the bottom shade reaches inwards.
constexpr float GRID_GAP = 25;
constexpr Vec2 HINT_BUTTON_SIZE{190, 190};
// Side buttons are 150 wide, so each covers 255 to 405 units from the middle, while the hint
// button ends at 95. On a 1080-unit screen the bar's panel ends at 540 - 36 = 504.
constexpr float MARKING_BUTTON_X = 330;
constexpr Vec2 BADGE_SIZE{96, 96};
constexpr float BADGE_FONT_SIZE = 52;

// The strips sit on a shade of the screen's darkest tone that eases out just where the grid's free
// margin ends (GRID_GAP above and below it), so a grid gliding under a strip slips out of sight
// instead of showing through the boxes. It reaches well past the safe area's edge, under a notch.
constexpr Color SHADE = ui::SCREEN_DARK.WithAlpha(0.97f);
constexpr float SHADE_BEYOND_SAFE_AREA = 205;

// Menus.
constexpr float MENU_WIDTH = 880;
constexpr float MENU_PADDING = 64;
constexpr float MENU_SPACING = 22;
constexpr float MENU_Y = 130;  // above the middle, leaving room for the row of menu buttons
constexpr float ROW_HEIGHT = 96;
constexpr float ROW_FONT_SIZE = 60;
constexpr float TITLE_FONT_SIZE = 112;
constexpr float MUTED_FONT_SIZE = 50;
constexpr float MENU_BUTTON_HEIGHT = 150;
constexpr Vec2 CONSTANT_BUTTON_SIZE{170, 170};
// With 170-unit buttons the centres lie 290 apart. The captions are 260 wide, so neighbours keep
// 30 units between them.
constexpr float CONSTANTS_SPACING = 120;
constexpr float CONSTANTS_Y = 110;
constexpr float CAPTION_FONT_SIZE = 40;

// Popups.
constexpr float POPUP_WIDTH = 900;
constexpr float POPUP_ENTER_TIME = 0.3f;
constexpr float POPUP_EXIT_TIME = 0.2f;
constexpr Vec2 MEDAL_SIZE{210, 210};
// Two slots and the 40-unit gap take 700 of the 900 - 2 * 64 = 772 units inside the popup.
constexpr float MEDAL_SLOT_WIDTH = 330;
constexpr float MEDAL_POP_TIME = 0.45f;

// Time-up banner and the hint indicator.
constexpr float TIME_UP_Y = 560;
constexpr float TIME_UP_FONT_SIZE = 150;
constexpr float TIME_UP_POP_TIME = 0.45f;
constexpr float INDICATOR_RISE = 150;
constexpr float INDICATOR_TIME = 1.5f;

// ---- small builders ----

GameObject& Place(GameObject& o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    // Both anchors are the same point, so the size is absolute and does not stretch with the
    // parent. The position runs from that anchor to the pivot: the pause button, with anchor (0,
    // 1), pivot (0, 0.5) and position (36, -120), has its left edge 36 units in and its centre 120
    // below the top.
    o.transform().Anchors(anchor, anchor).Pivot(pivot).AnchoredPosition(position).SizeDelta(size);
    return o;
}

// Fixes an object's height inside a column. Minimum and preferred height are set alike, so the
// layout has no range in which to squeeze the row.
platform::LayoutElement& Element(GameObject& o, float height) {
    auto* element = o.GetComponent<platform::LayoutElement>();
    // An object may already carry a layout element, so an existing one is changed rather than
    // joined by a second.
    if (!element) element = &o.AddComponent<platform::LayoutElement>();
    element->PreferredHeight = height;
    element->MinHeight = height;
    return *element;
}

// The object must carry a text: the result of the lookup is dereferenced without a check.
platform::Text& TextOf(GameObject& o) { return *o.GetComponent<platform::Text>(); }

template <class T>
T* PartOf(GameObject& o) {
    // Unlike TextOf this passes a null pointer on when the component is missing, so a wrong object
    // shows up only where the part is used.
    return o.GetComponent<T>();
}

GameObject& Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                  Color colour = ui::TEXT_WHITE, bool bold = false) {
    GameObject& o = ui::MakeText(parent, name, text, size, colour);
    // The text may shrink to half its size before it overflows, so a 112-unit title goes down to
    // 56.
    TextOf(o).Bold(bold).AutoSize(true).MaxFontSize(size).MinFontSize(size / 2);
    return o;
}

// A panel whose children stack from the top and whose height follows them.
GameObject& Column(GameObject* parent, const std::string& name, float width, Color colour = PANEL_GLASS) {
    // The 400 is only a starting height, since FitToContent makes the panel follow its children.
    GameObject& panel = ui::MakePanel(parent, name, {width, 400}, colour);
    auto& column = panel.AddComponent<platform::VerticalLayoutGroup>();
    column.Pad = {MENU_PADDING, MENU_PADDING, MENU_PADDING, MENU_PADDING};
    column.Spacing = MENU_SPACING;
    column.Alignment = platform::ChildAlignment::UpperCenter;
    // The column sets its children's heights, so a child needs a layout element for the height it
    // should have; that is why the builders call Element on each row they add.
    column.ControlChildWidth = column.ControlChildHeight = true;
    column.ForceExpandWidth = true;
    column.ForceExpandHeight = false;
    column.FitToContent = true;
    return panel;
}

struct ValueTexts {
    platform::Text* header = nullptr;
    platform::Text* value = nullptr;
};

// A heading on the left and its value on the right, both across the whole row.
ValueTexts ValueRow(GameObject* parent, const std::string& name, const std::string& header,
                    const std::string& value) {
    // The header and value arguments become object names, not words on screen. Both texts start
    // empty: the daily popup writes its headings itself, while the pause menu hands the texts to
    // its behaviour.
    GameObject& row = ui::MakeRect(parent, name, {MENU_WIDTH - 2 * MENU_PADDING, ROW_HEIGHT});
    Element(row, ROW_HEIGHT);
    GameObject& head = Label(&row, header, "", ROW_FONT_SIZE, ui::TEXT_MUTED);
    head.transform().Fill();
    // Both texts fill the same rectangle and are kept apart by alignment alone, so a long heading
    // with a long value can meet in the middle.
    TextOf(head).Alignment(platform::TextAlign::Left).WordWrap(false);
    GameObject& shown = Label(&row, value, "", ROW_FONT_SIZE, ui::TEXT_WHITE, true);
    shown.transform().Fill();
    TextOf(shown).Alignment(platform::TextAlign::Right).WordWrap(false);
    return {&TextOf(head), &TextOf(shown)};
}

// A picture inside a labelled button, on the left, with the label moved clear of it.
GameObject& ButtonIcon(GameObject& button, const std::string& name, const std::string& picture, float size) {
    GameObject& icon = Place(ui::MakeRect(&button, name, {size, size}), {0, 0.5f}, {0, 0.5f}, {30, 0}, {size, size});
    auto& image = icon.AddComponent<platform::Image>();
    image.Sprite(platform::Resources::LoadPicture(picture)).PreserveAspect(true);
    platform::Text& label = ui::LabelOf(button);
    // The icon starts 30 units in, so with a size of 75 it ends at 105 and the label begins at 75
    // + 44 = 119, leaving 14 units between them. This replaces the label's earlier margins.
    label.Margins(size + 44, 0, 24, 0);
    // The icon reads with its label, so it takes the label's colour.
    image.Tint(label.Tint());
    return icon;
}

GameObject& LabelledButton(GameObject* parent, const std::string& name, const std::string& label, Color colour,
                           const std::string& picture, float height = MENU_BUTTON_HEIGHT) {
    GameObject& button = ui::MakeButton(parent, name, label, colour, {MENU_WIDTH - 2 * MENU_PADDING, height});
    // The icon is half the button's height, 75 units on a standard 150-unit button.
    ButtonIcon(button, name + "Icon", picture, height * 0.5f);
    return button;
}

// A caption under a round button; a child of the button, so it goes when the button is hidden.
void Caption(GameObject& button, const std::string& text) {
    GameObject& caption = Label(&button, button.Name() + "Caption", text, CAPTION_FONT_SIZE, ui::TEXT_MUTED);
    // Hangs from the button's lower edge, 8 units below it, and takes no room in the row's layout.
    Place(caption, {0.5f, 0}, {0.5f, 1}, {0, -8}, {260, 56});
}

AnimationClip Curve(AnimProperty property, std::vector<platform::Keyframe> keys) {
    AnimationClip clip;
    // The empty path aims the curve at the object that carries the animator. Callers attach the
    // animator to the very object that should move or fade.
    clip.curves = {{"", property, std::move(keys)}};
    return clip;
}

// Enter ends in OnAnimationComplete (the medals and pins wait for it); Exit ends in DestroySelf.
void AddPopupClips(platform::Animator& animator) {
    // The fade ends at 0.3 * 0.6 = 0.18 s, before the pop does, so the popup is fully opaque while
    // it settles.
    AnimationClip enter = Clips::Together(Clips::PopIn(POPUP_ENTER_TIME), Clips::FadeIn(POPUP_ENTER_TIME * 0.6f));
    enter = Clips::WithEvent(Clips::WithEndEvent(enter, "OnAnimationComplete"), 0, "OnAnimationStarted");
    AnimationClip exit = Clips::Together(Clips::PopOut(POPUP_EXIT_TIME), Clips::FadeOut(POPUP_EXIT_TIME));
    animator.AddClip(enter, "Enter");
    animator.AddClip(Clips::WithEndEvent(exit, "DestroySelf"), "Exit");
}

// ---- level screen: top overlay ----

// Across the whole width, from `reach` inside the safe area's edge to well past it; the picture is
// opaque at the screen's edge and eases out towards the grid.
void Shade(GameObject& overlay, const std::string& name, bool top, float reach) {
    GameObject& shade = ui::MakeRect(&overlay, name, {0, 0});
    const float edge = top ? 1.f : 0.f, outwards = top ? 1.f : -1.f;
    shade.transform().Anchors({0, edge}, {1, edge}).Pivot({0.5f, 0.5f});
    // For the top strip reach is 20 + 200 + 25 = 245, so the height is 205 + 245 = 450 and the
    // centre lies (205 - 245) / 2 = -20 from the edge: the picture spans 245 units inside to 205
    // outside. At the bottom a reach of 265 gives a height of 470 and a centre 30 above the edge.
    shade.transform().AnchoredPosition({0, outwards * (SHADE_BEYOND_SAFE_AREA - reach) / 2});
    // The same picture serves both strips; a half turn at the bottom keeps its opaque side towards
    // the screen's edge.
    shade.transform().SizeDelta({0, SHADE_BEYOND_SAFE_AREA + reach}).LocalRotation(top ? 0.f : 180.f);
    shade.AddComponent<platform::Image>().Sprite(platform::Resources::LoadPicture("UI/shade")).Tint(SHADE);
}

// The time display's box travels beside the behaviour because it is a part of the UI manager, not
// of the top overlay.
struct TopOverlay {
    LevelTopOverlay* overlay = nullptr;
    GameObject* timerBox = nullptr;
};

TopOverlay BuildTopOverlay(GameObject& safe) {
    GameObject& overlay = ui::MakeFullScreen(&safe, "topOverlay");
    // The shade is the overlay's first child, so the buttons and boxes that follow are drawn over
    // it.
    Shade(overlay, "topShade", true, TOP_MARGIN + TOP_BAND + GRID_GAP);

    GameObject& pause = ui::MakeIconButton(&overlay, "pauseButton", "UI/pause", ui::BUTTON_NEUTRAL, SMALL_ICON_BUTTON);
    Place(pause, {0, 1}, {0, 0.5f}, {EDGE_MARGIN, -TOP_MARGIN - TOP_BAND / 2}, SMALL_ICON_BUTTON);

    GameObject& box = ui::MakePanel(&overlay, "timerBox", TIMER_SIZE, PANEL_GLASS);
    Place(box, {0.5f, 1}, {0.5f, 1}, {0, -TOP_MARGIN}, TIMER_SIZE);
    // Zen has no clock: its count of solved puzzles takes the time display's place, under a label.
    GameObject& solved = ui::MakePanel(&overlay, "solvedBox", TIMER_SIZE, PANEL_GLASS);
    // Takes exactly the time display's rectangle. It starts hidden, so only one of the two boxes
    // shows at first.
    Place(solved, {0.5f, 1}, {0.5f, 1}, {0, -TOP_MARGIN}, TIMER_SIZE);
    GameObject& solvedLabel = Label(&solved, "solvedLabel", "Solved", CAPTION_LABEL_FONT_SIZE, ui::TEXT_MUTED);
    Place(solvedLabel, {0.5f, 1}, {0.5f, 1}, {0, -18}, {TIMER_SIZE.x - 40, 60});
    solved.SetActive(false);

    // Anchored by its lower edge, so a floating text placed under the time display starts below the box.
    GameObject& timer = ui::MakeText(&overlay, "timer", "00:00", TIMER_FONT_SIZE);
    // With its pivot on the lower edge at -220 and a height of 200, the text covers -20 to -220,
    // just like the box. It is a sibling of both boxes and comes after them, so it is drawn over
    // whichever one is showing and stays when one of them is hidden.
    Place(timer, {0.5f, 1}, {0.5f, 0}, {0, -TOP_MARGIN - TOP_BAND}, TIMER_SIZE);
    TextOf(timer).Bold(true).WordWrap(false).AutoSize(true).MaxFontSize(TIMER_FONT_SIZE).MinFontSize(TIMER_FONT_SIZE / 2)
        .Margins(20, 0, 20, 0).GlowColor(TIME_GLOW);

    // On the narrowest screen the gap is 540 - 36 - 150 - 180 = 174 wide, so its middle lies 180 +
    // 87 = 267 left of the centre. That is 273 from the screen's left edge, halfway between the
    // pause button's end at 186 and the time display's start at 360.
    const float besideTimer = -(TIMER_SIZE.x / 2 + TOP_GAP_LEFT_OF_TIMER / 2);
    // An empty marker of no size; the position alone matters. Its height is -20 - 100 - 25 = -145,
    // measured from the top of the safe area.
    GameObject& timeAddPoint = Place(ui::MakeRect(&overlay, "timeAddPoint", {0, 0}), {0.5f, 1}, {0.5f, 0.5f},
                                     {besideTimer, -TOP_MARGIN - TOP_BAND / 2 - TIME_ADD_LOWERING}, {0, 0});

    GameObject& scoreBox = ui::MakePanel(&overlay, "scoreBox", SCORE_BOX_SIZE, PANEL_GLASS);
    Place(scoreBox, {1, 1}, {1, 1}, {-EDGE_MARGIN, -TOP_MARGIN}, SCORE_BOX_SIZE);
    GameObject& score = ui::MakeFullScreen(&scoreBox, "scoreDisplay");
    score.AddComponent<platform::Text>()
        .Content("0")
        .FontSize(SCORE_FONT_SIZE)
        .Bold(true)
        .AutoSize(true)
        .MaxFontSize(SCORE_FONT_SIZE)
        .MinFontSize(SCORE_MIN_FONT_SIZE)
        .WordWrap(false);

    // A caption's two lines, each sized on its own: a title, and a smaller label beneath it.
    GameObject& title = ui::MakeFullScreen(&scoreBox, "captionTitle");
    // Title and detail both fill the score box, and the margins from LevelTopOverlay give each its
    // own part of the height. The behaviour's class owns those margins, so change them there.
    title.AddComponent<platform::Text>().FontSize(CAPTION_TITLE_FONT_SIZE).Bold(true).AutoSize(true)
        .MaxFontSize(CAPTION_TITLE_FONT_SIZE).MinFontSize(CAPTION_TITLE_FONT_SIZE / 2).WordWrap(false)
        .Margins(LevelTopOverlay::CAPTION_MARGIN, LevelTopOverlay::TITLE_TOP, LevelTopOverlay::CAPTION_MARGIN,
                 LevelTopOverlay::TITLE_BOTTOM);
    GameObject& detail = ui::MakeFullScreen(&scoreBox, "captionDetail");
    detail.AddComponent<platform::Text>().FontSize(CAPTION_LABEL_FONT_SIZE).Tint(ui::TEXT_MUTED).AutoSize(true)
        .MaxFontSize(CAPTION_LABEL_FONT_SIZE).MinFontSize(CAPTION_LABEL_FONT_SIZE * 0.7f).WordWrap(false)
        .Margins(LevelTopOverlay::CAPTION_MARGIN, LevelTopOverlay::DETAIL_TOP, LevelTopOverlay::CAPTION_MARGIN,
                 LevelTopOverlay::DETAIL_BOTTOM);
    // The caption lies over the score in the same box, so both of its lines start hidden while the
    // score shows.
    title.SetActive(false);
    detail.SetActive(false);

    LevelTopOverlay::Parts parts;
    parts.timer = &TextOf(timer);
    parts.scoreDisplay = &TextOf(score);
    parts.pauseButton = PartOf<platform::Button>(pause);
    parts.captionTitle = &TextOf(title);
    parts.captionDetail = &TextOf(detail);
    parts.solvedBox = &solved;
    parts.timeAddPoint = &timeAddPoint;
    // The behaviour is added last, once the parts it receives exist and are filled in.
    return {&overlay.AddComponent<LevelTopOverlay>(parts), &box};
}

// ---- level screen: bottom overlay ----

struct BottomOverlay {
    LevelBottomOverlay* overlay = nullptr;
    GameObject* bar = nullptr;
};

BottomOverlay BuildBottomOverlay(GameObject& safe) {
    GameObject& overlay = ui::MakeFullScreen(&safe, "bottomOverlay");
    Shade(overlay, "bottomShade", false, BOTTOM_BAR + GRID_GAP);
    GameObject& bar = ui::MakeRect(&overlay, "bottomOverlayObject", {0, BOTTOM_BAR});
    // Anchored to both lower corners, so the bar takes its width from the overlay and a width of 0
    // means no extra beyond that. Only the height is fixed.
    bar.transform().Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).AnchoredPosition({0, 0}).SizeDelta({0, BOTTOM_BAR});
    GameObject& back = ui::MakePanel(&bar, "barPanel", {0, 0}, PANEL_GLASS);
    back.transform().Anchors({0, 0}, {1, 1}).Fill(EDGE_MARGIN, 20, EDGE_MARGIN, 0);

    GameObject& toggle = ui::MakeIconButton(&bar, "toggleMarkingButton", "UI/marker_off", ui::BUTTON_NEUTRAL, SMALL_ICON_BUTTON);
    // The 10-unit lift, shared by the bar's three buttons, is half of the panel's 20-unit vertical
    // inset.
    Place(toggle, {0.5f, 0.5f}, {0.5f, 0.5f}, {-MARKING_BUTTON_X, 10}, SMALL_ICON_BUTTON);

    GameObject& hints = ui::MakeIconButton(&bar, "hintsButton", "UI/hint", Colors::BUTTON_GREEN.WithAlpha(1), HINT_BUTTON_SIZE);
    Place(hints, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, HINT_BUTTON_SIZE);
    GameObject& hintsIcon = ui::IconOf(hints);
    hintsIcon.Name("hintButtonImage");
    // Centred 22 units inside the button's upper right corner. With 48 units to each side the
    // badge sticks out 26 beyond the button's edges, so it covers little of the icon.
    GameObject& badge = Place(ui::MakeRect(&hints, "hintCountBadge", BADGE_SIZE), {1, 1}, {0.5f, 0.5f}, {-22, -22}, BADGE_SIZE);
    badge.AddComponent<platform::Image>().Sprite(platform::Resources::LoadPicture("UI/button_round")).Tint(BADGE_RED);
    GameObject& count = ui::MakeFullScreen(&badge, "hintCount");
    count.AddComponent<platform::Text>()
        .Content("0")
        .FontSize(BADGE_FONT_SIZE)
        .Bold(true)
        .AutoSize(true)
        .MaxFontSize(BADGE_FONT_SIZE)
        .MinFontSize(BADGE_FONT_SIZE / 2)
        .WordWrap(false)
        .Margins(8, 4, 8, 4);

    GameObject& clear = ui::MakeIconButton(&bar, "clearMarkingButton", "UI/marker_clear", ui::BUTTON_NEUTRAL, SMALL_ICON_BUTTON);
    Place(clear, {0.5f, 0.5f}, {0.5f, 0.5f}, {MARKING_BUTTON_X, 10}, SMALL_ICON_BUTTON);

    LevelBottomOverlay::Parts parts;
    parts.hintsButton = PartOf<platform::Button>(hints);
    parts.hintButtonImage = PartOf<platform::Image>(hintsIcon);
    parts.hintCount = &TextOf(count);
    parts.toggleMarkingButton = PartOf<platform::Button>(toggle);
    parts.clearMarkingButton = PartOf<platform::Button>(clear);
    LevelBottomOverlay& behaviour = overlay.AddComponent<LevelBottomOverlay>(parts);
    // The toggle was built with the "UI/marker_off" picture, which is handed over again here with
    // two others, so the behaviour has the pictures at hand and need not know their paths.
    behaviour.Pictures(platform::Resources::LoadPicture("UI/marker"), platform::Resources::LoadPicture("UI/marker_off"),
                       platform::Resources::LoadPicture("UI/skip"));
    return {&behaviour, &bar};
}

// ---- level screen: the "+1" of a bought hint ----

LevelAddHintIndicator& BuildAddHintIndicator(GameObject& safe) {
    // The resting place is 240 + 40 = 280 units up, just above the bottom bar. The pop clip starts
    // from the same value, so changing it here moves both.
    const Vec2 rest{0, BOTTOM_BAR + 40};
    GameObject& indicator = Place(ui::MakeRect(&safe, "addHintIndicator", {300, 130}), {0.5f, 0}, {0.5f, 0}, rest, {300, 130});
    GameObject& icon = Place(ui::MakeRect(&indicator, "iconAnimator", {110, 110}), {0, 0.5f}, {0, 0.5f}, {20, 0}, {110, 110});
    icon.AddComponent<platform::Image>().Sprite(platform::Resources::LoadPicture("UI/hint")).Tint(Colors::HINT_YELLOW).PreserveAspect(true);
    GameObject& text = Label(&indicator, "textAnimator", "+1", 96, Colors::HINT_YELLOW, true);
    Place(text, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {160, 120});
    TextOf(text).GlowPower(0.4f).GlowColor({0, 0, 0, 0.7f});

    // Appears in 0.2 s, holds until 1.5 * 0.7 = 1.05 s and is gone at 1.5 s, when the rise of the
    // whole indicator ends.
    AnimationClip fade = Curve(AnimProperty::Alpha, {{0, 0}, {0.2f, 1}, {INDICATOR_TIME * 0.7f, 1}, {INDICATOR_TIME, 0}});
    LevelAddHintIndicator::Parts parts;
    parts.iconAnimator = &icon.AddComponent<platform::Animator>().AddClip(fade, LevelAddHintIndicator::FADE_IN_OUT);
    parts.textAnimator = &text.AddComponent<platform::Animator>().AddClip(fade, LevelAddHintIndicator::FADE_IN_OUT);
    // The keys are positions from the anchor, not offsets, so they run from 280 to 280 + 150 =
    // 430. Starting them at 0 would make the indicator jump down onto the bar.
    AnimationClip pop = Clips::Together(Clips::PopIn(0.3f),
                                        Curve(AnimProperty::PositionY, {{0, rest.y}, {INDICATOR_TIME, rest.y + INDICATOR_RISE, Easing::EaseOut}}));
    // The icon and the text have animators of their own, so the parent's clip fires an event at
    // time 0 to set their fades going together with the rise.
    pop = Clips::WithEvent(pop, 0, "AnimateChildren");
    // The indicator is switched off and not destroyed, so the pointer held by the UI manager stays
    // good for the next bought hint.
    pop = Clips::WithEndEvent(pop, "DisableSelf");
    parts.animator = &indicator.AddComponent<platform::Animator>().AddClip(pop, LevelAddHintIndicator::POP_UP);
    LevelAddHintIndicator& behaviour = indicator.AddComponent<LevelAddHintIndicator>(parts);
    indicator.SetActive(false);
    return behaviour;
}

// ---- level screen: menus ----

LevelPauseMenu& BuildPauseMenu(GameObject& safe) {
    GameObject& menu = Column(&safe, "pauseMenu", MENU_WIDTH);
    menu.transform().AnchoredPosition({0, MENU_Y});
    LevelPauseMenu::Parts parts;
    // The title's text never changes, so it is not kept among the parts; only its height is set.
    Element(Label(&menu, "pausedTitle", "Paused", MUTED_FONT_SIZE, ui::TEXT_MUTED), 64);
    GameObject& modeName = Label(&menu, "gameModeText", "", TITLE_FONT_SIZE, ui::TEXT_WHITE, true);
    Element(modeName, 140);
    parts.gameModeText = &TextOf(modeName);
    // The column stacks its children in the order they are made, so these three calls also fix the
    // order of the rows on screen.
    const ValueTexts score = ValueRow(&menu, "scoreRow", "scoreHeader", "scoreText");
    const ValueTexts time = ValueRow(&menu, "timeRow", "timeHeader", "timeRemainingText");
    const ValueTexts best = ValueRow(&menu, "highscoreRow", "highscoreHeader", "highscoreText");
    parts.scoreHeader = score.header;
    parts.scoreText = score.value;
    parts.timeHeader = time.header;
    parts.timeRemainingText = time.value;
    parts.highscoreHeader = best.header;
    parts.highscoreText = best.value;
    // An empty row that sets the button apart from the values. The column adds its 22-unit spacing
    // on both sides, so the break comes to 22 + 10 + 22 = 54 units.
    Element(ui::MakeRect(&menu, "gap", {10, 10}), 10);
    GameObject& resume = LabelledButton(&menu, "resumeButton", "Resume", Colors::BUTTON_GREEN.WithAlpha(1), "UI/play");
    Element(resume, MENU_BUTTON_HEIGHT);
    parts.resumeButton = PartOf<platform::Button>(resume);
    menu.SetActive(false);
    return menu.AddComponent<LevelPauseMenu>(parts);
}

LevelGameOverMenu& BuildGameOverMenu(GameObject& safe) {
    GameObject& menu = Column(&safe, "gameOverMenu", MENU_WIDTH);
    menu.transform().AnchoredPosition({0, MENU_Y});
    Element(Label(&menu, "gameOverTitle", "Game Over", TITLE_FONT_SIZE, Colors::ARCADE, true), 140);
    Element(Label(&menu, "scoreLabel", "Score", MUTED_FONT_SIZE, ui::TEXT_MUTED), 64);
    GameObject& score = Label(&menu, "currentScore", "0", 180, ui::TEXT_WHITE, true);
    TextOf(score).GlowPower(0.3f).GlowColor(Colors::ARCADE.WithAlpha(0.8f));
    Element(score, 200);
    GameObject& bestLabel = Label(&menu, "highScoreText", "Highscore:", ROW_FONT_SIZE, GOLD);
    Element(bestLabel, 80);
    GameObject& best = Label(&menu, "highScore", "0", 84, GOLD, true);
    Element(best, 100);
    Element(ui::MakeRect(&menu, "gap", {10, 10}), 10);
    GameObject& reveal = LabelledButton(&menu, "revealSolutionButton", "Show Solution", BUTTON_BLUE, "UI/reveal");
    Element(reveal, MENU_BUTTON_HEIGHT);
    // The advert icon sits at the button's right end, clear of its label.
    GameObject& ads = Place(ui::MakeRect(&reveal, "revealButtonAdsIcon", {84, 84}), {1, 0.5f}, {1, 0.5f}, {-30, 0}, {84, 84});
    ads.AddComponent<platform::Image>().Sprite(platform::Resources::LoadPicture("UI/advert")).PreserveAspect(true);
    // Replaces the margins that ButtonIcon set. The advert icon covers 30 to 114 units from the
    // right end, so a right margin of 130 keeps the label 16 units clear of it.
    ui::LabelOf(reveal).Margins(120, 0, 130, 0);
    GameObject& carryOn = LabelledButton(&menu, "continueButton", "Continue", Colors::BUTTON_GREEN.WithAlpha(1), "UI/play");
    Element(carryOn, MENU_BUTTON_HEIGHT);
    carryOn.SetActive(false);  // nothing offers it yet
    menu.SetActive(false);
    LevelGameOverMenu::Parts parts;
    parts.revealSolutionButton = PartOf<platform::Button>(reveal);
    parts.continueButton = PartOf<platform::Button>(carryOn);
    parts.revealButtonAdsIcon = &ads;
    parts.currentScore = &TextOf(score);
    parts.highScore = &TextOf(best);
    parts.highScoreText = &TextOf(bestLabel);
    return menu.AddComponent<LevelGameOverMenu>(parts);
}

LevelMenuConstants& BuildMenuConstants(GameObject& safe) {
    GameObject& row = ui::MakeRect(&safe, "menuConstants", {1000, CONSTANT_BUTTON_SIZE.y});
    // The row's lower edge is 110 units up. A caption needs 8 + 56 = 64 below its button, which
    // leaves 46 units to the edge of the safe area.
    Place(row, {0.5f, 0}, {0.5f, 0}, {0, CONSTANTS_Y}, {1000, CONSTANT_BUTTON_SIZE.y});
    auto& layout = row.AddComponent<platform::HorizontalLayoutGroup>();
    layout.Spacing = CONSTANTS_SPACING;
    layout.Alignment = platform::ChildAlignment::MiddleCenter;
    // The buttons keep the sizes they were made with and the row only spaces them. Three buttons
    // and two gaps take 3 * 170 + 2 * 120 = 750 of its 1000 units.
    layout.ControlChildWidth = layout.ControlChildHeight = false;
    layout.ForceExpandWidth = layout.ForceExpandHeight = false;
    GameObject& quit = ui::MakeIconButton(&row, "quitButton", "UI/home", ui::BUTTON_NEUTRAL, CONSTANT_BUTTON_SIZE);
    Caption(quit, "Menu");
    GameObject& restart = ui::MakeIconButton(&row, "restartButton", "UI/restart", BUTTON_BLUE, CONSTANT_BUTTON_SIZE);
    Caption(restart, "Restart");
    GameObject& addHint =
        ui::MakeIconButton(&row, "addHintButton", "UI/hint", Colors::BUTTON_GREEN.WithAlpha(1), CONSTANT_BUTTON_SIZE);
    Caption(addHint, "+1 Hint");
    row.SetActive(false);
    // The parts are given in order without names, so they must follow the order of the fields:
    // quit, restart, add hint. The three pointers have one type, and a swap would still compile.
    return row.AddComponent<LevelMenuConstants>(LevelMenuConstants::Parts{
        PartOf<platform::Button>(quit), PartOf<platform::Button>(restart), PartOf<platform::Button>(addHint)});
}

LevelRevealOverlay& BuildRevealOverlay(GameObject& safe) {
    GameObject& overlay = ui::MakeFullScreen(&safe, "revealOverlay");
    GameObject& title = ui::MakePanel(&overlay, "revealTitle", {560, 140}, PANEL_GLASS);
    // The top edge at 50 and the height of 140 put the title's centre 50 + 70 = 120 units down,
    // the middle line of the top band.
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -TOP_MARGIN - 30}, {560, 140});
    Label(&title, "revealTitleText", "Solution", 80, ui::TEXT_WHITE, true).transform().Fill();

    GameObject& bar = ui::MakeRect(&overlay, "revealBar", {0, BOTTOM_BAR});
    // The same place and height as the bar of the bottom overlay, so the two rows of buttons line
    // up when one stands in for the other.
    bar.transform().Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).AnchoredPosition({0, 0}).SizeDelta({0, BOTTOM_BAR});
    GameObject& panel = ui::MakePanel(&bar, "revealBarPanel", {0, 0}, PANEL_GLASS);
    panel.transform().Anchors({0, 0}, {1, 1}).Fill(EDGE_MARGIN, 20, EDGE_MARGIN, 0);
    const Vec2 size{400, 140};
    GameObject& back = ui::MakeButton(&bar, "backButton", "Back", ui::BUTTON_NEUTRAL, size);
    // The buttons are 400 wide and centred 225 units to each side, so they cover 25 to 425 and
    // leave a 50-unit gap in the middle.
    Place(back, {0.5f, 0.5f}, {0.5f, 0.5f}, {-225, 10}, size);
    ButtonIcon(back, "backButtonIcon", "UI/back", 70);
    GameObject& reveal = ui::MakeButton(&bar, "revealButton", "Reveal", Colors::BUTTON_GREEN.WithAlpha(1), size);
    Place(reveal, {0.5f, 0.5f}, {0.5f, 0.5f}, {225, 10}, size);
    ButtonIcon(reveal, "revealButtonIcon", "UI/reveal", 70);
    overlay.SetActive(false);
    // Back comes first and reveal second, in the order of the fields; as both are buttons, the
    // compiler would not notice them swapped.
    return overlay.AddComponent<LevelRevealOverlay>(
        LevelRevealOverlay::Parts{PartOf<platform::Button>(back), PartOf<platform::Button>(reveal)});
}

LevelTimeUpText& BuildTimeUpText(GameObject& canvas) {
    GameObject& banner = Place(ui::MakeRect(&canvas, "timeUpText", {1000, 260}), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, TIME_UP_Y}, {1000, 260});
    GameObject& text = ui::MakeFullScreen(&banner, "text");
    text.AddComponent<platform::Text>()
        .Content("Time's Up!")
        .FontSize(TIME_UP_FONT_SIZE)
        .Bold(true)
        .WordWrap(false)
        .AutoSize(true)
        .MaxFontSize(TIME_UP_FONT_SIZE)
        .MinFontSize(TIME_UP_FONT_SIZE / 2)
        .Tint(Colors::ARCADE)
        .GlowPower(0.6f)
        .GlowColor({1, 1, 1, 0.5f});
    // The clip filed under POP_OUT makes the banner grow in. It fades in over the first half,
    // 0.225 s of 0.45 s, and has no closing part.
    auto& animator = banner.AddComponent<platform::Animator>().AddClip(
        Clips::Together(Clips::PopIn(TIME_UP_POP_TIME), Clips::FadeIn(TIME_UP_POP_TIME * 0.5f)), LevelTimeUpText::POP_OUT);
    return banner.AddComponent<LevelTimeUpText>(LevelTimeUpText::Parts{&animator, &TextOf(text)});
}

// A safe area that is also the screen's column: the puzzle and the overlays around it share one
// column in a landscape window.
GameObject& SafeArea(GameObject& canvas, const std::string& name) {
    GameObject& safe = ui::MakeFullScreen(&canvas, name);
    // Keeps the content inside the usable part of the screen, while the column component beside it
    // limits how wide it gets.
    safe.AddComponent<platform::SafeAreaPanel>();
    safe.AddComponent<platform::ScreenColumn>().MaxAspect = ui::SCREEN_COLUMN_ASPECT;
    return safe;
}

// ---- popups ----

struct MedalPieces {
    Medal* medal = nullptr;
    GameObject* message = nullptr;
};

MedalPieces MedalSlot(GameObject& row, const std::string& slot, const std::string& medal, const std::string& picture,
                      const std::string& message, const std::string& text) {
    // The slot is 300 high: the medal takes 210 from the top and the words 70 from the bottom,
    // which leaves 20 between them.
    GameObject& holder = ui::MakeRect(&row, slot, {MEDAL_SLOT_WIDTH, 300});
    // The empty medal stays in view beneath the won one. Both have the same place and size, so the
    // won medal lands exactly on it.
    GameObject& empty = Place(ui::MakeRect(&holder, slot + "Empty", MEDAL_SIZE), {0.5f, 1}, {0.5f, 1}, {0, 0}, MEDAL_SIZE);
    empty.AddComponent<platform::Image>().Sprite(platform::Resources::LoadPicture("UI/medal_empty")).PreserveAspect(true);
    GameObject& shown = Place(ui::MakeRect(&holder, medal, MEDAL_SIZE), {0.5f, 1}, {0.5f, 1}, {0, 0}, MEDAL_SIZE);
    shown.AddComponent<platform::Image>().Sprite(platform::Resources::LoadPicture(picture)).PreserveAspect(true);
    // Grows from nothing to 1.3 times its size at 0.45 * 0.6 = 0.27 s, then settles to 1 at 0.45
    // s.
    AnimationClip pop = Curve(AnimProperty::Scale, {{0, 0}, {MEDAL_POP_TIME * 0.6f, 1.3f, Easing::EaseOut}, {MEDAL_POP_TIME, 1, Easing::EaseInOut}});
    pop = Clips::WithEvent(Clips::WithEndEvent(pop, "OnAnimationComplete"), 0, "OnAnimationStarted");
    shown.AddComponent<platform::Animator>().DefaultClip(pop);
    // Matches the clip's first key, so the medal does not flash up at full size before the clip
    // takes hold. It also starts inactive, until the popup awards it.
    shown.transform().LocalScale({0, 0});
    Medal& behaviour = shown.AddComponent<Medal>();
    shown.SetActive(false);
    GameObject& label = Label(&holder, message, text, 50, GOLD, true);
    Place(label, {0.5f, 0}, {0.5f, 0}, {0, 0}, {MEDAL_SLOT_WIDTH, 70});
    return {&behaviour, &label};
}

}  // namespace

GameObject& BuildLevelClearPopup(GameObject* parent) {
    // Uses the opaque panel colour instead of the glass one that Column takes by default, since
    // this popup lies over the puzzle.
    GameObject& root = Column(parent, "LevelClearPopup", POPUP_WIDTH, ui::PANEL_DARK);
    // The popup clips fade through this group, so the whole card fades as one.
    root.AddComponent<platform::CanvasGroup>();
    GameObject& message = Label(&root, "message", "Level Clear!", TITLE_FONT_SIZE, Colors::BUTTON_GREEN.WithAlpha(1), true);
    TextOf(message).GlowPower(0.35f).GlowColor({0, 0, 0, 0.6f});
    Element(message, 140);
    GameObject& time = Label(&root, "time", "00:00", 96, ui::TEXT_WHITE, true);
    Element(time, 110);
    GameObject& newBestTime = Label(&root, "newBestTimeMessage", "New Best Time!", 54, GOLD, true);
    Element(newBestTime, 70);

    GameObject& medals = ui::MakeRect(&root, "medals", {POPUP_WIDTH - 2 * MENU_PADDING, 300});
    Element(medals, 330);  // a little air between the medals' words and the buttons
    auto& row = medals.AddComponent<platform::HorizontalLayoutGroup>();
    row.Alignment = platform::ChildAlignment::MiddleCenter;
    row.Spacing = 40;
    // Slots and buttons in these rows keep the sizes they were made with. The row's own height
    // still comes from the column, through Element.
    row.ControlChildWidth = row.ControlChildHeight = false;
    row.ForceExpandWidth = row.ForceExpandHeight = false;
    const MedalPieces fastSolve =
        MedalSlot(medals, "fastSolveSlot", "fastSolveMedal", "UI/medal_fast", "fastSolveMessage", "Fast Solve!");
    const MedalPieces flawless =
        MedalSlot(medals, "flawlessSlot", "flawlessMedal", "UI/medal_flawless", "flawlessMessage", "Flawless!");

    // The buttons take 150 + 150 + 380 and two gaps of 36, together 752 of the 772 units
    // available. A wider Next button would soon run over.
    GameObject& buttons = ui::MakeRect(&root, "buttons", {POPUP_WIDTH - 2 * MENU_PADDING, MENU_BUTTON_HEIGHT});
    Element(buttons, MENU_BUTTON_HEIGHT);
    auto& line = buttons.AddComponent<platform::HorizontalLayoutGroup>();
    line.Alignment = platform::ChildAlignment::MiddleCenter;
    line.Spacing = 36;
    line.ControlChildWidth = line.ControlChildHeight = false;
    line.ForceExpandWidth = line.ForceExpandHeight = false;
    GameObject& menuSelect =
        ui::MakeIconButton(&buttons, "menuSelectButton", "UI/home", ui::BUTTON_NEUTRAL, {MENU_BUTTON_HEIGHT, MENU_BUTTON_HEIGHT});
    GameObject& restart =
        ui::MakeIconButton(&buttons, "restartLevelButton", "UI/restart", BUTTON_BLUE, {MENU_BUTTON_HEIGHT, MENU_BUTTON_HEIGHT});
    GameObject& next = ui::MakeButton(&buttons, "nextLevelButton", "Next", Colors::BUTTON_GREEN.WithAlpha(1), {380, MENU_BUTTON_HEIGHT});
    ButtonIcon(next, "nextLevelButtonIcon", "UI/next", 72);

    AddPopupClips(root.AddComponent<platform::Animator>());
    LevelClearPopup::Parts parts;
    parts.message = &TextOf(message);
    parts.time = &TextOf(time);
    // Passed as an object and not as a text, because the wording is fixed and the popup only has
    // to show or hide the row.
    parts.newBestTimeMessage = &newBestTime;
    parts.flawlessMessage = flawless.message;
    parts.fastSolveMessage = fastSolve.message;
    parts.flawlessMedal = flawless.medal;
    parts.fastSolveMedal = fastSolve.medal;
    parts.menuSelectButton = PartOf<platform::Button>(menuSelect);
    parts.restartLevelButton = PartOf<platform::Button>(restart);
    parts.nextLevelButton = PartOf<platform::Button>(next);
    root.AddComponent<LevelClearPopup>(parts);
    return root;
}

// The daily result card: the title and day, the time large, a row each for the counts, the rank and
// the streak, then Share and Done, and the notice that says where a share went.
GameObject& BuildDailyResultPopup(GameObject* parent) {
    GameObject& root = Column(parent, "DailyResultPopup", POPUP_WIDTH, ui::PANEL_DARK);
    root.AddComponent<platform::CanvasGroup>();
    // A smaller title than on the level clear popup, 112 * 0.8 = 89.6 units, because its words are
    // longer and have the same width to fit in.
    GameObject& title = Label(&root, "title", "Daily Complete!", TITLE_FONT_SIZE * 0.8f, GOLD, true);
    TextOf(title).GlowPower(0.35f).GlowColor({0, 0, 0, 0.6f});
    Element(title, 120);
    GameObject& date = Label(&root, "date", "", MUTED_FONT_SIZE, ui::TEXT_MUTED);
    Element(date, 64);
    GameObject& time = Label(&root, "time", "00:00", 130, ui::TEXT_WHITE, true);
    Element(time, 150);
    const ValueTexts cutBacks = ValueRow(&root, "cutBacksRow", "cutBacksHeader", "cutBacks");
    // The headings are fixed words and are written here. The values stay empty until the popup's
    // behaviour fills them through its parts.
    cutBacks.header->Content("Cut-backs");
    const ValueTexts hints = ValueRow(&root, "hintsRow", "hintsHeader", "hints");
    hints.header->Content("Hints");
    const ValueTexts rank = ValueRow(&root, "rankRow", "rankHeader", "rank");
    rank.header->Content("Rank");
    const ValueTexts streak = ValueRow(&root, "streakRow", "streakHeader", "streak");
    streak.header->Content("Streak");
    streak.value->Tint(GOLD);

    GameObject& gap = ui::MakeRect(&root, "gap", {0, 10});
    Element(gap, 10);
    GameObject& buttons = ui::MakeRect(&root, "buttons", {POPUP_WIDTH - 2 * MENU_PADDING, MENU_BUTTON_HEIGHT});
    Element(buttons, MENU_BUTTON_HEIGHT);
    auto& line = buttons.AddComponent<platform::HorizontalLayoutGroup>();
    line.Alignment = platform::ChildAlignment::MiddleCenter;
    line.Spacing = 36;
    line.ControlChildWidth = line.ControlChildHeight = false;
    line.ForceExpandWidth = line.ForceExpandHeight = false;
    // Two buttons of 340 and the gap of 36 take 716 of the 772 units inside the padding.
    GameObject& share = ui::MakeButton(&buttons, "shareButton", "Share", BUTTON_BLUE, {340, MENU_BUTTON_HEIGHT});
    ButtonIcon(share, "shareButtonIcon", "UI/share", 64);
    GameObject& done = ui::MakeButton(&buttons, "doneButton", "Done", Colors::BUTTON_GREEN.WithAlpha(1), {340, MENU_BUTTON_HEIGHT});
    ButtonIcon(done, "doneButtonIcon", "UI/tick", 64);
    GameObject& notice = Label(&root, "shareNotice", "Copied", MUTED_FONT_SIZE, Colors::BUTTON_GREEN.WithAlpha(1), true);
    // The notice has a row of its own at the bottom with a set height, and its text goes to the
    // behaviour along with the others.
    Element(notice, 64);

    AddPopupClips(root.AddComponent<platform::Animator>());
    DailyResultPopup::Parts parts;
    parts.title = &TextOf(title);
    parts.date = &TextOf(date);
    parts.time = &TextOf(time);
    parts.cutBacks = cutBacks.value;
    parts.hints = hints.value;
    parts.rank = rank.value;
    parts.streak = streak.value;
    parts.shareNotice = &TextOf(notice);
    parts.shareButton = PartOf<platform::Button>(share);
    parts.doneButton = PartOf<platform::Button>(done);
    root.AddComponent<DailyResultPopup>(parts);
    return root;
}

// Reuses the confirmation popup's objects with a wider yes button, which needs room for an advert
// icon, and its own behaviour in place of the standard one.
GameObject& BuildArcadeContinuePopup(GameObject* parent) {
    const ConfirmationPopupPieces pieces = BuildConfirmationPopupPieces(parent);
    GameObject& root = *pieces.root;
    root.Name("ArcadeContinuePopup");
    // The parts hold components, so the button's object is reached through its Button component.
    GameObject& yes = pieces.parts.yesButton->gameObject();
    const Vec2 size{420, yes.transform().SizeDelta().y};
    yes.transform().SizeDelta(size);
    // The row of buttons controls its children's widths, so the new size alone would be
    // overwritten; the preferred width makes the row keep 420. This relies on MakeButton having
    // given the button a layout element.
    yes.GetComponent<platform::LayoutElement>()->PreferredWidth = size.x;
    GameObject& icon = Place(ui::MakeRect(&yes, "adsIcon", {72, 72}), {0, 0.5f}, {0, 0.5f}, {28, 0}, {72, 72});
    // The icon is a holder with the picture on a child, so the popup receives the two separately
    // and can hide the holder or change the picture.
    auto& picture = ui::MakeFullScreen(&icon, "adsIconImage")
                        .AddComponent<platform::Image>()
                        .Sprite(platform::Resources::LoadPicture("UI/advert"))
                        .PreserveAspect(true);
    // The icon covers 28 to 100 units from the left, so a margin of 112 keeps the label 12 clear
    // of it.
    pieces.parts.yesButtonText->Margins(112, 0, 24, 0);
    ArcadeContinuePopup::Parts parts;
    // Copies the shared parts into the base portion of this popup's own parts. Do this before
    // handing the parts over, or the behaviour would get empty pointers for the message and
    // buttons.
    static_cast<ConfirmationPopup::Parts&>(parts) = pieces.parts;
    parts.adsIcon = &icon;
    parts.adsIconImage = &picture;
    root.AddComponent<ArcadeContinuePopup>(parts);
    return root;
}

// Three cells of one row; a pin lands on each in turn.
GameObject& BuildMarkingTutorialPopup(GameObject* parent) {
    const ConfirmationPopupPieces pieces = BuildConfirmationPopupPieces(parent);
    GameObject& root = *pieces.root;
    root.Name("MarkingTutorialPopup");
    pieces.parts.message->Content(
        "<b>Marking Mode</b>\n<size=80%>Switch the marker on, then tap cells to pin notes on them. "
        "Pins never change your path.</size>");
    pieces.parts.yesButtonText->Content("Got it!");

    GameObject& cells = ui::MakeRect(&root, "illustration", {600, 170});
    Element(cells, 170);
    // A new child goes to the end, below the buttons. Moving it to the place after the message
    // makes the column show message, illustration, buttons.
    cells.SiblingIndex(pieces.parts.message->gameObject().SiblingIndex() + 1);
    MarkingTutorialPopup::Parts parts;
    static_cast<ConfirmationPopup::Parts&>(parts) = pieces.parts;
    // Pointers to the three fields let the loop fill them by index. The order decides which cell
    // belongs to which pin field, with cell 1 going to pin1Animator.
    platform::Animator** pins[] = {&parts.pin1Animator, &parts.pin2Animator, &parts.pin3Animator};
    auto& row = cells.AddComponent<platform::HorizontalLayoutGroup>();
    row.Alignment = platform::ChildAlignment::MiddleCenter;
    row.Spacing = 50;
    // The cells keep their 150 units; three of them and two gaps of 50 take 550 of the
    // illustration's 600.
    row.ControlChildWidth = row.ControlChildHeight = false;
    row.ForceExpandWidth = row.ForceExpandHeight = false;
    const struct {
        const char* shape;
        ShapeColors colour;
    } samples[] = {{"A", ShapeColors::Red}, {"C", ShapeColors::Yellow}, {"E", ShapeColors::Blue}};
    // The theme is read once, while the popup is built, so a popup already on screen keeps its
    // colours if the theme changes. The service must be available by then.
    const std::string theme = S::VariableManager()->ColorTheme();
    // The count must match both arrays above: a fourth cell needs a sample, an entry in pins and a
    // field in the parts as well.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& cell = ui::MakeRect(&cells, "cell" + n, {150, 150});
        // The shapes come from the default theme's folder whatever theme is chosen; only the tint
        // follows the player's choice.
        cell.AddComponent<platform::Image>()
            .Sprite(platform::Resources::LoadPicture(std::string("Themes/default/") + samples[i].shape))
            .Tint(Colors::GetShapeColor(samples[i].colour, theme))
            .PreserveAspect(true);
        // Centred 14 units inside the cell's upper right corner. Half the pin is 42, so it sticks
        // out 28 units beyond the cell.
        GameObject& pin = Place(ui::MakeRect(&cell, "pin" + n + "Animator", {84, 84}), {1, 1}, {0.5f, 0.5f}, {-14, -14}, {84, 84});
        pin.AddComponent<platform::Image>().Sprite(platform::Resources::LoadPicture("UI/pin")).PreserveAspect(true);
        // The pin is invisible at scale 0 until its SHOW clip runs, which starts from the same
        // scale, overshoots to 1.25 at 0.25 s and settles at 0.4 s.
        pin.transform().LocalScale({0, 0});
        *pins[i] = &pin.AddComponent<platform::Animator>().AddClip(
            Curve(AnimProperty::Scale, {{0, 0}, {0.25f, 1.25f, Easing::EaseOut}, {0.4f, 1, Easing::EaseInOut}}),
            MarkingTutorialPopup::SHOW);
    }
    root.AddComponent<MarkingTutorialPopup>(parts);
    return root;
}

// Registers the four popups together, which lets BuildLevelScreen test for one name and take the
// others as given.
void RegisterLevelTemplates() {
    using platform::Templates;
    Templates::Register("LevelClearPopup", BuildLevelClearPopup);
    Templates::Register("ArcadeContinuePopup", BuildArcadeContinuePopup);
    Templates::Register("MarkingTutorialPopup", BuildMarkingTutorialPopup);
    Templates::Register("DailyResultPopup", BuildDailyResultPopup);
}

GameObject& BuildLevelScreen() {
    if (!platform::Templates::Has("LevelClearPopup")) RegisterLevelTemplates();
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.transform().HasRect(true);
    canvas.AddComponent<platform::Canvas>();

    LevelUIManager::Parts parts;
    // The canvas gets two safe areas, one for play and one for the menus, so that the dimmer can
    // lie between them: it covers the puzzle and strips but not the open menu.
    GameObject& safe = SafeArea(canvas, "safeSpace");
    parts.safeSpace = &safe.transform();
    const TopOverlay top = BuildTopOverlay(safe);
    parts.topOverlay = top.overlay;
    parts.timerBox = top.timerBox;
    const BottomOverlay bottom = BuildBottomOverlay(safe);
    parts.bottomOverlay = bottom.overlay;
    parts.bottomOverlayObject = bottom.bar;
    // The grid hangs from the middle of the safe area's lower edge, 240 + 25 = 265 units up. Its
    // size is 0 here, since it depends on the puzzle and is set later.
    parts.grid = &Place(ui::MakeRect(&safe, "Grid", {0, 0}), {0.5f, 0}, {0.5f, 0}, {0, BOTTOM_BAR + GRID_GAP}, {0, 0}).transform();

    GameObject& dimmer = ui::MakeDimmer(&canvas, "canvasBackground");
    // The dimmer covers the whole canvas, so it has to start hidden or the puzzle would open
    // darkened.
    dimmer.SetActive(false);
    parts.canvasBackground = &dimmer;
    GameObject& menus = SafeArea(canvas, "menuSafeArea");
    parts.pauseMenu = &BuildPauseMenu(menus);
    parts.gameOverMenu = &BuildGameOverMenu(menus);
    parts.menuConstants = &BuildMenuConstants(menus);
    parts.revealOverlay = &BuildRevealOverlay(menus);
    // Above the dim background: the reward may come while a menu is open.
    parts.addHintIndicator = &BuildAddHintIndicator(menus);

    AddCommonOverlays(canvas);
    // Made after the shared overlays and straight on the canvas, so the banner is drawn above the
    // menus, the loading screen and the fade.
    parts.timeUpText = &BuildTimeUpText(canvas);
    // The grid is laid out from the screen's measures while the scene is still being built.
    platform::FitToWindowNow(canvas);
    // Comes last: by now the parts are complete, the overlays exist and the canvas has its real
    // measures.
    canvas.AddComponent<LevelUIManager>(parts);
    return canvas;
}

}  // namespace app
