/*
 * Builds the menu scene: every menu screen under one canvas, with a shared back bar and the common
 * overlays above them. Each builder makes its objects, gathers pointers to the ones its menu works
 * with and adds the menu component last, so that the component receives a finished set of parts.
 * BuildMainScene hands the menus to a MainUIManager on the canvas. The order of building matters,
 * because later siblings draw over earlier ones. Templates are registered before anything is
 * built, and the screens made here start inactive.
 */
#include "app/scenes/MainScene.h"

#include <algorithm>
#include <string>

#include "app/templates/CommonTemplates.h"
#include "app/templates/LevelTemplates.h"
#include "app/templates/MenuTemplates.h"
#include "app/templates/UiKit.h"
#include "data/Colors.h"
#include "data/MetadataLoader.h"
#include "menus/LevelButton.h"
#include "menus/MainColorThemesMenu.h"
#include "menus/MainHighScoresMenu.h"
#include "menus/MainSettingsMenu.h"
#include "menus/MainShapeThemesMenu.h"
#include "menus/MainChallengeLevelSelectMenu.h"
#include "menus/MainChallengeMenu.h"
#include "menus/MainMainMenu.h"
#include "menus/MainMenuConstants.h"
#include "menus/MainPlayMenu.h"
#include "menus/MainTimeTrialMenu.h"
#include "menus/MainUIManager.h"
#include "menus/MusicButton.h"
#include "menus/SoundButton.h"
#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/UI.h"

namespace app {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Color BACKDROP{0.07f, 0.08f, 0.11f, 1};

// Every screen leaves this much at the top for the back bar and its title, and at the bottom for the
// banner advert.
constexpr float TOP_BAR_HEIGHT = TOP_BAR_ROOM;
constexpr float BANNER_ROOM = 200;
constexpr float TITLE_FONT_SIZE = 84;
constexpr float SIDE_MARGIN = 60;

// Main menu.
constexpr Vec2 LOGO_SIZE{900, 520};
constexpr Vec2 PLAY_BUTTON_SIZE{640, 210};
constexpr Vec2 MENU_ICON_SIZE{190, 190};
constexpr Vec2 TOGGLE_SIZE{130, 130};
constexpr float CAPTION_FONT_SIZE = 40;

// Play menu.
constexpr Vec2 MODE_BUTTON_SIZE{860, 210};
constexpr float MODE_SPACING = 44;
constexpr float MODE_ICON_SIDE = 130;
constexpr float MODE_FONT_SIZE = 72;
constexpr Vec2 HELP_BUTTON_SIZE{120, 120};

// Level select.
constexpr int GRID_COLUMNS = 5;
constexpr float GRID_SPACING = 36;
// The least number of level buttons to build, even if every pack is shorter or the pack table
// can't be loaded.
constexpr int MIN_LEVEL_BUTTONS = 40;
constexpr float LEVEL_FONT_SIZE = 56;
constexpr float MEDAL_SIDE = 0.3f;  // of the button
// The room kept for the header. The panel itself is 40 lower, which leaves a gap between it and
// the scrolling grid.
constexpr float HEADER_HEIGHT = 300;


// Screens start inactive, so the ones built here don't show on top of each other before one is
// chosen.
GameObject& Screen(GameObject& parent, const std::string& name) {
    GameObject& screen = ui::MakeFullScreen(&parent, name);
    screen.SetActive(false);
    return screen;
}

// A title in the band of the back bar, centred between the bar's button and the right edge.
GameObject& Title(GameObject& screen, const std::string& text) {
    GameObject& title = ui::MakeText(&screen, "title", "<b>" + text + "</b>", TITLE_FONT_SIZE);
    // The width is the parent's less 400, so 200 stays free on each side. The back button covers
    // 40 to 180 from the left, which leaves 20 between it and the title's box.
    title.transform().Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).AnchoredPosition({0, -40}).SizeDelta({-400, 140});
    // A long title shrinks from 84 down to 40 on one line and doesn't wrap, since the band has
    // room for only one row.
    title.GetComponent<platform::Text>()->AutoSize(true).MaxFontSize(TITLE_FONT_SIZE).MinFontSize(40).WordWrap(false);
    return title;
}

