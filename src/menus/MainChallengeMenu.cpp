/*
 * Builds the rows of the pack list and decides what each one shows and does when tapped.
 * SpawnButton looks the pack up and then takes one of two paths: a locked pack gets a padlock and
 * a popup naming the pack it waits for, an open one gets its medals, its count and a click that
 * selects it. Both paths rest on the player's completion counts, read anew for each row.
 */
#include "menus/MainChallengeMenu.h"

#include "data/LevelPackOrder.h"
#include "menus/LockWidget.h"
#include "menus/MainMainMenu.h"
#include "menus/MedalsWidget.h"
#include "menus/TextWidget.h"
#include "services/ConfirmationPopup.h"
#include "services/S.h"
#include "services/VariableManager.h"

namespace {
const models::PlayerData& Player() { return S::VariableManager()->PlayerData(); }
}  // namespace

void MainChallengeMenu::Awake() {
    // Replaces the default height of 125 before the base does its own waking.
    RowHeight(PACK_ROW_HEIGHT);
    ListViewMenu::Awake();
}

MainChallengeMenu& MainChallengeMenu::GoToLevelSelect(Action action) {
    _gotoLevelSelect = std::move(action);
    return *this;
}

MetadataTable MainChallengeMenu::MetadataHashTable() {
    const MetadataTable* table = MetadataLoader::LoadTable(MetadataTypes::LevelPacks);
    // A table that cannot be loaded gives an empty list rather than a null dereference.
    return table ? *table : MetadataTable{};
}

// No pack is keyed "default", so the plain list order would bury the one open pack of a new player
// under the locked ones.
std::vector<std::string> MainChallengeMenu::ListKeys() const { return LevelPackOrder(MetadataHashtable()); }

// Gold needs exact equality: 20 of 20 is wrapped in the colour tag, 19 of 20 stays plain.
std::string MainChallengeMenu::CompletionText(int completed, int noOfLevels) {
    const std::string text = std::to_string(completed) + "/" + std::to_string(noOfLevels);
    return completed == noOfLevels ? std::string("<color=#") + GOLD + ">" + text + "</color>" : text;
}

// The colour is written with eight digits, so the title also carries the alpha of the pack's
// colour.
std::string MainChallengeMenu::LockedMessage(const LevelPackDetails& required) {
    return "Complete <color=#" + ColorToHex(required.GetPackColor(), true) + ">\"" + required.Title +
           "\"</color> to unlock this pack!";
}

// A requirement naming no pack of the catalogue cannot be met; such a pack stays open rather than
// locked for ever.
bool MainChallengeMenu::IsLocked(const LevelPackDetails& pack) {
    if (pack.Requirement.empty()) return false;
    const auto required = MetadataLoader::LevelPack(pack.Requirement);
    if (!required) return false;
    // Every level of the required pack must be done: with 20 levels, 19 completed still locks and
    // 20 opens.
    const int completed = Player().CountCompletedLevelsForLevelPack(pack.Requirement);
    return completed < required->NoOfLevels;
}

void MainChallengeMenu::ExplainLock(const LevelPackDetails& required) {
    ConfirmationPopup* popup = SpawnConfirmationPopup();
    if (!popup) return;
    // The button gets no action of its own, as the message is purely informative.
    popup->Message(LockedMessage(required)).YesButton("Ok", nullptr);
    popup->Show();
}

// Returns nullptr, which leaves the key out, when the catalogue has no such pack or no row can be
// made. A widget that cannot be added is just skipped and the row is still built.
ListViewButton* MainChallengeMenu::SpawnButton(const std::string& key) {
    const auto pack = MetadataLoader::LevelPack(key);
    if (!pack) return nullptr;
    ListViewButton* row = SpawnRow();
    if (!row) return nullptr;
    row->Id(key);

    if (auto* text = row->AddWidget<TextWidget>(PrefabRole::TextWidget)) {
        text->Type(TextWidgetTypes::MainText)
            .Title(pack->Title)
            .Title(pack->GetPackColor())
            .Description(pack->Description)
            .ShowTitle()
            .ShowDescription()
            .Enable();
        row->Text(text);
    }

    const models::PackCompletionStats stats = Player().GetLevelPackCompletionStats(key);

    if (IsLocked(*pack)) {
        if (auto* lock = row->AddWidget<LockWidget>(PrefabRole::LockWidget)) lock->Enable();
        // This lookup already succeeded inside IsLocked, which otherwise reports the pack as open,
        // so the click can dereference the result.
        const auto required = MetadataLoader::LevelPack(pack->Requirement);
        row->OnClick([this, required] { ExplainLock(*required); });
        // Leaving here keeps medals, count and the selecting click off a locked row.
        return row;
    }

    MedalsWidget* medals = nullptr;
    // A pack medal takes that medal on every level: 19 of 20 shows nothing.
    if (stats.fastSolveMedals >= pack->NoOfLevels) {
        medals = row->AddWidget<MedalsWidget>(PrefabRole::MedalsWidget);
        if (medals) medals->ShowFastSolveMedal().HideFlawlessMedal().Enable();
    }
    if (stats.flawlessMedals >= pack->NoOfLevels) {
        // Both medals share one widget: if the fast-solve branch made it, the flawless medal
        // hidden there is simply shown, otherwise a new widget is added with the fast-solve medal
        // hidden.
        if (medals) {
            medals->ShowFlawlessMedal();
        } else if ((medals = row->AddWidget<MedalsWidget>(PrefabRole::MedalsWidget))) {
            medals->ShowFlawlessMedal().HideFastSolveMedal().Enable();
        }
    }
    if (!medals)
        if (auto* layout = row->Layout()) layout->Spacing = NO_MEDALS_SPACING;

    if (auto* completion = row->AddWidget<TextWidget>(PrefabRole::TextWidget)) {
        completion->Type(TextWidgetTypes::Completion)
            .Title(CompletionText(stats.completed, pack->NoOfLevels))
            .ShowTitle()
            .Enable();
    }

    // The pack is stored before the action runs because the level grid reads the current pack as
    // soon as it is enabled.
    row->OnClick([this, pack] {
        S::VariableManager()->CurrentLevelPack(pack);
        if (_gotoLevelSelect) _gotoLevelSelect();
    });
    return row;
}
