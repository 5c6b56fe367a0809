/*
 * Builds the menu scene's widgets and screens as trees of GameObjects in code. Small helpers make
 * the recurring pieces and set the layout figures; the Build functions assemble them, mostly
 * collecting component pointers in a Parts struct that goes to the controlling component, which is
 * added after the pieces it works with exist. The list row and its widgets are also registered by
 * name, so that lists can create them as templates, while the screens are built by direct calls. A
 * screen's root is hidden as soon as ScreenRoot has made it and is filled while hidden. Child
 * order matters: layouts place children in the order they are created, and PiecesOf relies on an
 * entry's background coming first.
 */
#include "app/templates/MenuTemplates.h"

#include <algorithm>

#include "app/templates/UiKit.h"
#include "data/Colors.h"
#include "levelscreen/LevelScreenParts.h"
#include "menus/ColorsPreviewWidget.h"
#include "menus/Facebook.h"
#include "menus/Instagram.h"
#include "menus/ListViewButton.h"
#include "menus/LockWidget.h"
#include "menus/MainColorThemesMenu.h"
#include "menus/MainHighScoresMenu.h"
#include "menus/MainSettingsMenu.h"
#include "menus/MainShapeThemesMenu.h"
#include "menus/MainTimeTrialMenu.h"
#include "menus/MedalsWidget.h"
#include "menus/MusicButton.h"
#include "menus/ShapesPreviewWidget.h"
#include "menus/SoundButton.h"
#include "menus/TextWidget.h"
#include "menus/ToggleWidget.h"
#include "menus/Twitter.h"
#include "platform/Animation.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/engine/AnimationClips.h"

