/*
 * Checks event recording, the dependency check and push messaging, which share one main-thread
 * dispatcher. Events go both to a list in memory and to a file of JSON lines in the data folder.
 * Answers and messages are queued and reach their callbacks only when the test calls RunPending,
 * so most checks come in pairs, before and after that call. Each test writes into its own
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/Folders.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/PrefStore.h"
#include "engine/services/PushMessaging.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// A newline at the end of the file adds no empty last element, so the count equals the number of
// events written.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsole(false);
        Log::Clear();
        folders.SetDataDir(temp.Path() / "data");
    }
    // The console switch is global to the log, so it is turned on again for other tests.
    void TearDown() override { Log::SetConsole(true); }

    TempFolder temp;
    Folders folders;
    MainThreadDispatcher dispatcher;
    // Built from the two members above, so it must stay declared after them: members are
    // constructed in the order of declaration and destroyed in reverse.
    Analytics analytics{folders, dispatcher};
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesAndKept) {
    analytics.SendEvent("purchase_item", {{"item_id", "1002"}});
    analytics.SendEvent("change_virtual_currency",
                        {{"currency", "Cookie"}, {"current_value", "300"}, {"quote", "a\"b\n"}});
    analytics.SendEvent("ad_impression");
    auto lines = Lines(temp.Path() / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // The ordered variant keeps the keys as they stand in the file, so comparing dumps also checks
    // their order.
    auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first["event"], "purchase_item");
    EXPECT_EQ(first["params"], nlohmann::ordered_json::parse(R"({"item_id":"1002"})"));
    // Position 0 means the line starts with this text. The comparison ends at the opening quote of
    // the time, the one part that changes from run to run.
    EXPECT_EQ(lines[0].find(R"({"event":"purchase_item","params":{"item_id":"1002"},"time":")"),
              0u);
    std::string time = first["time"];
    // Only the length is compared, which pins the format down to milliseconds and the closing Z.
    EXPECT_EQ(time.size(), std::string("2026-12-23T14:05:39.123Z").size()) << time;
    auto second = nlohmann::ordered_json::parse(lines[1]);
    // The quote and the newline inside the value are escaped, without which the event would spread
    // over two lines of the file.
    EXPECT_EQ(second["params"].dump(),
              R"({"currency":"Cookie","current_value":"300","quote":"a\"b\n"})");
    // An event without parameters still writes an empty object, so readers find the key on each
    // line.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"], nlohmann::json::object());

    ASSERT_EQ(analytics.Events().size(), 3u);
    // The given parameters need only be a part of the recorded ones; the currency is not mentioned
    // here.
    EXPECT_TRUE(analytics.Find("change_virtual_currency", {{"current_value", "300"}}));
    EXPECT_TRUE(analytics.Find("change_virtual_currency"));
    EXPECT_FALSE(analytics.Find("change_virtual_currency", {{"current_value", "301"}}));
    // One matching parameter is not enough: the value fits, but the recorded currency is "Cookie".
    EXPECT_FALSE(analytics.Find("change_virtual_currency",
                                {{"current_value", "300"}, {"currency", "Clover"}}));
    EXPECT_FALSE(analytics.Find("attendance"));
}

TEST_F(AnalyticsTest, UnwritableFileIsLoggedOnceAndEventsAreStillKept) {
    // A folder standing where the file belongs makes each attempt to open it for appending fail.
    std::filesystem::create_directories(temp.Path() / "data" / "analytics.jsonl");  // a folder
    analytics.SendEvent("a");
    analytics.SendEvent("b");
    EXPECT_EQ(Log::Count("Analytics: cannot append"), 1);
    EXPECT_TRUE(analytics.Find("b"));
    analytics.SendEvent("");
    // An event with an empty name is dropped, so the count stays at the two sent before.
    EXPECT_EQ(analytics.Events().size(), 2u);
}

TEST_F(AnalyticsTest, DependencyCheckAnswersOnTheMainThreadThroughTheDispatcher) {
    struct Case {
        const char* name;
        bool forced;
        bool folderBroken;
        Analytics::DependencyStatus expected;
    };
    const std::vector<Case> cases = {
        {"available", false, false, Analytics::DependencyStatus::Available},
        {"forced unavailable", true, false, Analytics::DependencyStatus::Disabled},
        {"data folder unusable", false, true, Analytics::DependencyStatus::DataFolderUnwritable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseTemp;
        Folders caseFolders;
        if (c.folderBroken) {
            // A regular file in the middle of the path means the data folder below it can be
            // neither created nor written.
            std::ofstream(caseTemp.Path() / "file") << "x";
            caseFolders.SetDataDir(caseTemp.Path() / "file" / "data");
        } else {
            caseFolders.SetDataDir(caseTemp.Path());
        }
        Analytics caseAnalytics(caseFolders, dispatcher);
        caseAnalytics.SetForceUnavailable(c.forced);
        std::optional<Analytics::DependencyStatus> answer;
        std::thread::id answeredOn;
        // The callback writes to locals of this loop pass, so the pass polls below until the
        // answer has arrived.
        caseAnalytics.CheckDependencies([&](Analytics::DependencyStatus status) {
            answer = status;
            answeredOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(answer);  // never answered inside the call
        // The check may take a while to queue its answer, so the queue is run up to 500 times with
        // 2 ms between, about a second, before the test gives up.
        for (int i = 0; i < 500 && !answer; ++i) {
            dispatcher.RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, c.expected) << Analytics::StatusName(*answer);
        // The callback ran inside RunPending, hence on the thread that called it.
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
    }
}

// Every regular file below `folder` as one text.
std::string AllFileContents(const std::filesystem::path& folder) {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps the bytes as they are, so the search sees exactly what was written.
        std::ifstream in(entry.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), {});
    }
    return all;
}

TEST_F(AnalyticsTest, PushTokenNeverReachesTheLogOrAnyFile) {
    PushMessaging push(dispatcher);
    std::string token;
    push.Register([&](const std::string& value) { token = value; });
    // This listener compares with what the first one stored, so it also relies on answers coming
    // in the order of registration.
    push.Register([&](const std::string& value) { EXPECT_EQ(value, token); });
    EXPECT_TRUE(token.empty());  // answered through the dispatcher
    dispatcher.RunPending();
    // The searches below mean something only with a real token, so the test stops here without
    // one.
    ASSERT_GE(token.size(), 32u);
    // The app's handling of a token: an analytics event without it, store writes, log lines.
    analytics.SendEvent("push_token_received");
    {
        // The inner scope closes the store before the files are read, so its data is on disk by
        // then.
        PrefStore store(temp.Path() / "data" / "prefs.sqlite3");
        store.SetInt("Cookie", 1);
        store.Flush();
    }
    push.Deliver({"sender-1", "hello"});
    dispatcher.RunPending();
    for (const auto& entry : Log::Entries())
        EXPECT_EQ(entry.text.find(token), std::string::npos) << entry.text;
    // Shows that issuing the token was logged at all, so the search through the entries had
    // something to look at.
    EXPECT_TRUE(Log::Contains("registration token issued"));
    EXPECT_EQ(AllFileContents(temp.Path()).find(token), std::string::npos);
}

TEST_F(AnalyticsTest, PushTokenWaitsForAutomaticRegistration) {
    PushMessaging push(dispatcher);
    push.SetAutoRegister(false);
    std::vector<std::string> tokens;
    push.Register([&](const std::string& value) { tokens.push_back(value); });
    dispatcher.RunPending();
    EXPECT_TRUE(tokens.empty());
    EXPECT_FALSE(push.HasToken());
    // The listener registered earlier is kept and gets its token now, without registering again.
    push.SetAutoRegister(true);
    dispatcher.RunPending();
    ASSERT_EQ(tokens.size(), 1u);
    push.Register([&](const std::string& value) { tokens.push_back(value); });
    dispatcher.RunPending();
    ASSERT_EQ(tokens.size(), 2u);
    // The token belongs to the messaging object: a later listener gets the same one, while a
    // second object below gets its own.
    EXPECT_EQ(tokens[0], tokens[1]);
    PushMessaging other(dispatcher);
    other.Register([&](const std::string& value) { tokens.push_back(value); });
    dispatcher.RunPending();
    EXPECT_NE(tokens[2], tokens[0]);
}

TEST_F(AnalyticsTest, PushMessagesReachListenersOnTheMainThread) {
    PushMessaging push(dispatcher);
    std::vector<std::string> senders;
    int id = push.SubscribeMessages(
        [&](const PushMessaging::Message& message) { senders.push_back(message.sender); });
    // The thread is joined at once, so the message is surely queued before the next check, and
    // only the hand-over to the main thread is left to test.
    std::thread([&] { push.Deliver({"news", "body"}); }).join();
    EXPECT_TRUE(senders.empty());
    dispatcher.RunPending();
    push.UnsubscribeMessages(id);
    // Sent after the listener has left, so it must not show up in the list.
    push.Deliver({"later", ""});
    dispatcher.RunPending();
    EXPECT_EQ(senders, std::vector<std::string>{"news"});
}

}  // namespace
}  // namespace engine
