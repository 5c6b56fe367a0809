/*
 * Builds a list screen's rows from a table of metadata. Init drops the old rows, fetches the table
 * and has SpawnList make one row per key in ListOrder's order, and ExpandContainer then makes the
 * container tall enough for them. A key whose SpawnButton gives null gets no row and no room.
 */
#include "menus/ListViewMenu.h"

#include <algorithm>

#include "core/vocabulary/Constants.h"
#include "services/VariableManager.h"

void ListViewMenu::Init() {
    DestroyRows();
    // ExpandContainer adds to the height it finds, so without this reset the list would grow
    // taller with each Init.
    if (_container) _container->transform().SizeDelta({0, 0});
    _metadataHashtable = MetadataHashTable();
    SpawnList();
}

// Old rows leave the layout at once; the objects themselves go at the end of the frame.
void ListViewMenu::DestroyRows() {
    for (ListViewButton* row : _listViewButtons) {
        if (!row || row->gameObject().Destroyed()) continue;
        row->gameObject().SetActive(false);
        row->gameObject().Destroy();
    }
    _listViewButtons.clear();
}

std::vector<std::shared_ptr<const ListViewMetadata>> ListViewMenu::ListOrder(const MetadataTable& table) {
    std::vector<std::shared_ptr<const ListViewMetadata>> records;
    // Records of another kind than ListViewMetadata are left out of the list.
    for (const auto& [key, record] : table)
        if (auto listed = std::dynamic_pointer_cast<const ListViewMetadata>(record)) records.push_back(listed);
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        // The default entry goes first and the others follow by key: "b", the default and "a" come
        // out as the default, "a", "b".
        const bool aDefault = a->Key == Constants::DEFAULT_STRING, bDefault = b->Key == Constants::DEFAULT_STRING;
        if (aDefault != bDefault) return aDefault;
        return a->Key < b->Key;
    });
    return records;
}

std::vector<std::string> ListViewMenu::ListKeys() const {
    std::vector<std::string> keys;
    for (const auto& record : ListOrder(_metadataHashtable)) keys.push_back(record->Key);
    return keys;
}

void ListViewMenu::SpawnList() {
    for (const std::string& key : ListKeys())
        if (ListViewButton* row = SpawnButton(key)) _listViewButtons.push_back(row);
    ExpandContainer();
}

void ListViewMenu::ExpandContainer() {
    if (!_container) return;
    const bool adsEnabled = S::VariableManager()->PlayerData().AdsEnabled();
    const float rows = static_cast<float>(_listViewButtons.size());
    platform::Vec2 size = _container->transform().SizeDelta();
    // Each row counts one spacing, the last one too: 3 rows of height 100 with spacing 10 add 330,
    // plus BANNER_ROOM while ads are on.
    size.y += rows * (_rowHeight + _spacing) + (adsEnabled ? BANNER_ROOM : 0);
    _container->transform().SizeDelta(size);
}

// Each row stands as high as the container counts it, whatever height its template has.
ListViewButton* ListViewMenu::SpawnRow() {
    if (!_container) return nullptr;
    ListViewButton* row = S::PrefabManager()->SpawnAs<ListViewButton>(PrefabRole::ListViewButton, _container);
    if (!row) return nullptr;
    platform::GameObject& o = row->gameObject();
    auto* element = o.GetComponent<platform::LayoutElement>();
    if (!element) element = &o.AddComponent<platform::LayoutElement>();
    element->MinHeight = element->PreferredHeight = _rowHeight;
    return row;
}