// The size is a box to fit into: the picture keeps its own proportions inside it.
GameObject& Picture(GameObject* parent, const std::string& name, const std::string& picture, Vec2 size) {
    GameObject& o = ui::MakeRect(parent, name, size);
    o.AddComponent<platform::Image>().Sprite(platform::Resources::LoadPicture(picture)).PreserveAspect(true);
    return o;
}

// An icon button with a caption under it.
GameObject& CaptionedIcon(GameObject& parent, const std::string& name, const std::string& icon,
                          const std::string& caption, Color colour) {
    // The cell is 250 by 260. The icon takes 190 from the top and the caption 60 from the bottom,
    // which leaves 10 between them.
    GameObject& cell = ui::MakeRect(&parent, name + "Cell", {MENU_ICON_SIZE.x + 60, MENU_ICON_SIZE.y + 70});
    cell.AddComponent<platform::LayoutElement>().PreferredWidth = MENU_ICON_SIZE.x + 60;
    GameObject& button = ui::MakeIconButton(&cell, name, icon, colour, MENU_ICON_SIZE);
    button.transform().Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).AnchoredPosition({0, 0});
    GameObject& text = ui::MakeText(&cell, name + "Caption", caption, CAPTION_FONT_SIZE, ui::TEXT_MUTED);
    ui::FitInFixedBox(*text.GetComponent<platform::Text>());
    text.transform().Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).AnchoredPosition({0, 0}).SizeDelta({0, 60});
    // Returns the button and not the cell around it, because callers take the Button component
    // from the result.
    return button;
}

// A round on/off button of the kind T with its two pictures.
template <class T>
GameObject& ToggleButton(GameObject& parent, const std::string& name, const std::string& picture) {
    GameObject& button = ui::MakeRect(&parent, name, TOGGLE_SIZE);
    button.AddComponent<platform::Image>()
        .Sprite(platform::Resources::LoadPicture("UI/button_round"))
        .Tint(ui::BUTTON_NEUTRAL)
        .RaycastTarget(true);
    button.AddComponent<platform::Button>();
    // 0.22 of 130 is 28.6 on each side, so the picture gets a square of 72.8 inside the round
    // button.
    const float inset = TOGGLE_SIZE.x * 0.22f;
    // T has to offer a Parts type with the object pointers "on" and "off", and a constructor that
    // takes it.
    typename T::Parts parts;
    // The state serves as object name and as picture suffix: "UI/sound" loads "UI/sound_on" and
    // "UI/sound_off". Both objects are left active here, and the component gets pointers to both.
    for (const char* state : {"on", "off"}) {
        GameObject& p = ui::MakeFullScreen(&button, state);
        p.transform().Fill(inset, inset, inset, inset);
        p.AddComponent<platform::Image>()
            .Sprite(platform::Resources::LoadPicture(picture + "_" + state))
            .PreserveAspect(true);
        (std::string(state) == "on" ? parts.on : parts.off) = &p;
    }
    button.AddComponent<T>(parts);
    return button;
}

