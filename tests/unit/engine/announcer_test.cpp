// Announcements for a screen reader: the back end's live region in a window, the log when headless,
// and the last few kept for the state line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "platform/Announcer.h"
#include "platform/engine/AppState.h"

namespace {

using namespace platform;

// The application state is one shared object, so the fixture copies it before a test and puts the
// copy back afterwards. That also removes the callback, which holds a pointer to this fixture and
// must not outlive it.
class AnnouncerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _saved = engine::App();
        engine::App().headless = false;
        engine::App().announce = [this](const std::string& text, Urgency urgency) {
            _spoken.emplace_back(text, urgency);
        };
    }
    void TearDown() override { engine::App() = _saved; }
    engine::AppState _saved;
    std::vector<std::pair<std::string, Urgency>> _spoken;
};

TEST_F(AnnouncerTest, texts_reach_the_reader_as_one_plain_line_with_their_urgency) {
    const LogCapture log;
    struct Case {
        std::string given, spoken;
    } cases[] = {
        {"Row 2 of 4, red triangle, allowed: shares red", "Row 2 of 4, red triangle, allowed: shares red"},
        {"Watch an ad to\n<color=#FFB200><b>Reveal the Solution</b></color>?", "Watch an ad to Reveal the Solution?"},
        {"  Level 1\n ", "Level 1"},
        {"Second chance!\n\nWatch   an ad", "Second chance! Watch an ad"},
    };
    // Clearing _spoken for each case makes the size check count a single call, so a text with line
    // breaks that came out as two announcements would fail here.
    for (const Case& c : cases) {
        _spoken.clear();
        Announce(c.given, Urgency::Assertive);
        ASSERT_EQ(_spoken.size(), 1u) << c.given;
        EXPECT_EQ(_spoken[0].first, c.spoken);
        EXPECT_EQ(_spoken[0].second, Urgency::Assertive);
    }
    _spoken.clear();
    // With no urgency passed, the text must arrive as Polite.
    Announce("Paused");
    ASSERT_EQ(_spoken.size(), 1u);
    EXPECT_EQ(_spoken[0].second, Urgency::Polite);
    EXPECT_TRUE(log.lines.empty()) << "a window's announcements are spoken, not logged";
}

TEST_F(AnnouncerTest, nothing_is_said_for_a_text_that_shows_nothing) {
    // "<b></b>" is not empty as given, but nothing is left of it once its tags are removed.
    for (const char* empty : {"", " \n ", "<b></b>"}) Announce(empty);
    EXPECT_TRUE(_spoken.empty());
}

TEST_F(AnnouncerTest, headless_runs_log_each_text_and_a_window_without_a_reader_drops_it) {
    const LogCapture log;
    engine::App().headless = true;
    Announce("Step 1 of 4, <b>blue</b> triangle");
    // The same text twice in a row must give two log lines: repeats are not merged.
    Announce("Not allowed");
    Announce("Not allowed");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Announce: Step 1 of 4, blue triangle", "Announce: Not allowed",
                                                   "Announce: Not allowed"}));
    EXPECT_TRUE(_spoken.empty());

    engine::App().headless = false;
    // An empty callback stands for a window without a reader. The log stays at its three lines,
    // yet the text is still kept among the recent ones.
    engine::App().announce = nullptr;
    Announce("Main menu");
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(RecentAnnouncements().back(), "Main menu");
}

TEST_F(AnnouncerTest, the_last_few_are_kept_oldest_first) {
    // More texts than are kept, so the oldest must fall out. With a limit of 5, for example, "text
    // 15" to "text 19" would remain.
    for (int i = 0; i < 20; ++i) Announce("text " + std::to_string(i));
    const std::vector<std::string> recent = RecentAnnouncements();
    ASSERT_EQ(recent.size(), RECENT_ANNOUNCEMENTS);
    EXPECT_EQ(recent.front(), "text " + std::to_string(20 - RECENT_ANNOUNCEMENTS));
    EXPECT_EQ(recent.back(), "text 19");
}

}  // namespace
