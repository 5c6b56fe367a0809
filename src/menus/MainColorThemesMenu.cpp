#include "menus/MainColorThemesMenu.h"

#include "menus/ColorsPreviewWidget.h"
#include "menus/TextWidget.h"
#include "menus/ToggleWidget.h"
#include "platform/UI.h"
#include "services/VariableManager.h"

void MainColorThemesMenu::Bind() {
    if (_bound) return;
    _bound = true;
    platform::GameObject* titleBox = gameObject().FindDescendant("titleBox");
    _titleBox = titleBox ? titleBox->GetComponent<platform::LayoutElement>() : nullptr;
    _flavorText = gameObject().FindDescendant("flavorText");
}

MetadataTable MainColorThemesMenu::MetadataHashTable() {
    const MetadataTable* table = MetadataLoader::LoadTable(MetadataTypes::ColorThemes);
    return table ? *table : MetadataTable{};
}

void MainColorThemesMenu::Init() {
    ListViewMenu::Init();
    Bind();
    VariableManager* variables = S::VariableManager();
    if (!variables) return;
    // The line under the title is only worth its room when the banner takes none from the list.
    const bool adsEnabled = variables->PlayerData().AdsEnabled();
    if (_titleBox) _titleBox->PreferredHeight = adsEnabled ? TITLE_BOX_HEIGHT_WITH_ADS : TITLE_BOX_HEIGHT;
    if (_flavorText) _flavorText->SetActive(adsEnabled);
    SetColorTheme(variables->PlayerData().ActiveColourTheme());
}

ListViewButton* MainColorThemesMenu::SpawnButton(const std::string& key) {
    if (key == Constants::COLORBLIND_THEME_STRING) return nullptr;
    ListViewButton* row = SpawnRow();
    if (!row) return nullptr;
    const VariableManager* variables = S::VariableManager();
    const std::string active = variables ? variables->PlayerData().ActiveColourTheme() : Constants::DEFAULT_STRING;

    auto* preview = row->AddWidget<ColorsPreviewWidget>(PrefabRole::ColorThemeWidget);
    if (preview) preview->ColorTheme(key).Init().Enable();

    auto* text = row->AddWidget<TextWidget>(PrefabRole::TextWidget);
    if (text) {
        const auto record = MetadataLoader::ColorTheme(key);
        text->Type(TextWidgetTypes::MainText).Title(record ? record->Title : key).ShowTitle().Enable();
    }

    auto* toggle = row->AddWidget<ToggleWidget>(PrefabRole::ToggleWidget);
    if (toggle) toggle->Active(key == active).Enable();

    row->Id(key).Icon(preview).Text(text).Action(toggle);
    row->OnClick([this, key] { SetColorTheme(key); });
    return row;
}

void MainColorThemesMenu::SetColorTheme(const std::string& colorTheme) {
    if (VariableManager* variables = S::VariableManager()) variables->PlayerData().ActiveColourTheme(colorTheme);
    for (ListViewButton* row : ListViewButtons())
        if (auto* toggle = row->Action<ToggleWidget>()) toggle->Active(row->Id() == colorTheme);
}