namespace app {

using platform::GameObject;
using platform::Vec2;
namespace Clips = platform::engine::Clips;

namespace {

// Rows.
constexpr float ROW_HEIGHT = 125;
constexpr float ROW_RADIUS = 34;
// The sides come first, then top and bottom. The two 12s leave 125 - 24 = 101 of the row's height,
// which is exactly the height of ROW_PREVIEW_SIZE, so change the three together.
constexpr platform::Padding ROW_PADDING{16, 28, 12, 12};
constexpr float ROW_SPACING = 20;
constexpr float LIST_SIDE_MARGIN = 50;

// Widgets.
constexpr Vec2 ROW_PREVIEW_SIZE{260, 101};
constexpr float PREVIEW_RADIUS = 22;
constexpr float TITLE_FONT_SIZE = 46;
constexpr float DESCRIPTION_FONT_SIZE = 28;
constexpr float DESCRIPTION_LINE_HEIGHT = 36;
constexpr float TOGGLE_WIDTH = 90;
constexpr float TICK_SIZE = 76;
constexpr float TICK_POP_TIME = 0.3f;
constexpr float LOCK_WIDTH = 90;
constexpr float MEDAL_SIZE = 80;
// Two medals of 80 with a gap of 10 between them: 170.
constexpr float MEDALS_WIDTH = 2 * MEDAL_SIZE + 10;
constexpr platform::Color SLOT_TINT{1, 1, 1, 0.08f};
constexpr platform::Color PREVIEW_FRAME{0, 0, 0, 0.35f};

// Screens. A screen of a few fixed rows spreads them over a tall screen, its gaps widening up to
// SCREEN_SPREAD times their own, and stands in the middle of what is left; the banner advert keeps
// its room at the bottom.
constexpr float SCREEN_SIDE_MARGIN = 60;
// With SETTINGS_SPACING, for example, a gap may open from 22 to 66.
constexpr float SCREEN_SPREAD = 3;
constexpr float BANNER_ROOM = 200;
constexpr float SCREEN_TITLE_FONT_SIZE = 84;
constexpr float FLAVOR_FONT_SIZE = 38;
constexpr float TITLE_BOX_HEIGHT = 300;

// Settings.
constexpr float SETTINGS_SPACING = 22;
constexpr float SETTINGS_PREVIEW_HEIGHT = 190;
// Every settings row (list entries, switches, the reset button) has this height.
constexpr float ENTRY_HEIGHT = 130;
constexpr float ENTRY_ICON_SIZE = 84;
constexpr float AUDIO_BUTTON_SIZE = 140;
constexpr float SOCIAL_BUTTON_SIZE = 110;
constexpr platform::Color RESET_RED{0xEB / 255.f, 0x3B / 255.f, 0x5A / 255.f, 0.9f};

// High scores.
constexpr float CARD_SPACING = 40;
constexpr float ARCADE_CARD_HEIGHT = 420;
constexpr float CASUAL_CARD_HEIGHT = 640;
constexpr float BIG_NUMBER_FONT_SIZE = 150;
constexpr float STAT_NUMBER_FONT_SIZE = 80;
constexpr float STAT_LABEL_FONT_SIZE = 36;
constexpr float CARD_TITLE_FONT_SIZE = 60;

// The daily screen.
constexpr float TODAY_CARD_HEIGHT = 570;
constexpr float STREAK_CARD_HEIGHT = 440;
constexpr float PRACTICE_CARD_HEIGHT = 290;
constexpr float DAILY_BUTTON_HEIGHT = 150;
constexpr Vec2 DAILY_BUTTON_SIZE{440, DAILY_BUTTON_HEIGHT};
constexpr float MARK_SIDE = 52;
// Must stay wider than MARK_FRAME: the frame around the chosen day reaches 6 into this gap of 8
// and so stops 2 short of the neighbouring day.
constexpr float MARK_SPACING = 8;
constexpr float MARK_RADIUS = 14;
constexpr float MARK_FRAME = 6;
constexpr float DAY_STEP_SIDE = 110;
constexpr platform::Color DAILY_ACCENT{1, 0.82f, 0.3f, 1};
constexpr platform::Color PRACTICE_BLUE{0.26f, 0.52f, 0.92f, 1};

// Returns the object's LayoutElement, adding one if there is none yet. Going through here lets the
// helpers below be combined on one object in any order, since they all write to the same element
// and each sets its own fields.
platform::LayoutElement& Element(GameObject& o) {
    if (auto* element = o.GetComponent<platform::LayoutElement>()) return *element;
    return o.AddComponent<platform::LayoutElement>();
}

// With the minimum equal to the preferred width the layout has no range to shrink the object in,
// and a flexible width of 0 gives it no share of spare room by its own request. The height is left
// alone.
void FixedWidth(GameObject& o, float width) {
    auto& e = Element(o);
    e.MinWidth = e.PreferredWidth = width;
    e.FlexibleWidth = 0;
}

// The counterpart for the height. In a Column this is usually all a child needs, as the column
// stretches its children to its full width; that is why many callers pass a width of 0.
void FixedHeight(GameObject& o, float height) {
    auto& e = Element(o);
    e.MinHeight = e.PreferredHeight = height;
    // A nested group would otherwise pass its children's stretch on to this fixed size.
    e.FlexibleHeight = 0;
}

// For a child that its parent's layout group must pass over, so that it keeps its own anchors and
// takes up no cell.
void OutOfLayout(GameObject& o) { Element(o).IgnoreLayout = true; }

// The size is a box the picture is fitted into, not its final shape: the aspect ratio is kept, so
// a layout may stretch the object without distorting the picture.
GameObject& Picture(GameObject* parent, const std::string& name, const std::string& path, Vec2 size) {
    GameObject& o = ui::MakeRect(parent, name, size);
    o.AddComponent<platform::Image>().Sprite(platform::Resources::LoadPicture(path)).PreserveAspect(true);
    return o;
}

// Stacks the children from the top. The group sets their sizes from their layout figures, so the
// size a child was made with does not decide its height here; use FixedHeight or a flexible
// height. Widths are stretched to the column, heights are not. The group is returned so that a
// caller can adjust it, as the screens do with the alignment and spacing.
platform::VerticalLayoutGroup& Column(GameObject& o, float spacing, platform::Padding pad = {}) {
    auto& column = o.AddComponent<platform::VerticalLayoutGroup>();
    column.Spacing = spacing;
    column.Pad = pad;
    column.Alignment = platform::ChildAlignment::UpperCenter;
    column.ControlChildWidth = column.ControlChildHeight = true;
    column.ForceExpandWidth = true;
    column.ForceExpandHeight = false;
    return column;
}

// Places the children from the left, the mirror image of Column: heights are stretched to the row,
// widths are not. A child that should take the remaining width needs FlexibleWidth, and a caller
// that wants equal cells switches ForceExpandWidth on.
platform::HorizontalLayoutGroup& Row(GameObject& o, float spacing, platform::Padding pad = {}) {
    auto& row = o.AddComponent<platform::HorizontalLayoutGroup>();
    row.Spacing = spacing;
    row.Pad = pad;
    row.Alignment = platform::ChildAlignment::MiddleLeft;
    row.ControlChildWidth = row.ControlChildHeight = true;
    row.ForceExpandWidth = false;
    row.ForceExpandHeight = true;
    return row;
}

// A plain text of the given look that a layout sizes.
GameObject& Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                  platform::TextAlign align = platform::TextAlign::Center, platform::Color colour = ui::TEXT_WHITE) {
    GameObject& o = ui::MakeText(parent, name, text, size, colour);
    // Auto sizing works between half the given size and the size itself: a 46 title may shrink to
    // 23 to fit its box but does not grow beyond 46.
    o.GetComponent<platform::Text>()->Alignment(align).AutoSize(true).MaxFontSize(size).MinFontSize(size * 0.5f);
    return o;
}

// The hidden full-screen root of a screen and the safe-area column its content goes in.
GameObject& ScreenRoot(GameObject& parent, const std::string& name, GameObject*& column) {
    // Three nested full-screen objects: the root that is shown and hidden, the panel that keeps to
    // the safe area, and the column whose aspect is capped, which keeps the content from spreading
    // across a wide window.
    GameObject& root = ui::MakeFullScreen(&parent, name);
    GameObject& safe = ui::MakeFullScreen(&root, "safeArea");
    safe.AddComponent<platform::SafeAreaPanel>();
    // Set through the reference parameter. Callers pass in a null pointer and use the column right
    // after this call.
    column = &ui::MakeFullScreen(&safe, "column");
    column->AddComponent<platform::ScreenColumn>().MaxAspect = ui::SCREEN_COLUMN_ASPECT;
    // The padding keeps the content clear of the top bar and of the banner advert. BuildListScreen
    // replaces it with its own.
    auto& layout = Column(*column, SETTINGS_SPACING, {SCREEN_SIDE_MARGIN, SCREEN_SIDE_MARGIN, TOP_BAR_ROOM, BANNER_ROOM});
    layout.MaxSpacing = SETTINGS_SPACING * SCREEN_SPREAD;
    layout.Alignment = platform::ChildAlignment::MiddleCenter;
    // The screen starts hidden, before its caller has added any content. Whoever opens the screen
    // has to activate the root.
    root.SetActive(false);
    return root;
}

// The same rounded look as a list row, for the settings entries: a button whose background is its
// child "<name>Container", laid out as a row.
GameObject& Entry(GameObject& parent, const std::string& name, float height) {
    GameObject& entry = ui::MakeRect(&parent, name, {0, height});
    FixedHeight(entry, height);
    // Has to be the entry's first child: PiecesOf fetches the background as child 0, and the icon
    // and text that follow belong in front of it.
    GameObject& container = ui::MakeFullScreen(&entry, name + "Container");
    container.AddComponent<platform::Image>()
        .CornerRadius(ROW_RADIUS)
        .Tint(Colors::LISTVEWBUTTON_BACKGROUND)
        .RaycastTarget(true);
    // Without this the row would treat the background as its first cell and put it to the left of
    // the icon instead of behind the whole entry.
    OutOfLayout(container);
    // The button sits on the entry itself, while the image that takes the presses is on the child.
    // That is why EntryPieces carries the container separately.
    entry.AddComponent<platform::Button>();
    Row(entry, 24, {28, 28, 16, 16});
    return entry;
}

GameObject& EntryIcon(GameObject& entry, const std::string& icon) {
    GameObject& o = Picture(&entry, entry.Name() + "Icon", icon, {ENTRY_ICON_SIZE, ENTRY_ICON_SIZE});
    // Fixing the width is enough. The row stretches the icon to its inner height, 130 - 32 = 98,
    // and the kept aspect ratio leaves the picture at 84 across, undistorted.
    FixedWidth(o, ENTRY_ICON_SIZE);
    return o;
}

// The pieces of a settings entry that its screen works with.
struct EntryPieces {
    // The button and container are filled in for both kinds of entry. Of the two text pointers
    // below one is set, by ListEntry or SwitchEntry, and the other stays null. The pointers refer
    // to components in the scene tree and own nothing.
    platform::Button* button = nullptr;
    platform::Image* container = nullptr;
    TextWidget* textWidget = nullptr;  // a list entry's
    platform::Text* label = nullptr;   // a switch's
};

// Collects what both kinds of entry share; the caller adds its own text pointer afterwards.
EntryPieces PiecesOf(GameObject& entry) {
    EntryPieces pieces;
    pieces.button = entry.GetComponent<platform::Button>();
    // Entry makes the background first.
    pieces.container = entry.Child(0).GetComponent<platform::Image>();
    return pieces;
}

// A settings entry that opens a list: an icon and a text widget.
EntryPieces ListEntry(GameObject& parent, const std::string& name, const std::string& icon, const std::string& title) {
    GameObject& entry = Entry(parent, name, ENTRY_HEIGHT);
    EntryIcon(entry, icon);
    GameObject& text = BuildTextWidget(&entry);
    // The builder gives every text widget the same name, so it is renamed after its entry to tell
    // the rows apart.
    text.Name(name + "Text");
    EntryPieces pieces = PiecesOf(entry);
    pieces.textWidget = text.GetComponent<TextWidget>();
    // The description stays hidden, as BuildTextWidget left it, so the title stands alone in the
    // middle of the row.
    pieces.textWidget->Type(TextWidgetTypes::MainText).Title(title).ShowTitle();
    GameObject& chevron = Label(&entry, name + "Arrow", "<b>›</b>", 70, platform::TextAlign::Center, ui::TEXT_MUTED);
    // The text widget before it has a flexible width and takes all the room the icon and this 50
    // leave, which pushes the arrow to the right end of the row.
    FixedWidth(chevron, 50);
    return pieces;
}

// A settings switch: an icon and its label, which the screen fills in. The label sits and reads like
// the title of a list entry, so the rows line up.
EntryPieces SwitchEntry(GameObject& parent, const std::string& name, const std::string& icon, const std::string& label) {
    GameObject& entry = Entry(parent, name, ENTRY_HEIGHT);
    EntryIcon(entry, icon);
    // The parameter `label` is the name of the text object, not the words shown: the text itself
    // starts out empty.
    GameObject& text = Label(&entry, label, "", TITLE_FONT_SIZE, platform::TextAlign::Left);
    text.GetComponent<platform::Text>()->Margins(TextWidget::MAIN_TEXT_MARGIN, 0, TextWidget::MAIN_TEXT_MARGIN, 0);
    // Takes all the width the icon leaves, so the text starts right after the icon and may run to
    // the end of the row.
    Element(text).FlexibleWidth = 1;
    EntryPieces pieces = PiecesOf(entry);
    pieces.label = text.GetComponent<platform::Text>();
    return pieces;
}

// Link is the component that gives the button its behaviour. It is created without arguments, so
// it must be default constructible and find anything it needs by itself.
template <class Link>
GameObject& SocialButton(GameObject& parent, const std::string& name, const std::string& icon) {
    GameObject& button = ui::MakeIconButton(&parent, name, icon, ui::BUTTON_NEUTRAL, {SOCIAL_BUTTON_SIZE, SOCIAL_BUTTON_SIZE});
    button.AddComponent<Link>();
    return button;
}

// Toggle is the component that switches between the two pictures. It must have a nested Parts type
// that takes the "on" object first and the "off" object second; swapping them would compile and
// show the wrong state.
template <class Toggle>
GameObject& AudioButton(GameObject& parent, const std::string& name, const std::string& on, const std::string& off) {
    const Vec2 size{AUDIO_BUTTON_SIZE, AUDIO_BUTTON_SIZE};
    GameObject& button = ui::MakeIconButton(&parent, name, on, ui::BUTTON_NEUTRAL, size);
    // The kit's picture is the "on" state; the "off" one sits on the same spot.
    GameObject& onPicture = ui::IconOf(button);
    onPicture.Name("on");
    GameObject& offPicture = ui::MakeFullScreen(&button, "off");
    // An inset of 22 % on each side: for the button of 140 that is 30.8, which leaves a square of
    // 78.4 for the picture.
    offPicture.transform().Fill(size.x * 0.22f, size.y * 0.22f, size.x * 0.22f, size.y * 0.22f);
    offPicture.AddComponent<platform::Image>().Sprite(platform::Resources::LoadPicture(off)).PreserveAspect(true);
    // Starts in the "on" state, so that the two pictures do not lie over each other before the
    // toggle component sets the real one.
    offPicture.SetActive(false);
    button.AddComponent<Toggle>(typename Toggle::Parts{&onPicture, &offPicture});
    return button;
}

// A centred strip of fixed-size children.
GameObject& CentredStrip(GameObject& parent, const std::string& name, float height, float spacing) {
    // Unlike Row, this stretches its children in neither direction. They keep their own sizes and
    // stand together in the middle, with the spare width split between the two ends.
    GameObject& strip = ui::MakeRect(&parent, name, {0, height});
    FixedHeight(strip, height);
    auto& row = strip.AddComponent<platform::HorizontalLayoutGroup>();
    row.Spacing = spacing;
    row.Alignment = platform::ChildAlignment::MiddleCenter;
    row.ControlChildWidth = row.ControlChildHeight = true;
    row.ForceExpandWidth = row.ForceExpandHeight = false;
    return strip;
}

GameObject& Card(GameObject& parent, const std::string& name, float height) {
    GameObject& card = ui::MakePanel(&parent, name, {0, height});
    // The card does not grow with its content: rows, gaps and padding have to fit into the given
    // height. In the practice card, 290 less 2 * 36 of padding leaves 218 for a title of 64, a gap
    // of 10 and a stepper of 120, together 194. When adding a row to a card, raise its height
    // constant as well.
    FixedHeight(card, height);
    Column(card, 10, {40, 40, 36, 36});
    return card;
}

// One count of the Casual card: the number over its caption, with a picture when it has one. Returns
// the number.
platform::Text& Stat(GameObject& parent, const std::string& field, const std::string& caption, const std::string& icon) {
    // The number itself carries the plain field name; the cell, row, icon and caption around it
    // get the same name with a suffix, so names stay distinct when several counts share a card.
    GameObject& cell = ui::MakeRect(&parent, field + "Stat", {0, 0});
    Column(cell, 4);
    // Equal flexible widths give the counts of one row equal shares of it.
    Element(cell).FlexibleWidth = 1;
    GameObject& numberRow = CentredStrip(cell, field + "Row", 110, 16);
    // With an empty icon name no object is made, and the number stands in the middle of the cell
    // alone.
    if (!icon.empty()) FixedWidth(Picture(&numberRow, field + "Icon", icon, {90, 90}), 90);
    GameObject& number = Label(&numberRow, field, "0", STAT_NUMBER_FONT_SIZE);
    number.GetComponent<platform::Text>()->Bold(true).WordWrap(false);
    // A fixed width keeps the icon from moving as the number gains digits. With wrapping off, a
    // long number is made smaller, from 80 down to 40 at most, instead of breaking onto a second
    // line.
    FixedWidth(number, 260);
    FixedHeight(Label(&cell, field + "Caption", caption, STAT_LABEL_FONT_SIZE, platform::TextAlign::Center, ui::TEXT_MUTED), 60);
    return *number.GetComponent<platform::Text>();
}

// A text that fills its share of a row, aligned as asked.
GameObject& RowLabel(GameObject& row, const std::string& name, const std::string& text, float size,
                     platform::TextAlign align, platform::Color colour) {
    GameObject& label = Label(&row, name, text, size, align, colour);
    label.GetComponent<platform::Text>()->WordWrap(false);
    // Two of these in a row halve it between them. With the first aligned left and the second
    // right, as in the header of today's card, the texts end up at opposite edges.
    Element(label).FlexibleWidth = 1;
    return label;
}

// A wide button with a picture before its label; the label is returned through `label`.
GameObject& DailyButton(GameObject& parent, const std::string& name, const std::string& text, platform::Color colour,
                        const std::string& icon, Vec2 size, platform::Text*& label) {
    GameObject& button = ui::MakeButton(&parent, name, text, colour, size);
    // The button goes into a CentredStrip, which takes widths from the layout figures, so the size
    // must be repeated there.
    FixedWidth(button, size.x);
    label = &ui::LabelOf(button);
    // The picture scales with the button's height: 67.5 for a button of 150, 49.5 for one of 110.
    const float side = size.y * 0.45f;
    GameObject& picture = Picture(&button, name + "Icon", icon, {side, side});
    // Anchored to the middle of the left edge and set 40 in from it, so its place does not depend
    // on the button's width.
    picture.transform().Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).AnchoredPosition({40, 0});
    // Copies the label's colour, so picture and words match whatever the kit chose for this
    // button.
    picture.GetComponent<platform::Image>()->Tint(label->Tint());
    // The text starts 20 after the picture, which ends at 40 + side. For a height of 150 the
    // picture ends at 107.5 and the text area begins at 127.5.
    label->Margins(side + 60, 0, 30, 0);
    return button;
}

