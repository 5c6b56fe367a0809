#pragma once
// The base of the list screens (the level packs, the shape themes, the colour themes): every time the
// screen comes into view it throws its rows away and builds them again from the catalogue table it
// lists, so each showing reflects the current catalogue and player data. Rows stay while the screen
// is hidden.
//
// The template hands it "container", the rectangle inside the screen's scroll view that receives the rows
// (anchored across the top of the view's "Content"); its height is set here, its rows placed by its
// own vertical layout.
#include <string>
#include <vector>

#include "data/MetadataLoader.h"
#include "menus/ListViewButton.h"
#include "services/Menu.h"

class ListViewMenu : public Menu {
public:
    static constexpr float DEFAULT_ROW_HEIGHT = 125;
    static constexpr float DEFAULT_SPACING = 20;
    // Room under the last row for the banner advert.
    static constexpr float BANNER_ROOM = 200;

    const char* KindName() const override { return "ListViewMenu"; }
    void OnEnable() override { Init(); }

    // The table to list: key -> catalogue record.
    virtual MetadataTable MetadataHashTable() = 0;
    // The rebuild; subclasses add their own steps after it.
    virtual void Init();
    virtual void SpawnList();
    // The row for one key, or nullptr to leave the key out.
    virtual ListViewButton* SpawnButton(const std::string& key) = 0;
    void ExpandContainer();

    platform::GameObject* Container() { return _container; }
    ListViewMenu& Container(platform::GameObject& container) { _container = &container; return *this; }
    const std::vector<ListViewButton*>& ListViewButtons() const { return _listViewButtons; }
    const MetadataTable& MetadataHashtable() const { return _metadataHashtable; }
    float RowHeight() const { return _rowHeight; }
    ListViewMenu& RowHeight(float height) { _rowHeight = height; return *this; }
    float Spacing() const { return _spacing; }
    ListViewMenu& Spacing(float spacing) { _spacing = spacing; return *this; }

    // The records of a table in list order: "default" first, the rest by key as text.
    static std::vector<std::shared_ptr<const ListViewMetadata>> ListOrder(const MetadataTable& table);
    // The keys of the listed table in the order their rows are built; ListOrder unless a list knows
    // better.
    virtual std::vector<std::string> ListKeys() const;

protected:
    // A new, empty row at the end of the container; nullptr without a row template.
    ListViewButton* SpawnRow();

private:
    void DestroyRows();

    platform::GameObject* _container = nullptr;
    std::vector<ListViewButton*> _listViewButtons;
    float _rowHeight = DEFAULT_ROW_HEIGHT;
    float _spacing = DEFAULT_SPACING;
    MetadataTable _metadataHashtable;
};
