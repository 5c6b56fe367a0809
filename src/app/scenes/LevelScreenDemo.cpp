/*
 * Runs the level screen on sample values, with no puzzle behind it. BuildLevelScreenDemo stores
 * the mode in the shared VariableManager, then builds a camera, a backdrop canvas and the screen,
 * and puts a controller on the screen's object. In Start the controller reads the mode back, fills
 * the displays, binds the buttons and marks the grid area. After that the button callbacks drive
 * everything, and the mode decides what pausing shows and what the hint button opens.
 */
#include "app/scenes/LevelScreenDemo.h"

#include <string>

#include "app/templates/CommonTemplates.h"
#include "app/templates/LevelTemplates.h"
#include "app/templates/UiKit.h"
#include "core/TarvexUtils.h"
#include "data/Colors.h"
#include "data/MetadataLoader.h"
#include "levelscreen/ArcadeContinuePopup.h"
#include "levelscreen/LevelClearPopup.h"
#include "levelscreen/LevelScreenParts.h"
#include "levelscreen/LevelUIManager.h"
#include "levelscreen/MarkingTutorialPopup.h"
#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/SceneLoading.h"
#include "platform/UI.h"
#include "services/AdMobManager.h"
#include "services/S.h"
#include "services/VariableManager.h"

namespace app {

using platform::GameObject;

namespace {

constexpr platform::Color BACKDROP{0.07f, 0.08f, 0.12f, 1};
constexpr platform::Color GRID_AREA{1, 1, 1, 0.06f};
constexpr const char* SAMPLE_PACK = "dlp01";
// Counted from zero: the screen shows SAMPLE_LEVEL + 1, so this one reads "Level 5".
constexpr int SAMPLE_LEVEL = 4;
constexpr float SAMPLE_TIME = 42.6f;
constexpr int SAMPLE_SCORE = 7;

// Stands in for the scene's controller and mode: fills the screen with sample values and opens each
// menu and popup from a button, the way the game would.
class LevelScreenDemoController : public platform::Behaviour {
public:
    const char* KindName() const override { return "LevelScreenDemoController"; }

    // Without a LevelUIManager on the same object nothing is filled or bound. The mode is read
    // first because FillSampleValues chooses its texts by it.
    void Start() override {
        _screen = gameObject().GetComponent<LevelUIManager>();
        if (!_screen) return;
        _mode = S::VariableManager()->GameMode();
        FillSampleValues();
        Bind();
        ShowGridArea();
    }

    // The Level scene has no banner; the demo is not the Level scene, so the advert manager shows one.
    void Update() override {
        // Checked on every frame and not just in Start, since a banner may appear at a later
        // moment.
        if (S::AdManager()->IsBannerShowing()) S::AdManager()->HideBannerAd();
    }

private:
    // The pack lookup may give null. The texts then use a default colour and the title "Pack", so
    // the screen still fills.
    void FillSampleValues() {
        const auto pack = MetadataLoader::LevelPack(SAMPLE_PACK);
        S::VariableManager()->CurrentLevelPack(pack).CurrentLevel(SAMPLE_LEVEL);
        const std::string colour = levelscreen::ColorHex(pack ? pack->GetPackColor() : platform::Color{});
        const std::string title = pack ? pack->Title : "Pack";
        const std::string level = std::to_string(SAMPLE_LEVEL + 1);
        switch (_mode) {
            case GameModes::Casual:
                _screen->SetTimeDisplay(SAMPLE_TIME);
                _screen->SetScoreDisplay("<color=#" + colour + ">Level " + level + "</color>\nBest: " +
                                         TarvexUtils::FormatTime(31));
                break;
            case GameModes::Arcade:
                _screen->SetTimeDisplay(8.4f);
                // SetTimeDisplay is overloaded: the line above passes a number, this one a colour,
                // and the Zen case a string.
                _screen->SetTimeDisplay(Colors::ARCADE);
                _screen->SetScoreDisplay(static_cast<float>(SAMPLE_SCORE));
                break;
            case GameModes::Zen:
                // Zen shows no clock here: the timer box is switched off if there is one, and the
                // time display is given the sample score instead.
                if (GameObject* box = _screen->TimerBox()) box->SetActive(false);
                _screen->HideRestartButton();
                _screen->SetTimeDisplay(std::to_string(SAMPLE_SCORE));
                _screen->SetScoreDisplay("<color=#" + colour + ">" + title + "</color>\nLevel " + level);
                break;
            // Time Trial has no sample values, so the displays stay as the screen built them.
            default: break;
        }
    }