// One day of the fortnight: the frame of the chosen practice day behind a rounded face that takes
// presses, with the tick of a finished day and the day of the month of any other.
MainTimeTrialMenu::DayMark DayMarkOf(GameObject& strip, int index) {
    // The index goes into the object names only; which day the mark stands for is left to the
    // menu.
    const std::string n = std::to_string(index);
    GameObject& slot = ui::MakeRect(&strip, "dayMarkSlot" + n, {MARK_SIDE, MARK_SIDE});
    FixedWidth(slot, MARK_SIDE);
    FixedHeight(slot, MARK_SIDE);
    MainTimeTrialMenu::DayMark mark;
    // Made before the face so that it lies behind it and shows as a rim around it.
    GameObject& frame = ui::MakeFullScreen(&slot, "dayMarkSelection" + n);
    // Negative insets make the frame larger than its slot: 52 + 2 * 6 = 64 on a side. The strip
    // that holds the marks is made that high for this reason.
    frame.transform().Fill(-MARK_FRAME, -MARK_FRAME, -MARK_FRAME, -MARK_FRAME);
    // The outer radius is the face's plus the rim, 14 + 6 = 20, which keeps the rim equally thick
    // around the corners.
    frame.AddComponent<platform::Image>().CornerRadius(MARK_RADIUS + MARK_FRAME).Tint(ui::TEXT_WHITE);
    frame.SetActive(false);
    mark.selection = &frame;
    GameObject& face = ui::MakeFullScreen(&slot, "dayMark" + n);
    // The face is the part that takes presses, and its button is on the same object. The colour is
    // a starting value that the menu can change through this pointer.
    mark.face = &face.AddComponent<platform::Image>().CornerRadius(MARK_RADIUS).Tint(MainTimeTrialMenu::MISSED_COLOR).RaycastTarget(true);
    mark.button = &face.AddComponent<platform::Button>();
    GameObject& tick = Picture(&face, "dayMarkTick" + n, "UI/tick", {MARK_SIDE, MARK_SIDE});
    // Overrides the size given above: the tick fills the face less 9 on each side, a square of 34.
    tick.transform().Fill(9, 9, 9, 9);
    tick.GetComponent<platform::Image>()->Tint(Colors::INK);
    // Tick hidden and label empty is the neutral start; the menu picks one or the other once it
    // knows the day's state.
    tick.SetActive(false);
    mark.tick = &tick;
    GameObject& label = ui::MakeText(&face, "dayMarkDay" + n, "", 26);
    label.transform().Fill();
    mark.label = label.GetComponent<platform::Text>();
    mark.label->Bold(true).WordWrap(false);
    return mark;
}

}  // namespace

