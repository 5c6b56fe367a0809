/*
 * Rebuilds the headings of the pause menu each time it is enabled, by a switch on the current game
 * mode. Values come in through the chained setters, each of which also shows its text, while
 * RefreshHeadings decides layout, colours and the high-score row. Because Zen and Casual hide the
 * score text during that refresh, values must be set before the menu is enabled; a later ScoreText
 * call would bring the score back beside the caption. Puzzle, record and streak are read afresh at
 * each refresh.
 */
#include "levelscreen/LevelPauseMenu.h"

#include "core/puzzle/CivilDate.h"
#include "data/Colors.h"
#include "data/DailyRecord.h"
#include "levelscreen/LevelScreenParts.h"
#include "platform/AppServices.h"
#include "services/TimeText.h"
#include "services/VariableManager.h"

using levelscreen::SetShown;
using platform::Text;

namespace {

// The daily challenge's gold, and the blue of a practice.
constexpr platform::Color DAILY_GOLD{1, 0.82f, 0.3f, 1};
constexpr platform::Color PRACTICE_BLUE{0.62f, 0.72f, 0.95f, 1};

// The text is taken by reference, so callers check for a missing element first. It is shown as
// well as filled because CaptionLayout may have hidden it.
Text& Set(Text& text, const std::string& content) {
    SetShown(&text.gameObject(), true);
    return text.Content(content);
}

}  // namespace

LevelPauseMenu::LevelPauseMenu(const Parts& parts)
    : _resumeButton(parts.resumeButton),
      _scoreHeader(parts.scoreHeader),
      _scoreText(parts.scoreText),
      _timeHeader(parts.timeHeader),
      _timeRemainingText(parts.timeRemainingText),
      _highscoreHeader(parts.highscoreHeader),
      _highscoreText(parts.highscoreText),
      _gameModeText(parts.gameModeText) {}

LevelPauseMenu& LevelPauseMenu::ResumeButton(Action action) {
    levelscreen::AddClickListener(_resumeButton, std::move(action));
    return *this;
}

LevelPauseMenu& LevelPauseMenu::ScoreHeader(const std::string& text) {
    if (_scoreHeader) Set(*_scoreHeader, text);
    return *this;
}

LevelPauseMenu& LevelPauseMenu::ScoreText(const std::string& text) {
    if (_scoreText) Set(*_scoreText, text);
    return *this;
}

LevelPauseMenu& LevelPauseMenu::TimeHeader(const std::string& text) {
    if (_timeHeader) Set(*_timeHeader, text);
    return *this;
}

LevelPauseMenu& LevelPauseMenu::TimeRemainingText(const std::string& text) {
    if (_timeRemainingText) Set(*_timeRemainingText, text);
    return *this;
}

LevelPauseMenu& LevelPauseMenu::HighscoreHeader(const std::string& text) {
    if (_highscoreHeader) Set(*_highscoreHeader, text);
    return *this;
}

LevelPauseMenu& LevelPauseMenu::HighscoreText(const std::string& text) {
    if (_highscoreText) Set(*_highscoreText, text);
    return *this;
}

void LevelPauseMenu::OnEnable() { RefreshHeadings(); }

// Null when there is no header; ShowHighscoreRow can pass that on because SetShown ignores null.
platform::GameObject* LevelPauseMenu::HighscoreRow() {
    return _highscoreHeader ? _highscoreHeader->gameObject().Parent() : nullptr;
}

void LevelPauseMenu::ShowHighscoreRow(bool shown) { SetShown(HighscoreRow(), shown); }

// Zen and Casual show a caption instead of a score: it spans the row, centred.
void LevelPauseMenu::CaptionLayout() {
    if (_scoreText) SetShown(&_scoreText->gameObject(), false);
    // Undoes the gap and the left alignment that Arcade and TimeTrial set on the same header.
    if (_scoreHeader) _scoreHeader->Margins(0, 0, 0, 0).Alignment(platform::TextAlign::Center);
    ScoreHeader(PuzzleCaption());
}

std::string LevelPauseMenu::PuzzleCaption() {
    const VariableManager* variables = S::VariableManager();
    const auto& pack = variables->CurrentLevelPack();
    // Without a current pack the caption falls back to white with an empty title, so it still ends
    // in the level number.
    const std::string colour = pack ? levelscreen::ColorHex(pack->GetPackColor()) : levelscreen::ColorHex(Colors::WHITE);
    const std::string title = pack ? pack->Title : "";
    // Levels are stored from zero and shown from one: stored level 2 reads as 3.
    return "<color=#" + colour + ">" + title + "</color> - " + std::to_string(variables->CurrentLevel() + 1);
}