    void Bind() {
        // The callbacks capture this controller, which sits on the same object as the screen. The
        // marking toggle and the reveal button get no action, as there is no puzzle for them to
        // act on.
        _screen->PauseButton([this] { Pause(); })
            .ResumeButton([this] { Resume(); })
            .HintsButton([this] { Hint(); })
            .ToggleMarkingButton(nullptr)
            .ClearMarkingButton([this] { MarkingTutorial(); })
            .QuitButton([this] { GameOver(); })
            .RestartButton([this] { _screen->ShowMenu(Menus::Level_Reveal, Menus::Unknown, true); })
            .AddHintsButton([this] { _screen->ShowAddHintIndicator(); })
            .SolutionButton([this] { _screen->ShowMenu(Menus::Level_Reveal, Menus::Unknown, true); })
            .RevealBackButton([this] { _screen->ShowMenu(Menus::Level_GameOver, Menus::Unknown, true); })
            .RevealRevealButton(nullptr)
            .OnBack([this] {
                // One key does both jobs, so _paused decides: the first press pauses and the next
                // one resumes.
                if (_paused) Resume();
                else Pause();
            });
    }

    // The texts of the pause menu are set before it is shown. Only Arcade fills both the score and
    // the remaining time. Modes other than Arcade and Casual put the score in the remaining-time
    // text.
    void Pause() {
        switch (_mode) {
            case GameModes::Arcade:
                _screen->OnPauseScore(std::to_string(SAMPLE_SCORE));
                _screen->OnPauseRemainingTime(TarvexUtils::FormatTime(8.4f));
                break;
            case GameModes::Casual: _screen->OnPauseRemainingTime(TarvexUtils::FormatTime(SAMPLE_TIME)); break;
            default: _screen->OnPauseRemainingTime(std::to_string(SAMPLE_SCORE)); break;
        }
        _paused = true;
        _screen->ShowMenu(Menus::Level_Pause, Menus::Unknown, true);
    }

    // Also the way out of the level-clear and second-chance popups, so it clears _paused whether
    // or not the game was paused.
    void Resume() {
        _paused = false;
        _screen->ShowMenu(Menus::Level_Level, Menus::Unknown, true);
    }

    // With no puzzle to solve or lose, the hint button stands in for the end of a Casual or Arcade
    // game. The other modes show the hint indicator itself.
    void Hint() {
        switch (_mode) {
            case GameModes::Casual: LevelClear(); break;
            case GameModes::Arcade: TimeUp(); break;
            default:
                _screen->ShowAddHintIndicator();
                _screen->UpdateHintCount();
                break;
        }
    }

    void LevelClear() {
        LevelClearPopup* popup = _screen->SpawnPopup<LevelClearPopup>();
        // Leaves before GrayOut, so the screen isn't dimmed when there is no popup to close.
        if (!popup) return;
        popup->SetMessage("Level Clear!")
            .SetTime(TarvexUtils::FormatTime(SAMPLE_TIME))
            .MenuSelectButton([this] { Resume(); })
            .RestartLevelButton([this] { Resume(); })
            .NextLevelButton([this] { Resume(); })
            .NewBestTime(true)
            .IsFlawless(true)
            .IsFastSolve(true);
        popup->Show();
        _screen->GrayOut();
    }

    void TimeUp() {
        _screen->GrayOut();
        _screen->ShowTimeUpText();
        _secondChance = StartTask(OfferSecondChance());
    }

    // The coroutine behind the Arcade time-up. It leaves the time-up text alone on the screen for
    // half a second, then offers the popup with its Yes button disabled until a rewarded advert is
    // reported ready.
    platform::Task OfferSecondChance() {
        co_await platform::WaitSeconds(0.5);
        ArcadeContinuePopup* popup = _screen->SpawnPopup<ArcadeContinuePopup>();
        if (!popup) co_return;
        popup->Message("Second chance!\nWatch an ad to\n<color=green><b>Continue with +25s</b></color>?");
        popup->YesButtonDisabled();
        popup->HideOnYesDisabled()
            .YesButton("Continue", [this, popup] {
                // No advert plays in the demo: Yes closes the popup, removes the time-up text and
                // goes straight back to play.
                popup->Hide();
                _screen->HideTimeUpText();
                Resume();
            })
            .NoButton("No", [this] { GameOver(); });
        popup->Show();
        // Started last, once the button is disabled and bound and the popup is showing, so a quick
        // answer can't be undone by the set-up above.
        _screen->StartWaitingForRewardedAd([popup] { popup->YesButtonEnabled(); });
    }