// ---- the row and its widgets ----

GameObject& BuildListViewButton(GameObject* parent) {
    // The row is made without content. Widgets added to it as children are laid out from left to
    // right, and its width comes from the list's column, hence the 0.
    GameObject& row = ui::MakeRect(parent, "ListViewButton", {0, ROW_HEIGHT});
    FixedHeight(row, ROW_HEIGHT);
    row.AddComponent<platform::Image>().CornerRadius(ROW_RADIUS).Tint(Colors::LISTVEWBUTTON_BACKGROUND).RaycastTarget(true);
    row.AddComponent<platform::Button>();
    Row(row, ROW_SPACING, ROW_PADDING);
    // Added last, so the image, the button and the row layout are already on the object when this
    // component is created.
    row.AddComponent<ListViewButton>();
    return row;
}

GameObject& BuildTextWidget(GameObject* parent) {
    GameObject& widget = ui::MakeRect(parent, "TextWidget", {400, 100});
    // Takes the width that the fixed-width widgets of the row leave over.
    Element(widget).FlexibleWidth = 1;
    auto& column = Column(widget, 0);
    column.Alignment = platform::ChildAlignment::MiddleLeft;
    GameObject& title = Label(&widget, "title", "", TITLE_FONT_SIZE, platform::TextAlign::Left);
    title.GetComponent<platform::Text>()->WordWrap(false);
    FixedHeight(title, 58);
    // Every description is set at one size: a long one wraps onto a second line under the title rather
    // than shrinking (the pack list's rows have room for two).
    GameObject& description =
        Label(&widget, "description", "", DESCRIPTION_FONT_SIZE, platform::TextAlign::TopLeft, ui::TEXT_MUTED);
    // A minimum, not a fixed height, so a second line can make the description taller. One line
    // fits a standard row: 58 for the title and 36 here make 94 of the 101 inside the padding.
    Element(description).MinHeight = DESCRIPTION_LINE_HEIGHT;
    // Hidden until there is a description to show; until then the title is centred by itself.
    description.SetActive(false);
    // The title, or the title with its description under it, stands in the middle of the row.
    column.ForceExpandHeight = false;
    widget.AddComponent<TextWidget>(
        TextWidget::Parts{title.GetComponent<platform::Text>(), description.GetComponent<platform::Text>()});
    return widget;
}

