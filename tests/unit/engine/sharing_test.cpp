// Sharing a text: the back end's clipboard or share sheet when there is one, the log when headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AppServices.h"
#include "platform/Sharing.h"
#include "platform/engine/AppState.h"

namespace {

using namespace platform;

// Saves the whole application state and the log sink around each test. Both must be put back,
// because the callbacks installed here capture the fixture or a test's locals and would otherwise
// outlive them.
class SharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        _saved = engine::App();
        engine::App().headless = false;
        _previousSink = SetLogSink([this](const std::string& line) { _logged.push_back(line); });
    }
    void TearDown() override {
        SetLogSink(_previousSink);
        engine::App() = _saved;
    }
    engine::AppState _saved;
    LogSink _previousSink;
    std::vector<std::string> _logged, _handed;
};

TEST_F(SharingTest, the_back_end_gets_the_text_and_its_result_is_the_answer) {
    // Failed is among the results, so a ShareText that reported success by itself would be caught.
    for (ShareResult result : {ShareResult::Copied, ShareResult::Shared, ShareResult::Failed}) {
        _handed.clear();
        engine::App().shareText = [this, result](const std::string& text) {
            _handed.push_back(text);
            return result;
        };
        const std::string text = "Hueshape Daily 2026-12-24 \xc2\xb7 5/5 \xc2\xb7 01:23";
        EXPECT_EQ(ShareText(text), result);
        EXPECT_EQ(_handed, std::vector<std::string>{text});
    }
    // Once a back end has taken the text nothing goes to the log, not even after Failed.
    EXPECT_TRUE(_logged.empty());
}

TEST_F(SharingTest, headless_runs_log_the_text_and_count_it_copied) {
    int calls = 0;
    // Answers Failed so that the Copied expected below can only come from the headless path.
    engine::App().shareText = [&calls](const std::string&) {
        ++calls;
        return ShareResult::Failed;
    };
    engine::App().headless = true;
    EXPECT_EQ(ShareText("streak 4"), ShareResult::Copied);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(_logged, std::vector<std::string>{"Shared: streak 4"});

    // A windowed run whose back end offers nothing logs the same way.
    engine::App().headless = false;
    engine::App().shareText = nullptr;
    EXPECT_EQ(ShareText("again"), ShareResult::Copied);
    // Looks at the last line only, since the headless share above is still in the list.
    EXPECT_EQ(_logged.back(), "Shared: again");
}

}  // namespace