// The logo hangs from the top, the play button sits near the middle and the icon row stands on the
// bottom, so the free space between them takes up differences in screen height.
MainMainMenu& BuildMainMenu(GameObject& parent) {
    GameObject& screen = Screen(parent, "mainMenu");
    GameObject& logo = Picture(&screen, "logo", "UI/logo", LOGO_SIZE);
    logo.transform().Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).AnchoredPosition({0, -260});

    GameObject& play = ui::MakeButton(&screen, "playButton", "Play", Colors::BUTTON_GREEN.WithAlpha(1), PLAY_BUTTON_SIZE);
    play.transform().AnchoredPosition({0, -40});
    // The upper limit is raised along with the size, so a label that sizes itself isn't held at a
    // smaller one.
    ui::LabelOf(play).FontSize(96).MaxFontSize(96);

    GameObject& row = ui::MakeRect(&screen, "menuButtons", {900, MENU_ICON_SIZE.y + 70});
    // Stands 360 above the bottom edge: the 200 kept for the banner and 160 more.
    row.transform().Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).AnchoredPosition({0, BANNER_ROOM + 160});
    auto& layout = row.AddComponent<platform::HorizontalLayoutGroup>();
    layout.Alignment = platform::ChildAlignment::MiddleCenter;
    layout.Spacing = 40;
    // The group only places the cells and leaves their sizes alone. Three cells of 250 with two
    // gaps of 40 take 830 of the row's 900.
    layout.ControlChildWidth = layout.ControlChildHeight = false;
    layout.ForceExpandWidth = layout.ForceExpandHeight = false;
    MainMainMenu::Parts parts;
    parts.playButton = play.GetComponent<platform::Button>();
    parts.settingsButton =
        CaptionedIcon(row, "settingsButton", "UI/settings", "Settings", ui::BUTTON_NEUTRAL).GetComponent<platform::Button>();
    parts.highScoresButton =
        CaptionedIcon(row, "highScoresButton", "UI/highscores", "High Scores", Colors::CASUAL).GetComponent<platform::Button>();
    parts.tutorialButton =
        CaptionedIcon(row, "tutorialButton", "UI/tutorial", "Tutorial", ui::BUTTON_NEUTRAL).GetComponent<platform::Button>();

    // Sound and music sit in the top corner, where a player looks for them on a phone.
    GameObject& toggles = ui::MakeRect(&screen, "audioButtons", {TOGGLE_SIZE.x * 2 + 30, TOGGLE_SIZE.y});
    toggles.transform().Anchors({1, 1}, {1, 1}).Pivot({1, 1}).AnchoredPosition({-40, -40});
    auto& pair = toggles.AddComponent<platform::HorizontalLayoutGroup>();
    pair.Spacing = 30;
    pair.ControlChildWidth = pair.ControlChildHeight = false;
    pair.ForceExpandWidth = pair.ForceExpandHeight = false;
    // The results are not kept: each toggle works through its own component, so the menu's Parts
    // don't include them.
    ToggleButton<SoundButton>(toggles, "soundButton", "UI/sound");
    ToggleButton<MusicButton>(toggles, "musicButton", "UI/music");
    return screen.AddComponent<MainMainMenu>(parts);
}

// A wide mode button: icon at the left, label beside it.
GameObject& ModeButton(GameObject& parent, const std::string& name, const std::string& label,
                       const std::string& icon, Color colour) {
    GameObject& button = ui::MakeButton(&parent, name, label, colour, MODE_BUTTON_SIZE);
    platform::Text& text = ui::LabelOf(button);
    text.FontSize(MODE_FONT_SIZE).MaxFontSize(MODE_FONT_SIZE);
    // The label starts 210 from the left. The icon covers 50 to 180, so 30 stays free between
    // them.
    text.transform().Fill(MODE_ICON_SIDE + 80, 0, 80, 0);
    GameObject& picture = Picture(&button, name + "Icon", icon, {MODE_ICON_SIDE, MODE_ICON_SIDE});
    // Uses the colour chosen for text on this background, so the icon contrasts with the button as
    // a label would.
    picture.GetComponent<platform::Image>()->Tint(Colors::TextOn(colour));
    picture.transform().Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).AnchoredPosition({50, 0});
    return button;
}

