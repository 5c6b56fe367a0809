/*
 * Fills and styles a row's two lines of text and sets how much width the block claims in the row.
 * Either line may be missing: its setters then do nothing, and the chain of calls still goes on.
 */
#include "menus/TextWidget.h"

#include "core/TarvexUtils.h"

// Each object is taken from its Text, so the pair is either both set or both null, and showing a
// line needs no separate template entry.
TextWidget::TextWidget(const Parts& parts)
    : _title(parts.title ? &parts.title->gameObject() : nullptr),
      _titleText(parts.title),
      _description(parts.description ? &parts.description->gameObject() : nullptr),
      _descriptionText(parts.description) {}

TextWidget& TextWidget::Type(TextWidgetTypes type) {
    _type = type;
    auto* element = gameObject().GetComponent<platform::LayoutElement>();
    // The row's layout reads this element, so one is added when the object has none; a later call
    // finds it again and adds no second.
    if (!element) element = &gameObject().AddComponent<platform::LayoutElement>();
    if (type == TextWidgetTypes::MainText) {
        element->FlexibleWidth = 1;
        element->PreferredWidth = -1;
        if (_titleText) _titleText->Margins(MAIN_TEXT_MARGIN, 0, MAIN_TEXT_MARGIN, 0);
        if (_descriptionText) _descriptionText->Margins(MAIN_TEXT_MARGIN, 0, MAIN_TEXT_MARGIN, 0);
    } else {
        // Fixed width: left unset, the widget would take a share of a roomy row's spare width (its lines
        // stretch across it), and the medals beside it would stand elsewhere than in a full row.
        element->FlexibleWidth = 0;
        // Minimum and preferred width are equal, so with no flexible share the block stays at 200
        // units.
        element->MinWidth = COMPLETION_WIDTH;
        element->PreferredWidth = COMPLETION_WIDTH;
        if (_titleText) {
            // Automatic sizing goes off, as it could otherwise replace the fixed font size and
            // make counts differ between rows.
            _titleText->AutoSize(false)
                .FontSize(COMPLETION_FONT_SIZE)
                .Alignment(platform::TextAlign::Right)
                .Margins(0, COMPLETION_MARGIN, 0, COMPLETION_MARGIN);
        }
    }
    return *this;
}

// Only the title is cleaned; a description is shown exactly as given.
TextWidget& TextWidget::Title(const std::string& text) {
    if (_titleText) _titleText->Content(TarvexUtils::CleanText(text));
    return *this;
}

TextWidget& TextWidget::Title(platform::Color color) {
    if (_titleText) _titleText->Tint(color);
    return *this;
}

TextWidget& TextWidget::ShowTitle() {
    if (_title) _title->SetActive(true);
    return *this;
}

TextWidget& TextWidget::Description(const std::string& text) {
    if (_descriptionText) _descriptionText->Content(text);
    return *this;
}

TextWidget& TextWidget::Description(platform::Color color) {
    if (_descriptionText) _descriptionText->Tint(color);
    return *this;
}

TextWidget& TextWidget::ShowDescription() {
    if (_description) _description->SetActive(true);
    return *this;
}

TextWidget& TextWidget::HideDescription() {
    if (_description) _description->SetActive(false);
    return *this;
}