    void GameOver() {
        // Reached from the quit button as well as from "No" in the second-chance popup, where the
        // time-up text is still up.
        _screen->HideTimeUpText();
        _screen->OnGameOverDisplayScore(SAMPLE_SCORE);
        _screen->ShowMenu(Menus::Level_GameOver, Menus::Unknown, true);
    }

    void MarkingTutorial() {
        if (ConfirmationPopup* popup = _screen->SpawnPopup<MarkingTutorialPopup>()) {
            popup->YesButton("", nullptr);
            popup->Show();
        }
    }

    // Where the grid builder will put the puzzle, so the free room between the overlays can be seen.
    void ShowGridArea() {
        GameObject* canvas = _screen->Canvas();
        platform::Transform* grid = _screen->Grid;
        platform::Text* timer = _screen->TimeDisplay();
        GameObject* bottom = _screen->Bottom();
        platform::Transform* safe = _screen->SafeArea();
        // The measurement needs all five parts. If one is missing, the area is simply not drawn.
        if (!canvas || !grid || !timer || !bottom || !safe) return;
        const float K = canvas->transform().Size().y, S = safe->Size().y;
        const float T = timer->transform().Size().y, B = bottom->transform().Size().y;
        // K cancels out, leaving S - T - B - 50: the safe height less the two overlays and a
        // margin of 50. With K = 1920, S = 1800, T = 200 and B = 250 that is 1920 - 620 = 1300.
        const float height = K - (T + B + 50 + K - S);
        const float f = platform::Canvas::ScaleFactor();
        GameObject& area = ui::MakeRect(canvas, "gridArea", {0.9f * canvas->transform().Size().x, height});
        // Dividing by the scale factor turns the grid's position into canvas units: 600 at a
        // factor of 2 becomes 300.
        area.transform().Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).AnchoredPosition({0, grid->Position().y / f});
        area.AddComponent<platform::Image>().CornerRadius(ui::PANEL_RADIUS).Tint(GRID_AREA);
        // First among its siblings, so the rest of the canvas draws over it.
        area.SiblingIndex(0);
    }

    LevelUIManager* _screen = nullptr;
    GameModes _mode = GameModes::Casual;
    // Tells the back key whether to pause or resume.
    bool _paused = false;
    platform::TaskHandle _secondChance;
};

}  // namespace

void BuildLevelScreenDemo(GameModes mode) {
    // Has to come before the controller's Start, which takes its mode from here and not from a
    // parameter.
    S::VariableManager()->GameMode(mode);

    GameObject::Create("Main Camera").AddComponent<platform::Camera>().BackgroundColor(BACKDROP);
    GameObject& back = GameObject::Create("BackgroundCanvas");
    back.transform().HasRect(true);
    // A negative order keeps the backdrop behind the level screen's canvas.
    back.AddComponent<platform::Canvas>().SortOrder(-10);
    ui::MakeFullScreen(&back, "background")
        .AddComponent<platform::Image>()
        .Sprite(platform::Resources::LoadPicture("Backgrounds/default"));

    BuildLevelScreen().AddComponent<LevelScreenDemoController>();
}

// The templates are registered first because the popups are spawned from them. The three scene
// names share one builder, and each lambda fixes the mode it is called with.
void RegisterLevelScreenDemo() {
    RegisterCommonTemplates();
    RegisterLevelTemplates();
    platform::SceneManager::Register("LevelScreenDemo", [] { BuildLevelScreenDemo(GameModes::Casual); });
    platform::SceneManager::Register("LevelScreenDemoArcade", [] { BuildLevelScreenDemo(GameModes::Arcade); });
    platform::SceneManager::Register("LevelScreenDemoZen", [] { BuildLevelScreenDemo(GameModes::Zen); });
}

}  // namespace app