GameObject& BuildToggleWidget(GameObject* parent) {
    GameObject& widget = ui::MakeRect(parent, "ToggleWidget", {TOGGLE_WIDTH, TOGGLE_WIDTH});
    FixedWidth(widget, TOGGLE_WIDTH);
    GameObject& slot = ui::MakeRect(&widget, "slot", {TICK_SIZE, TICK_SIZE});
    // A radius of half the side turns the square into a circle.
    slot.AddComponent<platform::Image>().CornerRadius(TICK_SIZE / 2).Tint(SLOT_TINT);
    GameObject& check = Picture(&widget, "check", "UI/tick", {TICK_SIZE * 0.8f, TICK_SIZE * 0.8f});
    check.GetComponent<platform::Image>()->Tint(Colors::BUTTON_GREEN.WithAlpha(1));
    // Registered under the trigger name that ToggleWidget itself declares, so the builder and the
    // widget cannot drift apart over the name.
    auto& pop = check.AddComponent<platform::Animator>().AddClip(Clips::PopIn(TICK_POP_TIME), ToggleWidget::TOGGLE_ON_TRIGGER);
    // The toggle starts switched off; the faint slot behind the tick remains visible.
    check.SetActive(false);
    widget.AddComponent<ToggleWidget>(ToggleWidget::Parts{&check, &pop});
    return widget;
}

GameObject& BuildLockWidget(GameObject* parent) {
    GameObject& widget = ui::MakeRect(parent, "LockWidget", {LOCK_WIDTH, LOCK_WIDTH});
    FixedWidth(widget, LOCK_WIDTH);
    // The lock is 72 across in a cell of 90, which keeps some air between it and its neighbours in
    // the row.
    Picture(&widget, "lock", "UI/lock", {LOCK_WIDTH * 0.8f, LOCK_WIDTH * 0.8f});
    widget.AddComponent<LockWidget>();
    return widget;
}

// The medals keep their places, so a pack with only the flawless medal shows it where it always is.
GameObject& BuildMedalsWidget(GameObject* parent) {
    GameObject& widget = ui::MakeRect(parent, "MedalsWidget", {MEDALS_WIDTH, MEDAL_SIZE});
    FixedWidth(widget, MEDALS_WIDTH);
    GameObject& fast = Picture(&widget, "fastSolveMedal", "UI/medal_fast", {MEDAL_SIZE, MEDAL_SIZE});
    // The medals are pinned to the two ends by their anchors. A layout group would close the gap
    // as soon as one of them was hidden.
    fast.transform().Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).AnchoredPosition({0, 0});
    GameObject& flawless = Picture(&widget, "flawlessMedal", "UI/medal_flawless", {MEDAL_SIZE, MEDAL_SIZE});
    flawless.transform().Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).AnchoredPosition({0, 0});
    widget.AddComponent<MedalsWidget>(MedalsWidget::Parts{&fast, &flawless});
    return widget;
}

// What a preview builder needs back from BuildPreviewFrame: the object to add its dots or shapes
// and its component to, and the image that will show the sky. Both refer to objects in the scene
// tree.
struct PreviewFrame {
    GameObject& widget;
    platform::Image& background;
};

// The frame both theme previews share: a rounded border around the theme's sky ("background").
PreviewFrame BuildPreviewFrame(GameObject* parent, const char* name, Vec2 size) {
    GameObject& widget = ui::MakeRect(parent, name, size);
    FixedWidth(widget, size.x);
    GameObject& frame = ui::MakeFullScreen(&widget, "frame");
    frame.AddComponent<platform::Image>().CornerRadius(PREVIEW_RADIUS).Tint(PREVIEW_FRAME);
    GameObject& background = ui::MakeFullScreen(&widget, "background");
    // The inset of 4 lets the darker frame behind show as a border of that width.
    background.transform().Fill(4, 4, 4, 4);
    return {widget, background.AddComponent<platform::Image>()};
}

// A framed picture of the theme's sky with the seven colours as a line of dots across it.
GameObject& BuildColorsPreview(GameObject* parent, Vec2 size) {
    const PreviewFrame frame = BuildPreviewFrame(parent, "ColorThemeWidget", size);
    GameObject& widget = frame.widget;
    ColorsPreviewWidget::Parts parts;
    parts.background = &frame.background;
    // The order is the order of Parts::swatches: names[i] becomes swatch i, placed i-th from the
    // left. The loop and the width calculation below both count on seven.
    const char* names[] = {"red", "orange", "yellow", "green", "blue", "indigo", "violet"};
    // The line of dots keeps clear of the frame at both ends, as the shapes do in their preview.
    const float inset = size.x * 0.035f;
    // Seven equal cells between the insets. For the list's preview of 260 by 101 the inset is 9.1
    // and a cell is (260 - 18.2) / 7, about 34.5.
    const float gap = (size.x - 2 * inset) / 7;
    // The dot is limited by its cell or by the height, whichever is tighter. At 260 by 101 that is
    // the smaller of 26.9 and 45.5, so 26.9; a wide, low preview would be held by its height
    // instead.
    const float dot = std::min(gap * 0.78f, size.y * 0.45f);
    for (int i = 0; i < 7; ++i) {
        GameObject& swatch = ui::MakeRect(&widget, names[i], {dot, dot});
        // Adding half a cell puts each dot in the middle of its cell: the first lies at 9.1 + 17.3
        // = 26.4 from the left edge.
        swatch.transform().Anchors({0, 0.5f}, {0, 0.5f}).AnchoredPosition({inset + gap * (static_cast<float>(i) + 0.5f), 0});
        parts.swatches[static_cast<std::size_t>(i)] = &swatch.AddComponent<platform::Image>().CornerRadius(dot / 2);
    }
    widget.AddComponent<ColorsPreviewWidget>(parts);
    return widget;
}

// Four shapes of the theme on the active colour theme's sky.
GameObject& BuildShapesPreview(GameObject* parent, Vec2 size) {
    const PreviewFrame frame = BuildPreviewFrame(parent, "ShapeThemeWidget", size);
    GameObject& widget = frame.widget;
    ShapesPreviewWidget::Parts parts;
    parts.background = &frame.background;
    const char* names[] = {"shapeA", "shapeB", "shapeC", "shapeD"};
    const float gap = size.x / 4;
    // At 260 by 101 a quarter of the width is 65, and the shape is the smaller of 46.8 and 72.7,
    // so 46.8. The first is centred at 32.5 and starts 9.1 from the edge, which is the same 3.5 %
    // of the width by which the line of dots is inset.
    const float shape = std::min(gap * 0.72f, size.y * 0.72f);
    for (int i = 0; i < 4; ++i) {
        GameObject& picture = ui::MakeRect(&widget, names[i], {shape, shape});
        picture.transform().Anchors({0, 0.5f}, {0, 0.5f}).AnchoredPosition({gap * (static_cast<float>(i) + 0.5f), 0});
        // The images get no sprite here; the widget receives them through its parts and the
        // background with them.
        parts.shapes[static_cast<std::size_t>(i)] = &picture.AddComponent<platform::Image>().PreserveAspect(true);
    }
    widget.AddComponent<ShapesPreviewWidget>(parts);
    return widget;
}