// Stacks the four mode buttons in a column, then adds the lock and the help button as children of
// the buttons they belong to, so they move along with them.
MainPlayMenu& BuildPlayMenu(GameObject& parent) {
    GameObject& screen = Screen(parent, "playMenu");
    Title(screen, "Play");
    // Exactly the height of the stack: 4 * 210 + 3 * 44 = 972. A fifth mode needs both factors
    // raised.
    GameObject& column = ui::MakeRect(&screen, "modes", {MODE_BUTTON_SIZE.x, 4 * MODE_BUTTON_SIZE.y + 3 * MODE_SPACING});
    column.transform().AnchoredPosition({0, 20});
    auto& layout = column.AddComponent<platform::VerticalLayoutGroup>();
    layout.Spacing = MODE_SPACING;
    layout.Alignment = platform::ChildAlignment::MiddleCenter;
    layout.ControlChildWidth = layout.ControlChildHeight = false;
    layout.ForceExpandWidth = layout.ForceExpandHeight = false;
    GameObject& arcade = ModeButton(column, "arcadeModeButton", "Arcade", "UI/arcade", Colors::ARCADE);
    GameObject& casual = ModeButton(column, "challengeModeButton", "Casual", "UI/casual", Colors::CASUAL);
    GameObject& zen = ModeButton(column, "zenModeButton", "Zen", "UI/zen", Colors::ZEN);
    GameObject& timeTrial = ModeButton(column, "timeTrialModeButton", "Time Trial", "UI/timetrial", ui::BUTTON_NEUTRAL);

    // The lock covers the Zen button (so its taps still reach the button, which explains the lock);
    // the set-up shows it while Zen is still closed.
    GameObject& lock = ui::MakeFullScreen(&zen, "zenLock");
    lock.AddComponent<platform::Image>().CornerRadius(ui::BUTTON_RADIUS).Tint({0, 0, 0, 0.45f});
    GameObject& padlock = Picture(&lock, "zenLockIcon", "UI/lock", {100, 100});
    padlock.transform().Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).AnchoredPosition({-60, 0});
    lock.SetActive(false);

    // The marking help sits on the Casual button, whose cells it explains.
    GameObject& help = ui::MakeIconButton(&casual, "markingTutorialButton", "UI/marker", {0, 0, 0, 0.35f}, HELP_BUTTON_SIZE);
    help.transform().Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).AnchoredPosition({-45, 0});
    // Keeps the help button at the place anchored above, out of reach of any layout group on its
    // parent. This relies on MakeIconButton giving it a LayoutElement.
    help.GetComponent<platform::LayoutElement>()->IgnoreLayout = true;
    MainPlayMenu::Parts parts;
    parts.arcadeModeButton = arcade.GetComponent<platform::Button>();
    parts.challengeModeButton = casual.GetComponent<platform::Button>();
    parts.zenModeButton = zen.GetComponent<platform::Button>();
    parts.timeTrialModeButton = timeTrial.GetComponent<platform::Button>();
    parts.markingTutorialButton = help.GetComponent<platform::Button>();
    parts.zenLock = &lock;
    return screen.AddComponent<MainPlayMenu>(parts);
}

// A vertical scroll view between the top bar and the bottom of the screen, with its "Content"
// stacking what it holds from the top.
GameObject& ScrollArea(GameObject& screen, const std::string& name, float top, platform::ChildAlignment align) {
    GameObject& view = ui::MakeFullScreen(&screen, name);
    // The order is left, bottom, right, top: 30 free on each side, nothing at the bottom, and the
    // caller's room at the top.
    view.transform().Fill(SIDE_MARGIN / 2, 0, SIDE_MARGIN / 2, top);
    // Invisible, but it takes touches, so a drag that starts in a gap between the items still
    // reaches the scroll view.
    view.AddComponent<platform::Image>().Tint({0, 0, 0, 0}).RaycastTarget(true);
    view.AddComponent<platform::ScrollView>();
    GameObject& content = GameObject::Create("Content", &view);
    // Pinned to the top at full width with no height of its own. FitToContent then makes it as
    // tall as its items, and it grows downwards.
    content.transform().Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).AnchoredPosition({0, 0}).SizeDelta({0, 0});
    auto& column = content.AddComponent<platform::VerticalLayoutGroup>();
    column.Alignment = align;
    column.FitToContent = true;
    column.ForceExpandWidth = column.ForceExpandHeight = false;
    // Callers add their items to the content and reach the scroll view itself through its parent.
    return content;
}