// A row that a mode fills is shown again, so the menu never depends on what an earlier showing hid.
void LevelPauseMenu::RefreshHeadings() {
    const VariableManager* variables = S::VariableManager();
    const GameModes mode = variables->GameMode();
    if (_gameModeText) _gameModeText->Content(ToString(mode));
    switch (mode) {
        case GameModes::Zen:
            if (_gameModeText) _gameModeText->Tint(Colors::ZEN);
            CaptionLayout();
            TimeHeader("Progress: ");
            ShowHighscoreRow(false);
            break;
        case GameModes::Casual: {
            if (_gameModeText) _gameModeText->Tint(Colors::CASUAL);
            CaptionLayout();
            TimeHeader("Time Used:");
            const auto& pack = variables->CurrentLevelPack();
            // Stays null when there is no pack or the level has no record, and the row is then
            // hidden.
            const models::LevelCompletionStatus* record = nullptr;
            if (pack)
                for (const auto& r : variables->PlayerData().CompletedLevels())
                    if (r.PackId == pack->Key && r.Level == variables->CurrentLevel()) {
                        // Pack and level must both match, since a level number alone does not tell
                        // packs apart; the first match ends the search.
                        record = &r;
                        break;
                    }
            if (record) {
                ShowHighscoreRow(true);
                HighscoreHeader("Best Time:");
                HighscoreText(TimeText::Format(record->BestTime));
            } else {
                ShowHighscoreRow(false);
            }
            break;
        }
        case GameModes::Arcade:
            if (_gameModeText) _gameModeText->Tint(Colors::ARCADE);
            // CaptionLayout leaves this header centred without a gap, so both are set again here.
            if (_scoreHeader)
                _scoreHeader->Margins(0, 0, ARCADE_HEADER_GAP, 0).Alignment(platform::TextAlign::Left);
            ScoreHeader("Score:");
            TimeHeader("Time Left:");
            ShowHighscoreRow(true);
            HighscoreHeader("Highscore:");
            HighscoreText(std::to_string(variables->PlayerData().ArcadeHighscore()));
            break;
        case GameModes::TimeTrial: {
            // The puzzle of the five and the clock, with the streak a finished day would carry on.
            const bool practice = variables->DailyPracticeDay().has_value();
            // Replaces the mode name set above: a practice day, when there is one, gives
            // "Practice" in blue, otherwise "Daily" in gold.
            if (_gameModeText) _gameModeText->Content(practice ? "Practice" : "Daily").Tint(practice ? PRACTICE_BLUE : DAILY_GOLD);
            if (_scoreHeader)
                _scoreHeader->Margins(0, 0, ARCADE_HEADER_GAP, 0).Alignment(platform::TextAlign::Left);
            ScoreHeader("Puzzle:");
            TimeHeader("Time:");
            ShowHighscoreRow(!practice);
            // A practice shows no streak row, so the streak need not be worked out.
            if (practice) break;
            // Today is taken in UTC, so the streak moves on to a new day at midnight UTC and not
            // at the player's local midnight.
            const int streak = models::CurrentStreak(variables->PlayerData().DailyResults(),
                                                     DayOfUtcSeconds(platform::Clock::UtcNow()));
            HighscoreHeader("Streak:");
            // Only exactly 1 takes the singular: 0 gives "0 days", 1 gives "1 day".
            HighscoreText(std::to_string(streak) + (streak == 1 ? " day" : " days"));
            break;
        }
        default: break;
    }
}

platform::Button* LevelPauseMenu::ResumeButtonUi() {
    return _resumeButton;
}
Text* LevelPauseMenu::ScoreHeaderUi() {
    return _scoreHeader;
}
Text* LevelPauseMenu::ScoreTextUi() {
    return _scoreText;
}
Text* LevelPauseMenu::TimeHeaderUi() {
    return _timeHeader;
}
Text* LevelPauseMenu::TimeRemainingTextUi() {
    return _timeRemainingText;
}
Text* LevelPauseMenu::HighscoreHeaderUi() {
    return _highscoreHeader;
}
Text* LevelPauseMenu::HighscoreTextUi() {
    return _highscoreText;
}
Text* LevelPauseMenu::GameModeText() {
    return _gameModeText;
}