// The names are the keys by which templates are looked up, so renaming one means changing its
// users too. This has to run before the first of these templates is created by name.
void RegisterMenuTemplates() {
    using platform::Templates;
    Templates::Register("ListViewButton", BuildListViewButton);
    Templates::Register("TextWidget", BuildTextWidget);
    Templates::Register("ToggleWidget", BuildToggleWidget);
    Templates::Register("LockWidget", BuildLockWidget);
    Templates::Register("MedalsWidget", BuildMedalsWidget);
    // A registered builder takes nothing but the parent, so the lambda supplies the size that fits
    // a list row. The settings screen calls the same builder directly with a larger size.
    Templates::Register("ColorThemeWidget",
                        [](GameObject* parent) -> GameObject& { return BuildColorsPreview(parent, ROW_PREVIEW_SIZE); });
    Templates::Register("ShapeThemeWidget",
                        [](GameObject* parent) -> GameObject& { return BuildShapesPreview(parent, ROW_PREVIEW_SIZE); });
}

// ---- screens ----

ListScreen BuildListScreen(GameObject& parent, const std::string& name, const std::string& title,
                           const std::string& flavorText) {
    GameObject* column = nullptr;
    GameObject& root = ScreenRoot(parent, name, column);
    // Removes the side margins and the banner's room that ScreenRoot set, so that the scrolling
    // list reaches both edges and the bottom. The title box below puts the side margins back for
    // its own texts.
    column->GetComponent<platform::VerticalLayoutGroup>()->Pad = {0, 0, TOP_BAR_ROOM, 0};

    GameObject& titleBox = ui::MakeRect(column, "titleBox", {0, TITLE_BOX_HEIGHT});
    FixedHeight(titleBox, TITLE_BOX_HEIGHT);
    Column(titleBox, 10, {SCREEN_SIDE_MARGIN, SCREEN_SIDE_MARGIN, 20, 20}).Alignment = platform::ChildAlignment::MiddleCenter;
    GameObject& titleText = Label(&titleBox, "title", "<b>" + title + "</b>", SCREEN_TITLE_FONT_SIZE);
    FixedHeight(titleText, 120);
    GameObject& flavor = Label(&titleBox, "flavorText", flavorText, FLAVOR_FONT_SIZE, platform::TextAlign::Center, ui::TEXT_MUTED);
    FixedHeight(flavor, 100);

    GameObject& view = ui::MakeRect(column, "scrollView", {0, 0});
    // The title box has a fixed height, so the list view gets all the rest of the column.
    Element(view).FlexibleHeight = 1;
    view.AddComponent<platform::Image>().Tint({0, 0, 0, 0}).RaycastTarget(true);  // drags anywhere in the list
    view.AddComponent<platform::ScrollView>();
    GameObject& content = GameObject::Create("Content", &view);
    // Stretched across the top edge of the view with the pivot at the top, so the content grows
    // downwards as rows are added and its start stays in place.
    content.transform().Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).SizeDelta({0, 0});
    // The content follows the container, whose height the list sets to fit its rows.
    auto& fit = content.AddComponent<platform::VerticalLayoutGroup>();
    fit.ControlChildWidth = true;
    // Left off so that this group respects the height the list gives the container. Switched on,
    // the group would set that height itself.
    fit.ControlChildHeight = false;
    fit.ForceExpandWidth = true;
    fit.ForceExpandHeight = false;
    // Makes the content as high as the container, which gives the scroll view the length it has to
    // scroll over.
    fit.FitToContent = true;
    GameObject& container = GameObject::Create("container", &content);
    container.transform().Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).SizeDelta({0, 0});
    auto& rows = Column(container, ROW_SPACING, {LIST_SIDE_MARGIN, LIST_SIDE_MARGIN, 0, 0});
    rows.Alignment = platform::ChildAlignment::UpperCenter;
    // Everything here is a reference into the tree under the root, valid as long as the screen
    // exists. The title box is handed out as its LayoutElement, through which its height in the
    // column can be changed.
    return {root, container, *titleBox.GetComponent<platform::LayoutElement>(), flavor};
}

// A theme list on its screen, handed the pieces it works with.
template <class Menu>
GameObject& BuildThemeList(GameObject& parent, const std::string& name, const std::string& title,
                           const std::string& flavorText) {
    const ListScreen screen = BuildListScreen(parent, name, title, flavorText);
    // The menu is created first and gets its pieces through setters afterwards, unlike the screens
    // that pass a Parts struct, so its constructor cannot use them yet. Any Menu type used here
    // has to offer these three setters.
    Menu& menu = screen.root.AddComponent<Menu>();
    menu.Container(screen.container);
    menu.TitleBox(screen.titleBox).FlavorText(screen.flavorText);
    return screen.root;
}

GameObject& BuildShapeThemesMenu(GameObject& parent) {
    return BuildThemeList<MainShapeThemesMenu>(parent, "shapeThemesMenu", "Shape Themes",
                                               "Choose the shapes your puzzles are drawn with.");
}

// The object's name differs from the title on the screen; code that looks for the screen by name
// needs the former.
GameObject& BuildColorThemesMenu(GameObject& parent) {
    return BuildThemeList<MainColorThemesMenu>(parent, "shapeColorSchemesMenu", "Color Themes",
                                               "Choose the colors of your cells and the sky behind them.");
}