// The pack list shares the look of the theme lists.
MainChallengeMenu& BuildChallengeMenu(GameObject& parent) {
    const ListScreen screen = BuildListScreen(parent, "challengeMenu", "Casual", "Clear a pack to open the next one.");
    // This root comes from BuildListScreen and not from Screen, so it is made inactive here.
    screen.root.SetActive(false);
    MainChallengeMenu& menu = screen.root.AddComponent<MainChallengeMenu>();
    menu.Container(screen.container);
    return menu;
}

// The level counts from zero in the object's name and from one in the text, so "levelButton0"
// shows 1. The layers are stacked in the order they are made: background, touch area, number,
// medals.
LevelButton& BuildLevelButton(GameObject& grid, int level) {
    GameObject& root = ui::MakeRect(&grid, "levelButton" + std::to_string(level), {140, 140});
    LevelButton::Parts parts;
    GameObject& background = ui::MakeFullScreen(&root, "buttonContainer");
    parts.buttonContainer = &background.AddComponent<platform::Image>().CornerRadius(30).Tint(LevelButton::UNPLAYED_BACKGROUND);
    GameObject& button = ui::MakeFullScreen(&root, "button");
    // A transparent image takes the touches, so the background can be tinted on its own without
    // affecting the button.
    button.AddComponent<platform::Image>().Tint({0, 0, 0, 0}).RaycastTarget(true);
    parts.button = &button.AddComponent<platform::Button>();
    GameObject& number = ui::MakeFullScreen(&root, "text");
    number.transform().Fill(0, 0, 0, 0);
    parts.text = &number.AddComponent<platform::Text>()
        .Content(std::to_string(level + 1))
        .FontSize(LEVEL_FONT_SIZE)
        .Bold(true)
        .Tint(ui::TEXT_WHITE)
        .WordWrap(false)
        .AutoSize(true)
        .MaxFontSize(LEVEL_FONT_SIZE * 1.5f)  // the grid may give the buttons more room than the least
        .MinFontSize(24)
        .Margins(8, 8, 8, 30);
    // The medals sit along the bottom edge, under the number.
    const struct { const char* name; const char* picture; float x; platform::Image** part; } medals[] = {
        {"fastSolveMedal", "UI/medal_fast", 0.3f, &parts.fastSolveMedal},
        {"flawlessMedal", "UI/medal_flawless", 0.7f, &parts.flawlessMedal}};
    // Each row of the table holds the address of a field in parts, so one loop can build both
    // medals and store each in its own place.
    for (const auto& m : medals) {
        GameObject& medal = GameObject::Create(m.name, &root);
        // The anchors are fractions of the button and SizeDelta is zero, so the medals grow with
        // the grid's cells. At x = 0.3 the medal covers 0.15 to 0.45 of the width, which is 42
        // units on a button of 140.
        medal.transform().Anchors({m.x - MEDAL_SIDE / 2, 0.04f}, {m.x + MEDAL_SIDE / 2, 0.04f + MEDAL_SIDE}).SizeDelta({0, 0});
        *m.part = &medal.AddComponent<platform::Image>()
                       .Sprite(platform::Resources::LoadPicture(m.picture))
                       .PreserveAspect(true)
                       .Tint(LevelButton::MEDAL_NONE);
    }
    return root.AddComponent<LevelButton>(parts);
}

// A medal picture with its count beside it, which it returns.
platform::Text& MedalCount(GameObject& parent, const std::string& name, const std::string& picture, float x) {
    // The icon ends 10 to the left of x and the count starts 10 to the right of it, so x marks the
    // middle of a gap of 20.
    GameObject& medal = Picture(&parent, name + "Icon", picture, {90, 90});
    medal.transform().Anchors({x, 0}, {x, 0}).Pivot({1, 0}).AnchoredPosition({-10, 20});
    GameObject& count = ui::MakeText(&parent, name, "0", 56);
    ui::FitInFixedBox(*count.GetComponent<platform::Text>());
    count.transform().Anchors({x, 0}, {x, 0}).Pivot({0, 0}).AnchoredPosition({10, 20}).SizeDelta({160, 90});
    return count.GetComponent<platform::Text>()->Alignment(platform::TextAlign::Left).Bold(true);
}

