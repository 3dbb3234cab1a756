/*
 * Drives the in-game log console through the engine: log calls go in, and the tests read back the
 * kept lines, the shown text and the open state. The fixture installs the console and then builds
 * an otherwise empty scene, so clicks can land on the pop-up button. The button's switch gates
 * those clicks, while SetOpen opens the overlay directly. The markup cases call a static function
 * and need no engine.
 */
#include "engine/ui/LogConsole.h"

#include "DrawSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

// The pop-up button's centre on the reference canvas: 16 units in from the top right corner,
// 88 x 56 in size.
constexpr Vec2 POPUP_CENTRE{360 - 16 - 44, 640 - 16 - 28};

class LogConsoleTest : public DrawSceneFixture {
 protected:
    LogConsoleTest() {
        console_ = &LogConsole::Install(engine_);
        Build([](Scene& scene) { scene.CreateObject("Nothing"); });
    }
    LogConsole* console_ = nullptr;
};

}  // namespace

TEST_F(LogConsoleTest, ThePopUpSwitchShowsAButtonThatOpensAndClosesTheOverlay) {
    EXPECT_EQ(&LogConsole::Install(engine_), console_) << "one console per run";
    GameObject* popup = engine_.Scenes().Find("Persistent/logConsole/btnLogConsole");
    GameObject* panel = engine_.Scenes().Find("Persistent/logConsole/panelLog");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(console_->IsPopupEnabled());
    EXPECT_FALSE(console_->IsOpen());

    // Logged while the overlay is closed and its button is off, so finding these lines later shows
    // that logging depends on neither.
    LogWarning("<color=#0092cc>Send: hello</color>");
    LogError("it <b>broke</b>");
    Click(POPUP_CENTRE);
    EXPECT_FALSE(console_->IsOpen()) << "a switched-off pop-up cannot be pressed";

    console_->TogglePopup();
    EXPECT_TRUE(popup->ActiveInHierarchy());
    Click(POPUP_CENTRE);
    ASSERT_TRUE(console_->IsOpen());
    EXPECT_NE(console_->ShownText().find("[warning] Send: hello\n[error] it broke"), std::string::npos)
        << console_->ShownText();

    LogInfo("later line");
    engine_.RunFrame();
    EXPECT_NE(console_->ShownText().find("[info] later line"), std::string::npos) << "open, it follows the log";

    Click(POPUP_CENTRE);
    EXPECT_FALSE(console_->IsOpen());
    // Reopened first so that switching the pop-up off has an open overlay to close.
    console_->SetOpen(true);
    console_->SetPopupEnabled(false);
    EXPECT_FALSE(console_->IsOpen()) << "switching the pop-up off closes the overlay";
    engine_.Scenes().LoadScene(0);
    engine_.RunFrame();
    EXPECT_EQ(LogConsole::Current(), console_) << "it survives scene loads";
}

TEST_F(LogConsoleTest, OnlyTheLatestLinesAreKeptAndShown) {
    for (int i = 0; i < 250; ++i) LogInfo("line " + std::to_string(i));
    auto lines = console_->Lines();
    ASSERT_EQ(lines.size(), LogConsole::KEPT_LINES);
    EXPECT_EQ(lines.front(), "[info] line 50");
    EXPECT_EQ(lines.back(), "[info] line 249");

    console_->SetOpen(true);
    engine_.RunFrame();
    std::string shown = console_->ShownText();
    // Newlines separate the lines and none ends the text, so the line count is the newline count
    // plus one.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n') + 1, static_cast<long>(LogConsole::SHOWN_LINES));
    // The last match must start exactly its own length before the end, so the newest line closes
    // the text.
    EXPECT_EQ(shown.rfind("[info] line 249"), shown.size() - std::string("[info] line 249").size());
    console_->Clear();
    engine_.RunFrame();
    EXPECT_EQ(console_->ShownText(), "");
}

TEST(LogConsoleMarkup, RichTextTagsAreRemovedAndOtherAngleBracketsKept) {
    struct Case {
        const char* text;
        const char* plain;
    };
    const Case cases[] = {
        {"<color=#0092cc>Response-Send: ok</color>", "Response-Send: ok"},
        {"<b>bold</b> and <i>it</i> <size=20>big</size>", "bold and it big"},
        {"a < b > c", "a < b > c"},
        {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
        {"<color=red", "<color=red"},
        {"", ""},
    };
    for (auto [text, plain] : cases) EXPECT_EQ(LogConsole::WithoutMarkup(text), plain) << text;
}