// The rows stand on the screen in the order in which they are created here. Their components are
// gathered in `parts` along the way and handed to MainSettingsMenu at the end, so a new switch
// needs a field in Parts, an entry here and its handling in the menu.
GameObject& BuildSettingsMenu(GameObject& parent) {
    GameObject* column = nullptr;
    GameObject& root = ScreenRoot(parent, "settingsMenu", column);
    FixedHeight(Label(column, "settingsTitle", "<b>Settings</b>", SCREEN_TITLE_FONT_SIZE), 110);

    // How the game looks now, side by side.
    GameObject& previews = CentredStrip(*column, "previews", SETTINGS_PREVIEW_HEIGHT, 30);
    // Half of what the side margins and the gap leave of the reference width. The 30 is the
    // spacing given to the strip above; change both together.
    const float previewWidth = (platform::Canvas::REFERENCE_SIZE.x - 2 * SCREEN_SIDE_MARGIN - 30) / 2;
    MainSettingsMenu::Parts parts;
    GameObject& colors = BuildColorsPreview(&previews, {previewWidth, SETTINGS_PREVIEW_HEIGHT});
    // Replaces the template's name, which the widget also carries in the lists.
    colors.Name("colorsPreview");
    parts.colorsPreview = colors.GetComponent<ColorsPreviewWidget>();
    GameObject& shapes = BuildShapesPreview(&previews, {previewWidth, SETTINGS_PREVIEW_HEIGHT});
    shapes.Name("shapesPreview");
    parts.shapesPreview = shapes.GetComponent<ShapesPreviewWidget>();

    parts.shapeThemesButton = ListEntry(*column, "shapeThemesButton", "UI/shapes", "Shape Themes").button;
    // This row hands over its background and text as well as its button, so the menu can change
    // how the entry looks and reads. For the shape themes row above, the button is enough.
    const EntryPieces colorThemes = ListEntry(*column, "colorThemesButton", "UI/palette", "Color Themes");
    parts.colorThemesButton = colorThemes.button;
    parts.colorThemesButtonContainer = colorThemes.container;
    parts.colorThemesButtonText = colorThemes.textWidget;
    // The last argument names the label object. The words come from the menu through the label
    // pointer kept below.
    const EntryPieces colorBlind = SwitchEntry(*column, "colorBlindToggleButton", "UI/reveal", "colorBlindText");
    parts.colorBlindToggleButton = colorBlind.button;
    parts.colorBlindText = colorBlind.label;
    const EntryPieces graphics = SwitchEntry(*column, "graphicsButton", "UI/settings", "graphicsText");
    parts.graphicsButton = graphics.button;
    parts.graphicsText = graphics.label;
    const EntryPieces textSize = SwitchEntry(*column, "textSizeButton", "UI/text_size", "textSizeText");
    parts.textSizeButton = textSize.button;
    parts.textSizeText = textSize.label;
    const EntryPieces motion = SwitchEntry(*column, "reducedMotionButton", "UI/reveal", "reducedMotionText");
    parts.reducedMotionButton = motion.button;
    parts.reducedMotionText = motion.label;

    // Sound and music, then the links, in one row: with every switch the column stays above the banner
    // on a 9:16 phone.
    GameObject& buttons = CentredStrip(*column, "audioAndSocial", AUDIO_BUTTON_SIZE, 40);
    // Two buttons of 140, three of 110 and four gaps of 40 make the strip 770 wide. The strip is
    // as high as the larger buttons, and the smaller ones are centred in it.
    AudioButton<SoundButton>(buttons, "soundButton", "UI/sound_on", "UI/sound_off");
    AudioButton<MusicButton>(buttons, "musicButton", "UI/music_on", "UI/music_off");
    SocialButton<Facebook>(buttons, "facebookButton", "UI/social_1");
    SocialButton<Instagram>(buttons, "instagramButton", "UI/social_2");
    SocialButton<Twitter>(buttons, "twitterButton", "UI/social_3");

    GameObject& reset = ui::MakeButton(column, "clearDataButton", "Reset Progress", RESET_RED, {0, ENTRY_HEIGHT});
    parts.clearDataButton = reset.GetComponent<platform::Button>();
    FixedHeight(reset, ENTRY_HEIGHT);
    // Drops the preferred width so that the button's own figure plays no part: it was made with a
    // width of 0, and the column stretches it across the screen.
    Element(reset).PreferredWidth = -1;

    root.AddComponent<MainSettingsMenu>(parts);
    return root;
}

GameObject& BuildHighScoresMenu(GameObject& parent) {
    GameObject* column = nullptr;
    GameObject& root = ScreenRoot(parent, "highScoresMenu", column);
    auto* layout = column->GetComponent<platform::VerticalLayoutGroup>();
    // Cards need more air than settings rows, so both limits set by ScreenRoot are raised: gaps
    // start at 40 and may open up to 120.
    layout->Spacing = CARD_SPACING;
    layout->MaxSpacing = CARD_SPACING * SCREEN_SPREAD;
    GameObject& heading = CentredStrip(*column, "heading", 130, 24);
    FixedWidth(Picture(&heading, "trophy", "UI/trophy", {110, 110}), 110);
    GameObject& title = Label(&heading, "highScoresTitle", "<b>High Scores</b>", SCREEN_TITLE_FONT_SIZE);
    FixedWidth(title, 560);

    GameObject& arcade = Card(*column, "arcadeCard", ARCADE_CARD_HEIGHT);
    FixedHeight(Label(&arcade, "arcadeTitle", "<b>Arcade</b>", CARD_TITLE_FONT_SIZE, platform::TextAlign::Center, Colors::ARCADE), 80);
    GameObject& best = Label(&arcade, "arcadeHighscore", "0", BIG_NUMBER_FONT_SIZE);
    // A long score stays on one line and is made smaller to fit, down to half of 150.
    best.GetComponent<platform::Text>()->Bold(true).WordWrap(false);
    FixedHeight(best, 200);
    FixedHeight(Label(&arcade, "arcadeCaption", "Best score", STAT_LABEL_FONT_SIZE, platform::TextAlign::Center, ui::TEXT_MUTED), 60);

    GameObject& casual = Card(*column, "casualCard", CASUAL_CARD_HEIGHT);
    FixedHeight(Label(&casual, "casualTitle", "<b>Casual</b>", CARD_TITLE_FONT_SIZE, platform::TextAlign::Center, Colors::CASUAL), 80);
    GameObject& progress = ui::MakeRect(&casual, "casualProgress", {0, 240});
    FixedHeight(progress, 240);
    // The counts in this row share its full width.
    Row(progress, 20).ForceExpandWidth = true;
    MainHighScoresMenu::Parts parts;
    parts.arcadeHighscore = best.GetComponent<platform::Text>();
    parts.challengeLevelsCleared = &Stat(progress, "challengeLevelsCleared", "Levels cleared", "");
    parts.challengePacksCompleted = &Stat(progress, "challengePacksCompleted", "Packs completed", "");
    GameObject& medals = ui::MakeRect(&casual, "casualMedals", {0, 240});
    FixedHeight(medals, 240);
    Row(medals, 20).ForceExpandWidth = true;
    parts.casualFastSolveMedals = &Stat(medals, "casualFastSolveMedals", "Fast solves", "UI/medal_fast");
    parts.caseualFlawlessMedals = &Stat(medals, "caseualFlawlessMedals", "Flawless", "UI/medal_flawless");

    root.AddComponent<MainHighScoresMenu>(parts);
    return root;
}