// Button i stands for level i, so there are at least as many as the longest pack has levels.
int LevelButtonCount() {
    // Starting from the minimum covers a missing table as well as short packs: a longest pack of
    // 55 levels gives 55, one of 12 still gives 40. Records that aren't level packs are skipped by
    // the cast.
    int most = MIN_LEVEL_BUTTONS;
    if (const MetadataTable* packs = MetadataLoader::LoadTable(MetadataTypes::LevelPacks))
        for (const auto& [key, record] : *packs)
            if (auto* pack = dynamic_cast<const LevelPackDetails*>(record.get())) most = std::max(most, pack->NoOfLevels);
    return most;
}

MainChallengeLevelSelectMenu& BuildLevelSelect(GameObject& parent) {
    GameObject& screen = Screen(parent, "challengeLevelSelectMenu");
    MainChallengeLevelSelectMenu::Parts parts;
    // Left empty here because the title depends on the pack. The menu gets the text through its
    // Parts and the object a name of its own.
    GameObject& title = Title(screen, "");
    title.Name("packTitle");
    parts.packTitle = title.GetComponent<platform::Text>();
    parts.packTitle->Bold(true);

    GameObject& header = ui::MakePanel(&screen, "header", {960, HEADER_HEIGHT - 40});
    header.transform().Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).AnchoredPosition({0, -TOP_BAR_HEIGHT});
    GameObject& completion = ui::MakeText(&header, "levelsCompletion", "", 58);
    completion.transform().Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).AnchoredPosition({0, -30}).SizeDelta({-80, 80});
    parts.levelsCompletion = completion.GetComponent<platform::Text>();
    ui::FitInFixedBox(*parts.levelsCompletion).Bold(true);
    parts.fastSolveMedals = &MedalCount(header, "fastSolveMedals", "UI/medal_fast", 0.33f);
    parts.flawlessMedals = &MedalCount(header, "flawlessMedals", "UI/medal_flawless", 0.7f);

    // Starts below both the back bar and the header, so the rows scroll under neither of them.
    GameObject& content = ScrollArea(screen, "scrollRect", TOP_BAR_HEIGHT + HEADER_HEIGHT, platform::ChildAlignment::UpperCenter);
    parts.scrollRect = content.Parent()->GetComponent<platform::ScrollView>();
    auto* column = content.GetComponent<platform::VerticalLayoutGroup>();
    // Unlike the columns of the other menus, this one sets its child's size, so the grid follows
    // the width of the scroll area.
    column->ControlChildWidth = column->ControlChildHeight = true;
    // The padding of BANNER_ROOM at the end lets the last row scroll up clear of the banner.
    column->Pad = {0, 0, 20, BANNER_ROOM};
    GameObject& gridObject = GameObject::Create("gridLayout", &content);
    gridObject.transform().Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1});
    auto& grid = gridObject.AddComponent<platform::GridLayoutGroup>();
    grid.Columns = GRID_COLUMNS;
    grid.CellSpacing = {GRID_SPACING, GRID_SPACING};
    // The smallest size is only the starting value, and the menu receives the grid in its Parts.
    grid.CellSize = {MainChallengeLevelSelectMenu::MIN_CELL_SIZE, MainChallengeLevelSelectMenu::MIN_CELL_SIZE};
    parts.gridLayout = &grid;
    // Index i in levelButtons has to stay level i, so the buttons are added in order. The count is
    // taken once, because each call walks the whole pack table.
    for (int i = 0, n = LevelButtonCount(); i < n; ++i) parts.levelButtons.push_back(&BuildLevelButton(gridObject, i));
    return screen.AddComponent<MainChallengeLevelSelectMenu>(parts);
}

