#pragma once
// Casual's reward for a cleared level: "Level Clear!", the time of the attempt, the messages for a new
// best time, a flawless clear and a fast solve, their medals one after another, and three ways on
// (level select, the same level again, the next level).
//
// The scene data hands it its elements: the texts "message" and "time", the message objects "newBestTimeMessage",
// "flawlessMessage" and "fastSolveMessage", the medals "flawlessMedal" and "fastSolveMedal", and the
// buttons "menuSelectButton", "restartLevelButton" and "nextLevelButton".
#include <string>

#include "levelscreen/Medal.h"
#include "platform/UI.h"
#include "services/Popup.h"
#include "services/PrefabManager.h"

class LevelClearPopup : public Popup {
public:
    static constexpr PrefabRole PREFAB_ROLE = PrefabRole::LevelClearPopup;

    struct Parts {
        platform::Text* message = nullptr;
        platform::Text* time = nullptr;
        platform::GameObject* newBestTimeMessage = nullptr;
        platform::GameObject* flawlessMessage = nullptr;
        platform::GameObject* fastSolveMessage = nullptr;
        Medal* flawlessMedal = nullptr;
        Medal* fastSolveMedal = nullptr;
        platform::Button* menuSelectButton = nullptr;
        platform::Button* restartLevelButton = nullptr;
        platform::Button* nextLevelButton = nullptr;
    };

    explicit LevelClearPopup(const Parts& parts);
    const char* KindName() const override { return "LevelClearPopup"; }
    void Awake() override;

    LevelClearPopup& SetMessage(const std::string& message);
    LevelClearPopup& SetTime(const std::string& time);
    LevelClearPopup& NewBestTime(bool newBestTime);
    LevelClearPopup& IsFlawless(bool isFlawless);
    LevelClearPopup& IsFastSolve(bool isFastSolve);
    // Each adds a click handler that runs the action and switches the popup off at once: all three
    // leave the scene, so there is no exit animation to wait for.
    LevelClearPopup& MenuSelectButton(Action action);
    LevelClearPopup& RestartLevelButton(Action action);
    LevelClearPopup& NextLevelButton(Action action);

    // Lines up the medals behind the entrance, fast solve first, then comes in.
    void Show() override;
    // The back key is the level-select button.
    Action OnBack() override;
    // The message, the time, the records and medals won, and the three buttons.
    std::string Announcement() const override;

    // How the icon buttons are named to a screen reader: what their pictures show.
    static constexpr const char* MENU_SELECT_LABEL = "Levels";
    static constexpr const char* RESTART_LEVEL_LABEL = "Restart";

    Medal* FastSolveMedal();
    Medal* FlawlessMedal();
    platform::Button* MenuSelectButtonUi();
    platform::Button* RestartLevelButtonUi();
    platform::Button* NextLevelButtonUi();

private:
    void SetUpOnce();
    void AddLeavingListener(platform::Button* button, Action action);

    platform::GameObject* _newBestTimeMessage = nullptr;
    platform::GameObject* _flawlessMessage = nullptr;
    platform::GameObject* _fastSolveMessage = nullptr;
    Medal* _flawlessMedal = nullptr;
    Medal* _fastSolveMedal = nullptr;
    platform::Text* _message = nullptr;
    platform::Text* _time = nullptr;
    platform::Button* _menuSelectButton = nullptr;
    platform::Button* _restartLevelButton = nullptr;
    platform::Button* _nextLevelButton = nullptr;
    bool _isFlawless = false;
    bool _isFastSolve = false;
    bool _setUp = false;
};