// Today's card, the streaks with the fortnight's marks, and the practice of a past day.
GameObject& BuildTimeTrialMenu(GameObject& parent) {
    GameObject* column = nullptr;
    GameObject& root = ScreenRoot(parent, "timeTrialMenu", column);
    auto* layout = column->GetComponent<platform::VerticalLayoutGroup>();
    layout->Spacing = SETTINGS_SPACING;
    // The three cards are tall, 570 + 440 + 290 = 1300 together, so the gaps start at the small 22
    // of the settings; on a tall screen they may still open up to 40 * 3 = 120.
    layout->MaxSpacing = CARD_SPACING * SCREEN_SPREAD;
    GameObject& heading = CentredStrip(*column, "heading", 130, 24);
    FixedWidth(Picture(&heading, "timeTrialIcon", "UI/timetrial", {110, 110}), 110);
    FixedWidth(Label(&heading, "timeTrialTitle", "<b>Daily Challenge</b>", SCREEN_TITLE_FONT_SIZE), 680);
    MainTimeTrialMenu::Parts parts;

    GameObject& today = Card(*column, "todayCard", TODAY_CARD_HEIGHT);
    GameObject& todayHeader = ui::MakeRect(&today, "todayHeader", {0, 70});
    FixedHeight(todayHeader, 70);
    Row(todayHeader, 20);
    RowLabel(todayHeader, "todayTitle", "<b>Today</b>", CARD_TITLE_FONT_SIZE, platform::TextAlign::Left, DAILY_ACCENT);
    // Date, state and detail are created empty and filled in by the menu through these pointers.
    parts.todayDate = RowLabel(todayHeader, "todayDate", "", 44, platform::TextAlign::Right, ui::TEXT_MUTED)
                          .GetComponent<platform::Text>();
    GameObject& state = Label(&today, "todayState", "", 72);
    state.GetComponent<platform::Text>()->Bold(true).WordWrap(false);
    FixedHeight(state, 110);
    parts.todayState = state.GetComponent<platform::Text>();
    GameObject& detail = Label(&today, "todayDetail", "", STAT_LABEL_FONT_SIZE, platform::TextAlign::Center, ui::TEXT_MUTED);
    FixedHeight(detail, 96);
    parts.todayDetail = detail.GetComponent<platform::Text>();
    GameObject& buttons = CentredStrip(today, "todayButtons", DAILY_BUTTON_HEIGHT, 30);
    // The label comes back through the last argument straight into `parts`, so the menu can change
    // the words on this button.
    parts.playDailyButton = DailyButton(buttons, "playDailyButton", "Play", Colors::BUTTON_GREEN.WithAlpha(1), "UI/play",
                                   DAILY_BUTTON_SIZE, parts.playDailyButtonText)
                           .GetComponent<platform::Button>();
    // Needed only because DailyButton returns its label by reference; the share button's words
    // stay as they are set here, and the pointer is not passed on.
    platform::Text* shareLabel = nullptr;
    parts.shareButton = DailyButton(buttons, "shareButton", "Share", PRACTICE_BLUE, "UI/share", DAILY_BUTTON_SIZE, shareLabel)
                            .GetComponent<platform::Button>();
    GameObject& notice = Label(&today, "shareNotice", "Copied", 40, platform::TextAlign::Center, Colors::BUTTON_GREEN.WithAlpha(1));
    notice.GetComponent<platform::Text>()->Bold(true);
    FixedHeight(notice, 56);
    parts.shareNotice = notice.GetComponent<platform::Text>();

    GameObject& streaks = Card(*column, "streakCard", STREAK_CARD_HEIGHT);
    GameObject& counts = ui::MakeRect(&streaks, "streakCounts", {0, 190});
    FixedHeight(counts, 190);
    Row(counts, 20).ForceExpandWidth = true;
    parts.currentStreak = &Stat(counts, "currentStreak", "Current streak", "UI/trophy");
    parts.longestStreak = &Stat(counts, "longestStreak", "Longest streak", "");
    // The strip is 52 + 2 * 6 = 64 high, which is the height of a mark with its selection frame
    // around it.
    GameObject& marks = CentredStrip(streaks, "dayMarks", MARK_SIDE + 2 * MARK_FRAME, MARK_SPACING);
    // The marks are stored in the order they are laid out, so marks[i] is the mark at position i
    // from the left, with i in its object names as well.
    for (int i = 0; i < MainTimeTrialMenu::MARK_DAYS; ++i) parts.marks.push_back(DayMarkOf(marks, i));
    const auto hex = levelscreen::ColorHex;
    // A square glyph as UTF-8 bytes, followed by the tag that closes the colour opened before it.
    // This way the square alone is coloured and the caption after it keeps the muted colour of the
    // label.
    const std::string square = "\xE2\x96\xA0</color> ";
    // The squares take their colours from the menu's own constants, so the legend follows if the
    // colours of the marks are changed.
    GameObject& legend = Label(&streaks, "dayMarksLegend",
                               "<color=#" + hex(MainTimeTrialMenu::DONE_COLOR) + ">" + square + "Done     <color=#" +
                                   hex(MainTimeTrialMenu::NO_HINTS_COLOR) + ">" + square + "No hints     <color=#" +
                                   hex(MainTimeTrialMenu::MISSED_COLOR) + ">" + square +
                                   "Missed\nTap a past day to practise it",
                               30, platform::TextAlign::Center, ui::TEXT_MUTED);
    FixedHeight(legend, 80);

    GameObject& practice = Card(*column, "practiceCard", PRACTICE_CARD_HEIGHT);
    FixedHeight(Label(&practice, "practiceTitle",
                      "<b>Practice</b>  <size=70%><color=#B8C2D6>replay a past day \xC2\xB7 not recorded</color></size>",
                      50, platform::TextAlign::Left),
                64);
    // The pieces and gaps of this strip add up to 110 + 300 + 110 + 270 + 3 * 20 = 850, which has
    // to fit between the card's side paddings.
    GameObject& stepper = CentredStrip(practice, "practiceRow", 120, 20);
    const Vec2 step{DAY_STEP_SIDE, DAY_STEP_SIDE};
    GameObject& previous = ui::MakeIconButton(&stepper, "previousDayButton", "UI/back", ui::BUTTON_NEUTRAL, step);
    FixedWidth(previous, DAY_STEP_SIDE);
    GameObject& date = Label(&stepper, "practiceDate", "", 54);
    date.GetComponent<platform::Text>()->Bold(true).WordWrap(false);
    // A fixed width keeps the arrow buttons in place while the date between them changes.
    FixedWidth(date, 300);
    GameObject& next = ui::MakeIconButton(&stepper, "nextDayButton", "UI/next", ui::BUTTON_NEUTRAL, step);
    FixedWidth(next, DAY_STEP_SIDE);
    platform::Text* practiseLabel = nullptr;
    GameObject& practise =
        DailyButton(stepper, "practiceButton", "Practise", PRACTICE_BLUE, "UI/play", {270, DAY_STEP_SIDE}, practiseLabel);
    // This button is narrower: its label has 270 - 109.5 - 30 = 130.5 to fit in, hence the smaller
    // type. The maximum is lowered along with the size, so that auto sizing cannot take the text
    // above 48.
    practiseLabel->FontSize(48).MaxFontSize(48);
    parts.practiceDate = date.GetComponent<platform::Text>();
    parts.previousDayButton = previous.GetComponent<platform::Button>();
    parts.nextDayButton = next.GetComponent<platform::Button>();
    parts.practiceButton = practise.GetComponent<platform::Button>();

    // Moved rather than copied because the parts hold the list of marks; `parts` must not be used
    // after this line.
    root.AddComponent<MainTimeTrialMenu>(std::move(parts));
    return root;
}

}  // namespace app
