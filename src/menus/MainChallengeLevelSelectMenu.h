#pragma once
// The level grid of the current pack, under the pack's title, completion and medal counts. The level
// buttons are placed by the scene's layout (button i stands for level i), at least as many as the
// largest pack has levels; each showing dresses and shows exactly the current pack's number of them.
//
// The scene data hands it its pieces: "packTitle", "levelsCompletion", "fastSolveMedals", "flawlessMedals" (texts),
// "scrollRect" (the scroll view), "gridLayout" (the grid inside its "Content") and the level buttons
// on the grid, in order.
#include <vector>

#include "platform/Tasks.h"
#include "platform/UI.h"
#include "services/Menu.h"

class LevelButton;

class MainChallengeLevelSelectMenu : public Menu {
public:
    // Smallest side of a grid cell, and how the side follows the scroll view's width.
    static constexpr float MIN_CELL_SIZE = 125;
    static constexpr float CELL_WIDTH_SHARE = 0.8f;
    static constexpr float CELL_WIDTH_MARGIN = 100;
    static constexpr float CELLS_PER_WIDTH = 5;
    // A pack whose buttons all fit the screen at that side or larger gets the screen's height: as many
    // columns as make the buttons largest (up to MAX_CELL_SIZE), the rows a little apart, centred.
    static constexpr int MIN_COLUMNS = 3, MAX_COLUMNS = 7;
    static constexpr float MAX_CELL_SIZE = 240;
    // Room kept at the sides of the scroll view (above and below, the scroll content's padding).
    static constexpr float GRID_SIDE_ROOM = 30;

    // How the grid lays out a pack: columns, the cells' side, the gap between rows, and the room above
    // the first row.
    struct GridFit {
        int columns = static_cast<int>(CELLS_PER_WIDTH);
        float side = MIN_CELL_SIZE;
        float rowSpacing = 0;
        float top = 0;
    };
    // For that many buttons in a room of that size (layout units), no button smaller than minSide,
    // with gaps of spacing (rows may widen theirs up to twice that). A pack that cannot fit scrolls,
    // CELLS_PER_WIDTH buttons of minSide to a row.
    static GridFit FitGrid(int buttons, platform::Vec2 room, float minSide, float spacing);

    struct Parts {
        platform::Text* packTitle = nullptr;
        platform::Text* levelsCompletion = nullptr;
        platform::Text* fastSolveMedals = nullptr;
        platform::Text* flawlessMedals = nullptr;
        platform::GridLayoutGroup* gridLayout = nullptr;
        platform::ScrollView* scrollRect = nullptr;
        std::vector<LevelButton*> levelButtons;
    };

    explicit MainChallengeLevelSelectMenu(const Parts& parts);
    const char* KindName() const override { return "MainChallengeLevelSelectMenu"; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A window that changes shape lays the grid out again.
    void Update() override;

    // The action run after the current level is set by a level button.
    MainChallengeLevelSelectMenu& StartGame(Action action);
    // Refreshes titles, counts and buttons from the current pack and the player data.
    void UpdateGrid();
    // The cell side for a scroll view of that width, in layout units.
    static float CellSizeFor(float scrollViewWidth);

    const std::vector<LevelButton*>& LevelButtons() const { return _levelButtons; }
    platform::GridLayoutGroup* GridLayout() const { return _gridLayout; }
    platform::ScrollView* ScrollRect() const { return _scrollRect; }

private:
    void SetUpOnce();
    platform::Task ResizeGrid();
    void FitGridToView();

    platform::Text* _packTitle = nullptr;
    platform::Text* _levelsCompletion = nullptr;
    platform::Text* _fastSolveMedals = nullptr;
    platform::Text* _flawlessMedals = nullptr;
    platform::GridLayoutGroup* _gridLayout = nullptr;
    platform::ScrollView* _scrollRect = nullptr;
    std::vector<LevelButton*> _levelButtons;
    Action _startGame;
    platform::TaskHandle _resize;
    platform::Vec2 _fittedTo{};  // the scroll view's size the grid was last laid out for
    int _shownButtons = 0;
    float _spacing = 0;  // the layout's gap between buttons
    bool _setUp = false;
};