MainMenuConstants& BuildBackBar(GameObject& parent) {
    GameObject& bar = ui::MakeRect(&parent, "menuConstants", {0, TOP_BAR_HEIGHT});
    // Stretched over the full width at the top, with the same height that the screens leave free
    // for it.
    bar.transform().Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).AnchoredPosition({0, 0}).SizeDelta({0, TOP_BAR_HEIGHT});
    GameObject& back = ui::MakeIconButton(&bar, "backButton", "UI/back", ui::BUTTON_NEUTRAL, {140, 140});
    back.transform().Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).AnchoredPosition({40, 0});
    // Starts hidden like the screens.
    bar.SetActive(false);
    return bar.AddComponent<MainMenuConstants>(back.GetComponent<platform::Button>());
}

template <class T>
T& MenuOf(GameObject& screen) {
    // The screen must already carry a T, as the pointer is used unchecked. Name the menu class
    // that the matching build function adds.
    return *screen.GetComponent<T>();
}

}  // namespace

void BuildMainScene() {
    // One template name stands for each group. The check keeps a group from being registered again
    // when the scene is built a second time or another scene has done it already.
    if (!platform::Templates::Has("ConfirmationPopup")) RegisterCommonTemplates();
    if (!platform::Templates::Has("ListViewButton")) RegisterMenuTemplates();
    // The level templates are needed here too, for the marking tutorial that the play menu's help
    // button belongs to.
    if (!platform::Templates::Has("MarkingTutorialPopup")) RegisterLevelTemplates();
    GameObject::Create("Main Camera").AddComponent<platform::Camera>().BackgroundColor(BACKDROP);

    GameObject& canvas = GameObject::Create("Canvas");
    canvas.transform().HasRect(true);
    canvas.AddComponent<platform::Canvas>();
    // The first child of the canvas, so everything else draws over it. It lies outside the safe
    // area and fills the screen to its edges.
    ui::MakeFullScreen(&canvas, "background").AddComponent<platform::Image>().Tint(ui::SCREEN_DARK);
    GameObject& safeArea = ui::MakeFullScreen(&canvas, "SafeArea");
    safeArea.AddComponent<platform::SafeAreaPanel>();
    safeArea.AddComponent<platform::ScreenColumn>().MaxAspect = ui::SCREEN_COLUMN_ASPECT;

    auto& manager = canvas.AddComponent<MainUIManager>();
    // Each builder runs as its call in the chain is reached, so the screens become siblings in the
    // order written here.
    manager.MainMenu(BuildMainMenu(safeArea))
        .PlayMenu(BuildPlayMenu(safeArea))
        .ChallengeLevelSelectMenu(BuildLevelSelect(safeArea));
    // These screens keep themselves inside the safe area.
    manager.ChallengeMenu(BuildChallengeMenu(canvas))
        .SettingsMenu(MenuOf<MainSettingsMenu>(BuildSettingsMenu(canvas)))
        .ShapeThemesMenu(MenuOf<MainShapeThemesMenu>(BuildShapeThemesMenu(canvas)))
        .ShapeColorSchemesMenu(MenuOf<MainColorThemesMenu>(BuildColorThemesMenu(canvas)))
        .HighScoresMenu(MenuOf<MainHighScoresMenu>(BuildHighScoresMenu(canvas)))
        .TimeTrialMenu(MenuOf<MainTimeTrialMenu>(BuildTimeTrialMenu(canvas)));
    // The back bar over every screen, then the loading screen and the fade overlay over everything.
    GameObject& barArea = ui::MakeFullScreen(&canvas, "BackBarArea");
    barArea.AddComponent<platform::SafeAreaPanel>();
    barArea.AddComponent<platform::ScreenColumn>().MaxAspect = ui::SCREEN_COLUMN_ASPECT;
    // The bar has its own safe area, made after all the screens, so that it draws above those
    // placed directly on the canvas as well.
    manager.MenuConstants(BuildBackBar(barArea));
    AddCommonOverlays(canvas);
}

// Only the common templates are registered up front. BuildMainScene adds the menu and level groups
// when it first needs them.
void RegisterMainScene() {
    RegisterCommonTemplates();
    platform::SceneManager::Register("MainMenus", BuildMainScene);
}

}  // namespace app
