/*
 * Puts together a small scene that exercises the shared confirmation popup, loading screen and
 * fade overlay. The builder makes the camera, canvas, screen and overlays, then adds the manager
 * that drives them. After that the question is asked at the end of the first fade, on the back key
 * and on the Ask button, and either answer leads to a one-button notice.
 */
#include "app/scenes/UiDemoScene.h"

#include <string>

#include "app/templates/CommonTemplates.h"
#include "app/templates/UiKit.h"
#include "platform/AppServices.h"
#include "platform/Camera.h"
#include "platform/SceneLoading.h"
#include "platform/UI.h"
#include "services/ConfirmationPopup.h"
#include "services/UIManager.h"

namespace app {

using platform::GameObject;

namespace {

constexpr platform::Color BACKDROP{0.09f, 0.11f, 0.16f, 1};

// The least a screen manager does: one screen, a popup on start and on the back key, and a notice
// after each answer so that both buttons and the back key can be seen at work.
class UiDemoManager : public UIManager {
public:
    const char* KindName() const override { return "UiDemoManager"; }

    // The question comes once the screen has faded in, as the main menu's notices do.
    void Start() override {
        // The callback is in place before ShowMenu starts the fade, so the end of the fade cannot
        // pass unheard.
        if (auto* fade = FadeOverlay()) fade->OnLoad([this] { AskQuestion(); });
        ShowMenu(Menus::Unknown, Menus::Unknown, true);
        // With no fade overlay that callback never comes, so the question is asked at once.
        if (!FadeOverlay()) AskQuestion();
    }

    // The loading screen is the one menu told apart here; another value, such as the Unknown that
    // Start passes, hides it.
    void ShowMenu(Menus menu, Menus, bool fadeIn) override {
        if (auto* loading = LoadingScreenMenu()) {
            if (menu == Menus::LoadingScreen) loading->Show();
            else loading->Hide();
        }
        if (fadeIn)
            if (auto* fade = FadeOverlay()) fade->FadeIn();
    }

    void OnBack() override { AskQuestion(); }

private:
    void AskQuestion() {
        ConfirmationPopup* popup = SpawnPopup<ConfirmationPopup>();
        if (!popup) return;
        popup->Message("Watch an ad to\n<color=#FFB200><b>Reveal the Solution</b></color>?")
            .YesButton("Sure!", [this] { Notice("You said <b>yes</b>."); })
            .NoButton("No", [this] { Notice("You said <b>no</b>."); });
        popup->Show();
    }

    void Notice(const std::string& message) {
        platform::Log("UiDemo: " + message);
        // A notice sets up just the yes button and gives it no action, so the exchange ends here.
        if (ConfirmationPopup* popup = SpawnPopup<ConfirmationPopup>()) {
            popup->Message(message).YesButton("Ok", nullptr);
            popup->Show();
        }
    }
};

}  // namespace

void BuildUiDemoScene() {
    if (!platform::Templates::Has("ConfirmationPopup")) RegisterCommonTemplates();
    GameObject::Create("Main Camera").AddComponent<platform::Camera>().BackgroundColor(BACKDROP);

    GameObject& canvas = GameObject::Create("Canvas");
    canvas.transform().HasRect(true);
    canvas.AddComponent<platform::Canvas>();
    GameObject& screen = ui::MakeFullScreen(&canvas, "demoScreen");
    screen.AddComponent<platform::SafeAreaPanel>();
    GameObject& title = ui::MakeText(&screen, "title", "<b>Popups</b>\n<size=60%>press the back key to ask again</size>", 96);
    title.transform().Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).AnchoredPosition({0, -160}).SizeDelta({-120, 300});
    GameObject& button = ui::MakeButton(&screen, "askButton", "Ask", ui::BUTTON_NEUTRAL);
    button.transform().Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).AnchoredPosition({0, 200});

    // The overlays come after the screen, so they lie above it, and before the manager that uses
    // them.
    AddCommonOverlays(canvas);
    auto& manager = canvas.AddComponent<UiDemoManager>();
    // Goes through OnBack so the button and the back key share one path. The listener holds a
    // reference to the manager, which relies on both belonging to this canvas.
    button.GetComponent<platform::Button>()->AddListener([&manager] { manager.OnBack(); });
}

void RegisterUiDemoScene() {
    RegisterCommonTemplates();
    platform::SceneManager::Register("UiDemo", BuildUiDemoScene);
}

}  // namespace app
