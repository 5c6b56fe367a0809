#pragma once
// A row's text block: a title line and a description line under it. Its type decides how it sits in
// the row: the main text stretches over the free width, a completion count keeps a fixed width at the
// right-hand end.
//
// The template hands it "title" and "description" (each a Text); the widget's own object
// carries the LayoutElement the row's layout reads.
#include <string>

#include "menus/ListViewWidget.h"
#include "platform/Math.h"
#include "platform/UI.h"

enum class TextWidgetTypes { MainText, Completion };

class TextWidget : public ListViewWidget {
public:
    // Sizes the type sets, in canvas units.
    static constexpr float MAIN_TEXT_MARGIN = 20;
    static constexpr float COMPLETION_WIDTH = 200;
    static constexpr float COMPLETION_FONT_SIZE = 50;
    static constexpr float COMPLETION_MARGIN = 10;

    struct Parts {
        platform::Text* title = nullptr;
        platform::Text* description = nullptr;
    };

    explicit TextWidget(const Parts& parts);
    const char* KindName() const override { return "TextWidget"; }

    TextWidget& Type(TextWidgetTypes type);
    TextWidgetTypes Type() const { return _type; }
    // The title keeps only the characters its font can draw, so a catalogue title never shows boxes.
    TextWidget& Title(const std::string& text);
    TextWidget& Title(platform::Color color);
    TextWidget& ShowTitle();
    TextWidget& Description(const std::string& text);
    TextWidget& Description(platform::Color color);
    TextWidget& ShowDescription();
    TextWidget& HideDescription();

    platform::Text* TitleText() { return _titleText; }
    platform::Text* DescriptionText() { return _descriptionText; }

private:

    platform::GameObject* _title = nullptr;
    platform::Text* _titleText = nullptr;
    platform::GameObject* _description = nullptr;
    platform::Text* _descriptionText = nullptr;
    TextWidgetTypes _type = TextWidgetTypes::MainText;
};
