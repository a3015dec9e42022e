/*
 * Runs small scripts through the script runner against a fake host and compares the failed line
 * numbers, their messages and the host's journal with what is expected. The fixture builds the
 * node tree anew for each test, and FailedLines starts with a new runner on each call but keeps
 * the host, so tests replace the host where an old journal or quit flag would matter. Scripts that
 * call other files or compare pictures work in a temporary folder. The last two tests need no
 * world and check the command table itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "FakeScriptHost.h"
#include "ScriptCommands.h"
#include "ScriptRunner.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "support/TempFolder.h"

namespace {

// A fresh world holding Root/Shown, Root/Hidden and Root/Off/Inside (under a disabled canvas),
// and an empty log.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    // Off stays an active node and just its canvas is disabled, so Inside tests hiding through a
    // canvas, while Hidden tests hiding through the node's own active flag.
    void SetUp() override {
        engine::World::Reset();
        engine::Log::Clear();
        engine::Node* root = engine::Node::Create("Root");
        engine::Node::Create("Shown", root);
        engine::Node::Create("Hidden", root)->SetActive(false);
        engine::Node* off = engine::Node::Create("Off", root);
        off->AddComponent<engine::Canvas>()->SetEnabled(false);
        engine::Node::Create("Inside", off);
    }
    void TearDown() override { engine::World::Reset(); }

    // Runs `text` and returns the numbers of its failed lines.
    std::vector<int> FailedLines(const std::string& text, int startLine = 1) {
        // A new runner drops the steps and failures of the previous call. The host is left as it
        // is, with its journal and its quit flag.
        runner = ScriptRunner();
        runner.Parse("test.mbs", text);
        runner.Run(host, startLine);
        std::vector<int> lines;
        for (const auto& f : runner.Failed()) lines.push_back(f.line);
        // The two agree because this runner starts without carried failures; after SetFailures the
        // count can be larger than the list.
        EXPECT_EQ(runner.Failures(), static_cast<int>(lines.size()));
        return lines;
    }
    // The message of the first failure, empty when none.
    std::string FirstWhy() const {
        return runner.Failed().empty() ? "" : runner.Failed().front().why;
    }

    FakeScriptHost host;
    ScriptRunner runner;
};

// One line and whether (and why) it fails.
struct LineCase {
    std::string line;
    // A part of the failure message; empty when the line must pass.
    std::string why;
};

TEST_F(ScriptRunnerTest, EachLineFailsOrPassesWithItsReason) {
    // Both lines contain "completed", so a count of 2 passes and a count of 1 fails with "2, not
    // 1". All cases share this log, so a failing case must not add to it: "expect-log failed to
    // load" fails just before "expect-no-log failed to load" has to pass.
    engine::Log::Info("Package parts.hd completed");
    engine::Log::Info("Package tables completed");
    // Some cases fix which check comes first: "wait-shown //NoSuchNode -1" must complain about the
    // negative number and not about the node. The preferences come from the fake host, where "{}"
    // counts as an empty set: NoneOwned holds no 6 and lacks 5. A key that is not set fails
    // expect-pref-has but passes expect-pref-lacks.
    const LineCase cases[] = {
        {"frames 3", ""},
        {"frames -5", "negative"},
        {"frames many", "not a whole number"},
        {"frames", "wrong number of arguments: frames takes N"},
        {"frames 1 2", "wrong number of arguments"},
        {"wait 0.5", ""},
        {"wait -3", "negative"},
        {"wait soon", "not a number"},
        {"wait-shown Root/Shown", ""},
        {"wait-shown Root/Shown -1", "negative"},
        {"wait-shown //NoSuchNode -1", "negative"},
        {"wait-shown Root/Hidden 3", "not shown within 3 frames"},
        {"drag Root/Shown 10 0 -1", "negative"},
        {"no-such-command", "unknown command"},
        {"expect-shown Root/Shown", ""},
        {"expect-shown Root/Hidden", "is hidden"},
        {"expect-hidden Root/Hidden", ""},
        {"expect-hidden Root/Shown", "is shown"},
        {"expect-hidden Root/Missing", "names no node"},
        {"expect-hidden Root/Off/Inside", ""},
        {"expect-shown Root/Off/Inside", "is hidden"},
        {"tap Root/Off/Inside", "is hidden"},
        {"wait-shown Root/Off/Inside 2", "not shown within 2 frames"},
        {"tap Root/Hidden", "is hidden"},
        {"key no-such-key", "unknown key"},
        {"expect-log Package tables completed", ""},
        {"expect-log failed to load", "no log line contains"},
        {"expect-no-log failed to load", ""},
        {"expect-no-log completed", "2 log line(s)"},
        {"expect-log-count completed 2", ""},
        {"expect-log-count completed 1", "2, not 1"},
        {"expect-log-count completed -1", "negative"},
        {"expect-pref-field Option newItemVersion 3", ""},
        {"expect-pref-field Option sound true", ""},
        {"expect-pref-field Option name Ann", ""},
        {"expect-pref-field Option newItemVersion 2", "is 3, not 2"},
        {"expect-pref-field Option missing 1", "has no field"},
        {"expect-pref-field Cookie value 1", "is not set"},
        {"expect-pref Option 1", "not"},
        {"expect-event purchase_item", "no event"},
        {"expect-event purchase_item id", "not K=V"},
        {"expect-event sent a=1", ""},
        {"expect-no-event sent", "was sent"},
        {"expect-no-event sent a=1", "was sent"},
        {"expect-no-event sent a=2", ""},
        {"expect-no-event other", ""},
        {"expect-no-event sent a", "not K=V"},
        {"expect-pref-has Owned 7", ""},
        {"expect-pref-has Owned 6", "does not hold 6"},
        {"expect-pref-has NoneOwned 6", "does not hold 6"},
        {"expect-pref-has Absent 6", "is not set"},
        {"expect-pref-has Option 6", "not an integer set"},
        {"expect-pref-has Owned x", "not a whole number"},
        {"expect-pref-lacks Owned 6", ""},
        {"expect-pref-lacks Owned 5", "holds 5"},
        {"expect-pref-lacks NoneOwned 5", ""},
        {"expect-pref-lacks Absent 5", ""},
    };
    for (const LineCase& c : cases) {
        const std::vector<int> failed = FailedLines(c.line);
        if (c.why.empty()) {
            EXPECT_TRUE(failed.empty()) << c.line << ": " << FirstWhy();
        } else {
            // The whole list is compared, so a line that reported two failures would not pass
            // either.
            EXPECT_EQ(failed, std::vector<int>{1}) << c.line;
            // A part of the message is enough, which leaves the rest of its wording free to
            // change.
            EXPECT_NE(FirstWhy().find(c.why), std::string::npos)
                << c.line << ": \"" << FirstWhy() << "\" lacks \"" << c.why << "\"";
        }
    }
}

TEST_F(ScriptRunnerTest, FailuresAreNotLogLinesOfTheApp) {
    engine::Log::Info("Load SaveData Completed!");
    const auto failed = FailedLines(
        "expect-log-count \"Load SaveData Completed!\" 2\n"
        "expect-log-count \"Load SaveData Completed!\" 1\n"
        "expect-log Load SaveData Completed! and more\n"
        "expect-no-log Load SaveData Completed! and more\n");
    EXPECT_EQ(failed, (std::vector<int>{1, 3}));
}

TEST_F(ScriptRunnerTest, CommentsEndTheFreeText) {
    engine::Log::Info("Package tables completed");
    // Outside quotes the # ends the searched text, leaving "Package tables completed". Inside
    // quotes it belongs to the text, so the next line looks for "Package # tables" and finds
    // nothing.
    EXPECT_TRUE(FailedLines("expect-log Package tables completed # the last package\n").empty());
    EXPECT_EQ(FailedLines("expect-log \"Package # tables\"\n"), std::vector<int>{1});
}

// A script, the key that makes the app quit, and what the runner must make of it.
struct QuitCase {
    std::string name;
    std::string script;
    std::vector<int> failedLines;
    bool restart = false;
    // Compared only when `restart` is true.
    int nextLine = 0;
};

TEST_F(ScriptRunnerTest, LinesAfterAnEarlyQuitFail) {
    // Without an announcement, each command after the quit fails, and a quit on the last line
    // leaves none to fail. After expect-quit the next command has to bring the quit: if it does
    // not, that command fails and the ones after it run normally. An announcement with nothing
    // after it fails on its own line. A restart directly after the quit is no failure in either
    // case.
    const QuitCase cases[] = {
        {"quit on the last line", "frames 1\nkey escape\n", {}},
        {"lines after an unannounced quit",
         "key escape\nframes 1\n\nexpect-shown Root/Shown\n",
         {2, 4}},
        {"announced quit on the last line", "expect-quit\nkey escape\n", {}},
        {"lines after an announced quit", "expect-quit\nkey escape\nframes 1\n", {3}},
        {"announced quit that does not come", "expect-quit\nframes 1\nframes 1\n", {2}},
        {"announcement with no command after it", "frames 1\nexpect-quit\n", {2}},
        {"restart after a quit", "expect-quit\nkey escape\nrestart\nframes 1\n", {}, true, 4},
        {"restart after an unannounced quit", "key escape\nrestart\n", {}, true, 3},
    };
    for (const QuitCase& c : cases) {
        // The quit flag stays set once escape was pressed, so an old host would end the next case
        // before its first command.
        host = FakeScriptHost();
        host.quitKey = "escape";
        EXPECT_EQ(FailedLines(c.script), c.failedLines) << c.name << ": " << FirstWhy();
        EXPECT_EQ(runner.RestartRequested(), c.restart) << c.name;
        // These restart scripts have one command on each line, so the step number equals the line
        // number.
        if (c.restart) EXPECT_EQ(runner.NextStep(), c.nextLine) << c.name;
    }
}

TEST_F(ScriptRunnerTest, RestartedRunKeepsEarlierFailuresAndStartsAtItsLine) {
    runner.Parse("test.mbs", "expect-shown Root/Hidden\nrestart\nexpect-shown Root/Hidden\n");
    runner.Run(host, 1);
    ASSERT_TRUE(runner.RestartRequested());
    EXPECT_EQ(runner.NextStep(), 3);
    ScriptRunner second;
    second.Parse("test.mbs", "expect-shown Root/Hidden\nrestart\nexpect-shown Root/Hidden\n");
    second.SetFailures(runner.Failures());
    second.Run(host, runner.NextStep());
    ASSERT_EQ(second.Failed().size(), 1u);
    EXPECT_EQ(second.Failed()[0].line, 3);
    EXPECT_EQ(second.Failures(), 2);
}

// Writes `text` into the file `name` below `folder`, making the folders on the way.
void WriteScript(const std::filesystem::path& folder, const std::string& name,
                 const std::string& text) {
    const std::filesystem::path file = folder / name;
    // An output stream creates the file but not its folders, and would fail without them.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before a runner reads it.
    std::ofstream(file) << text;
}

TEST_F(ScriptRunnerTest, CalledFilesRunInPlaceAndFailUnderTheirCallLine) {
    engine::TempFolder folder;
    WriteScript(folder.Path(), "lib/start.mbs",
                "# the start\nframes 1\ncall deeper/check.mbs\nexpect-shown Root/Hidden\n");
    WriteScript(folder.Path(), "lib/deeper/check.mbs", "\nexpect-shown Root/Off/Inside\n");
    // The path takes a detour through its parent folder, so the loop is noticed only if paths are
    // compared in their simplified form.
    WriteScript(folder.Path(), "lib/loop.mbs", "call ../lib/loop.mbs\n");
    const std::string script = (folder.Path() / "main.mbs").string();
    const std::string lib = (folder.Path() / "lib").string();
    runner = ScriptRunner();
    runner.Parse(script,
                 "frames 1\ncall lib/start.mbs\nexpect-shown Root/Shown\ncall lib/none.mbs\n"
                 "call lib/loop.mbs\ncall lib/start.mbs extra\n");
    runner.Run(host, 1);
    std::vector<std::pair<int, std::string>> failed;
    for (const auto& f : runner.Failed()) failed.emplace_back(f.line, f.why);
    const std::vector<std::pair<int, std::string>> expected = {
        {2, lib + "/start.mbs:3: " + lib + "/deeper/check.mbs:2: node 'Root/Off/Inside' is hidden"},
        {2, lib + "/start.mbs:4: node 'Root/Hidden' is hidden"},
        {4, "called script '" + lib + "/none.mbs' cannot be read"},
        {5, lib + "/loop.mbs:1: script '" + lib +
                "/loop.mbs' is already being called: a script cannot call itself"},
        {6, "wrong number of arguments: call takes FILE"},
    };
    EXPECT_EQ(failed, expected);
    // One frame comes from the main script and one from lib/start.mbs. The last call has an extra
    // argument, so it must not run the file and add a third.
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "frame"), 2)
        << "the called frames ran in place";
}

TEST_F(ScriptRunnerTest, RestartInACalledFileGoesOnAfterIt) {
    engine::TempFolder folder;
    WriteScript(folder.Path(), "again.mbs", "frames 1\nrestart\nexpect-shown Root/Hidden\n");
    const std::string script = (folder.Path() / "main.mbs").string();
    const std::string text = "# first\ncall again.mbs\nexpect-shown Root/Hidden\n";
    runner.Parse(script, text);
    runner.Run(host, 1);
    ASSERT_TRUE(runner.RestartRequested());
    EXPECT_EQ(runner.NextStep(), 3);
    ScriptRunner second;
    second.Parse(script, text);
    second.Run(host, runner.NextStep());
    ASSERT_EQ(second.Failed().size(), 2u);
    EXPECT_EQ(second.Failed()[0].line, 2);
    EXPECT_EQ(second.Failed()[0].why,
              (folder.Path() / "again.mbs").string() + ":3: node 'Root/Hidden' is hidden");
    EXPECT_EQ(second.Failed()[1].line, 3);
}

TEST_F(ScriptRunnerTest, InputBeforeTheFirstFrameWaitsForOne) {
    for (const std::string line : {"tap Root/Shown", "key a", "type hello", "tap-at 5 5"}) {
        host = FakeScriptHost();
        // The host is new, so its first journal entry shows what the runner did before sending any
        // input.
        EXPECT_TRUE(FailedLines(line).empty()) << line << ": " << FirstWhy();
        ASSERT_FALSE(host.journal.empty()) << line;
        EXPECT_EQ(host.journal.front(), "frame") << line;
    }
    host = FakeScriptHost();
    FailedLines("frames 1\ntap Root/Shown\n");
    // The script's own frame already meets the wait, so the tap adds no other in front. A frame
    // lies between press and release, and one more follows the release.
    EXPECT_EQ(host.journal, (std::vector<std::string>{"frame", "down", "frame", "up", "frame"}));
}

TEST_F(ScriptRunnerTest, FramesStopWhenTheAppQuits) {
    // The app has quit before the first command, so none of the three waits may ask for a frame.
    // Whether the lines fail is not checked here; the host is shared, so the journal covers all
    // three.
    host.quit = true;
    for (const std::string line : {"frames 50", "wait 2", "wait-shown Root/Hidden"})
        FailedLines(line);
    EXPECT_TRUE(host.journal.empty());
}

// A picture change and whether expect-image must notice it.
struct PictureCase {
    std::string name;
    std::string line;
    // Paints the change into the screen after the reference was taken.
    void (*change)(ScriptImage& screen);
    bool fails;
};

TEST_F(ScriptRunnerTest, PicturesDifferingFromTheirReferenceFail) {
    engine::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string script = (folder.Path() / "pictures.mbs").string();
    // The pictures a comparison saw are written into the working folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    auto paint = [](ScriptImage& image, int x, int y, uint8_t red) {
        // Four bytes make a pixel and rows follow each other: x 30, y 2 at width 80 starts at byte
        // (2 * 80 + 30) * 4 = 760. Only the first byte of the pixel changes.
        image.pixels[(size_t(y) * image.width + x) * 4] = red;
    };
    const PictureCase cases[] = {
        {"unchanged", "expect-image ref/screen.png", [](ScriptImage&) {}, false},
        {"a hairline through the picture", "expect-image ref/screen.png",
         [](ScriptImage& s) {
             // Touches column 30 in each row, which is 60 of the 4800 pixels or 1.25 percent, so a
             // check that forgave small shares of changed pixels would miss it.
             for (int y = 0; y < s.height; ++y) s.pixels[(size_t(y) * s.width + 30) * 4] = 0;
         },
         true},
        {"a hairline a tolerance allows", "expect-image ref/screen.png 0.2",
         [](ScriptImage& s) {
             // The same change as in the case before; only the 0.2 in the script line makes it
             // pass.
             for (int y = 0; y < s.height; ++y) s.pixels[(size_t(y) * s.width + 30) * 4] = 0;
         },
         false},
        {"a region that is not inside the screen", "expect-image ref/screen.png 50,50,100,100",
         [](ScriptImage&) {}, true},
        {"no such reference", "expect-image ref/missing.png", [](ScriptImage&) {}, true},
        {"a region that is not X,Y,W,H", "expect-image ref/screen.png 1,2,3", [](ScriptImage&) {},
         true},
    };
    // Each case runs twice: the first run stores the unchanged picture as the reference, the
    // second compares the changed picture with it. Nothing stores ref/missing.png, so that case
    // has no reference to find.
    for (const PictureCase& c : cases) {
        host = FakeScriptHost();
        host.screen.width = 80;
        host.screen.height = 60;
        host.screen.pixels.assign(80 * 60 * 4, 200);
        // A slanted line from x 25 at y 10 to x 44 at y 49 keeps the picture from being one even
        // colour.
        for (int y = 10; y < 50; ++y) paint(host.screen, 20 + y / 2, y, 40);
        ASSERT_EQ(setenv("MIMBREL_UPDATE_REFS", "1", 1), 0);
        runner = ScriptRunner();
        runner.Parse(script, "expect-image ref/screen.png\n");
        runner.Run(host, 1);
        ASSERT_EQ(runner.Failures(), 0) << FirstWhy();
        // Must come before the second run, which would otherwise store the changed picture as the
        // reference and have nothing to report.
        unsetenv("MIMBREL_UPDATE_REFS");
        c.change(host.screen);
        runner = ScriptRunner();
        runner.Parse(script, c.line + "\n");
        runner.Run(host, 1);
        EXPECT_EQ(runner.Failures(), c.fails ? 1 : 0) << c.name << ": " << FirstWhy();
    }
    // The working folder belongs to the whole process, so it is put back for the tests that run
    // after this one.
    std::filesystem::current_path(before);
}

// An argument description and the word counts it allows.
struct ArgumentsCase {
    std::string arguments;
    // A `max` of -1 means that there is no upper limit.
    int min, max;
};

TEST(ScriptCommandTest, ArgumentCountsFollowTheDescription) {
    // A word in brackets may be left out, so "PATH DX DY [SECONDS]" takes 3 or 4. Dots let the
    // last word repeat: "KEY FIELD VALUE..." needs 3 or more, while "NAME [ARGS...]" needs just
    // the name.
    const ArgumentsCase cases[] = {
        {"", 0, 0},
        {"N", 1, 1},
        {"X Y", 2, 2},
        {"PATH DX DY [SECONDS]", 3, 4},
        {"[FILE]", 0, 1},
        {"TEXT...", 1, -1},
        {"NAME [ARGS...]", 1, -1},
        {"KEY FIELD VALUE...", 3, -1},
    };
    for (const ArgumentsCase& c : cases) {
        ScriptCommand command{"x", c.arguments, "", nullptr};
        EXPECT_EQ(command.MinArguments(), c.min) << c.arguments;
        EXPECT_EQ(command.MaxArguments(), c.max) << c.arguments;
    }
}

TEST(ScriptCommandTest, HelpListsEveryCommandWithItsArguments) {
    const std::string help = ScriptCommands::Help();
    for (const ScriptCommand& command : ScriptCommands::All()) {
        // The spaces around the usage keep one name from matching inside a longer one: "
        // expect-pref " with its arguments is not found in the entry of expect-pref-has.
        const std::string usage =
            "  " + std::string(command.name) +
            (command.arguments.empty() ? "" : " " + std::string(command.arguments)) + " ";
        EXPECT_NE(help.find(usage), std::string::npos) << usage;
        // Compares addresses, so Find has to return the entry of the table itself. Two entries
        // with the same name would fail here, since one of them could not be found.
        EXPECT_EQ(ScriptCommands::Find(command.name), &command);
    }
    EXPECT_EQ(ScriptCommands::Find("no-such-command"), nullptr);
}

}  // namespace
