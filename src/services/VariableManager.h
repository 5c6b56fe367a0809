#pragma once
// The run-time state that outlives a scene: what the menus chose for the next game, the menu the Main
// scene reopens with, the one live player record and the interstitial timer. Everything here except the
// player record is forgotten when the game ends; the record saves itself through its setters.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/vocabulary/GameEnums.h"
#include "data/Metadata.h"
#include "data/PlayerData.h"
#include "platform/Behaviour.h"
#include "core/vocabulary/Menus.h"

class VariableManager : public platform::Behaviour {
public:
    // Seconds from the end of one watched advert to the next due interstitial, and the longer wait a new
    // player gets before the first one.
    static constexpr float TIME_BETWEEN_ADS = 180;
    static constexpr float FIRST_TIME_BETWEEN_ADS = 300;
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int AD_HISTORY_SLOTS = 5;

    static VariableManager* Instance() { return _instance; }
    const char* KindName() const override { return "VariableManager"; }

    void Awake() override;
    void OnDestroy() override;

    // What the menus chose; plain fields, never saved.
    GameModes GameMode() const { return _gameMode; }
    VariableManager& GameMode(GameModes gameMode) { _gameMode = gameMode; return *this; }
    const std::shared_ptr<const LevelPackDetails>& CurrentLevelPack() const { return _currentLevelPack; }
    VariableManager& CurrentLevelPack(std::shared_ptr<const LevelPackDetails> pack) {
        _currentLevelPack = std::move(pack);
        return *this;
    }
    int CurrentLevel() const { return _currentLevel; }
    VariableManager& CurrentLevel(int level) { _currentLevel = level; return *this; }
    Menus Menu() const { return _menu; }
    VariableManager& Menu(Menus menu) { _menu = menu; return *this; }
    // The past day (a UTC day number) the daily screen chose to practise; nothing for the player's own
    // daily challenge.
    const std::optional<std::int64_t>& DailyPracticeDay() const { return _dailyPracticeDay; }
    VariableManager& DailyPracticeDay(std::optional<std::int64_t> day) {
        _dailyPracticeDay = day;
        return *this;
    }

    // The one live player record.
    models::PlayerData& PlayerData() { return _playerData; }
    const models::PlayerData& PlayerData() const { return _playerData; }
    int NoOfHints() const { return _playerData.NoOfHints(); }
    const std::string& ShapeTheme() const { return _playerData.ActiveShapeTheme(); }
    const std::string& ColorTheme() const { return _playerData.ActiveColourTheme(); }
    bool MusicOn() const { return _playerData.MusicOn(); }
    bool SoundOn() const { return _playerData.SFXOn(); }

    // An iPhone or a macOS player: chooses the advert unit ids.
    static bool IsIOS();
    // Brings an older record up to the current version.
    void UpdatePlayerData();
    // Sizes every text by the player's text size; at start and after each change of the setting.
    void ApplyTextScale() const;

    // The interstitial timer. An interstitial is due once the timer has run out, and only while the
    // player has adverts on.
    bool IsTimeToPlayAd() const { return _playerData.AdsEnabled() && _timeToPlayAd; }
    VariableManager& TimeToPlayAd(bool value);
    // (Re)starts the wait for the next interstitial: 300 s for a player's very first game (which clears
    // the first-play flag), 180 s otherwise.
    void StartTimerForNextAd();
    bool HasAdTimerStarted() const { return _hasAdTimerStarted; }
    float TimeBetweenAds() const { return _timeBetweenAds; }
    platform::Task WaitForNextAd();

private:
    void StartUp();

    static inline VariableManager* _instance = nullptr;

    GameModes _gameMode = GameModes::Arcade;
    std::shared_ptr<const LevelPackDetails> _currentLevelPack;
    int _currentLevel = 0;
    models::PlayerData _playerData;
    Menus _menu = Menus::Main_Main;
    std::optional<std::int64_t> _dailyPracticeDay;

    bool _timeToPlayAd = false;
    platform::TaskHandle _adTimer;
    float _timeBetweenAds = TIME_BETWEEN_ADS;
    bool _hasAdTimerStarted = false;
};
