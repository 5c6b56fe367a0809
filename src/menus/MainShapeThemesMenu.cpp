#include "menus/MainShapeThemesMenu.h"

#include "menus/ShapesPreviewWidget.h"
#include "menus/TextWidget.h"
#include "menus/ToggleWidget.h"
#include "platform/UI.h"
#include "services/VariableManager.h"

void MainShapeThemesMenu::Bind() {
    if (_bound) return;
    _bound = true;
    platform::GameObject* titleBox = gameObject().FindDescendant("titleBox");
    _titleBox = titleBox ? titleBox->GetComponent<platform::LayoutElement>() : nullptr;
    _flavorText = gameObject().FindDescendant("flavorText");
}

MetadataTable MainShapeThemesMenu::MetadataHashTable() {
    const MetadataTable* table = MetadataLoader::LoadTable(MetadataTypes::ShapeThemes);
    return table ? *table : MetadataTable{};
}

void MainShapeThemesMenu::Init() {
    ListViewMenu::Init();
    Bind();
    VariableManager* variables = S::VariableManager();
    if (!variables) return;
    // The line under the title is only worth its room when the banner takes none from the list.
    const bool adsEnabled = variables->PlayerData().AdsEnabled();
    if (_titleBox) _titleBox->PreferredHeight = adsEnabled ? TITLE_BOX_HEIGHT_WITH_ADS : TITLE_BOX_HEIGHT;
    if (_flavorText) _flavorText->SetActive(adsEnabled);
    SetShapeTheme(variables->PlayerData().ActiveShapeTheme());
}

ListViewButton* MainShapeThemesMenu::SpawnButton(const std::string& key) {
    ListViewButton* row = SpawnRow();
    if (!row) return nullptr;
    const VariableManager* variables = S::VariableManager();
    const std::string active = variables ? variables->PlayerData().ActiveShapeTheme() : Constants::DEFAULT_STRING;

    auto* preview = row->AddWidget<ShapesPreviewWidget>(PrefabRole::ShapeThemeWidget);
    if (preview) preview->ShapeTheme(key).Init().Enable();

    auto* text = row->AddWidget<TextWidget>(PrefabRole::TextWidget);
    if (text) {
        const auto record = MetadataLoader::ShapeTheme(key);
        text->Type(TextWidgetTypes::MainText).Title(record ? record->Title : key).ShowTitle().Enable();
    }

    auto* toggle = row->AddWidget<ToggleWidget>(PrefabRole::ToggleWidget);
    if (toggle) toggle->Active(key == active).Enable();

    row->Id(key).Icon(preview).Text(text).Action(toggle);
    row->OnClick([this, key] { SetShapeTheme(key); });
    return row;
}

void MainShapeThemesMenu::SetShapeTheme(const std::string& theme) {
    if (VariableManager* variables = S::VariableManager()) variables->PlayerData().ActiveShapeTheme(theme);
    for (ListViewButton* row : ListViewButtons())
        if (auto* toggle = row->Action<ToggleWidget>()) toggle->Active(row->Id() == theme);
}
