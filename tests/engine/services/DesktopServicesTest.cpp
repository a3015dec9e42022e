/*
 * Checks how DesktopServices opens addresses, shares files, shows toasts, handles quitting, picks
 * a picture and saves PNGs, and how ProcessLauncher passes arguments and reports results. The
 * fixture switches on record-only mode, in which links and shares are listed by Recorded(); two
 * tests switch it off and put shell scripts first on PATH, so that real programs are started.
 * Gallery answers travel through the fixture's dispatcher, so a test sees one only after
 * RunPending(). Pictures are saved below a temporary folder set through Folders.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/DesktopServices.h"
#include "engine/services/Folders.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/ProcessLauncher.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// The PNG signature followed by three bytes that form no image, so a successful save depends on
// the signature and not on a picture that can be decoded.
const std::vector<unsigned char> Png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison, not as an exception.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DesktopServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsole(false);
        // The log is shared by the whole process, so lines from an earlier test could otherwise
        // satisfy a Contains() check.
        Log::Clear();
        folders.SetPicturesDir(temp.Path() / "pictures");
        desktop.SetRecordOnly(true);
    }
    void TearDown() override { Log::SetConsole(true); }

    TempFolder temp;
    Folders folders;
    MainThreadDispatcher dispatcher;
    // Built from the two members above, so it must stay declared after them; it is also destroyed
    // before them.
    DesktopServices desktop{folders, dispatcher};
};

TEST_F(DesktopServicesTest, RecordOnlyModeRecordsLinksAndShares) {
    // The shell syntax in the address must be recorded unchanged.
    EXPECT_TRUE(desktop.OpenUrl("https://example.org/page?a=1&b=$(id)"));
    auto picture = temp.Path() / "shot.png";
    std::ofstream(picture) << "png";
    EXPECT_TRUE(desktop.Share(picture));
    // A refused share leaves no record, which is why three accepted or refused calls end in two
    // entries, in call order.
    EXPECT_FALSE(desktop.Share(temp.Path() / "missing.png"));
    auto recorded = desktop.Recorded();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].kind, "open-url");
    EXPECT_EQ(recorded[0].target, "https://example.org/page?a=1&b=$(id)");
    EXPECT_EQ(recorded[1].kind, "share");
    EXPECT_EQ(recorded[1].target, picture.string());
}

TEST_F(DesktopServicesTest, MalformedAddressesAreRefused) {
    // The cases cover an empty address, text that a program would take for an option, a missing
    // colon, nothing after the colon, an empty scheme, a scheme starting with a digit, and
    // whitespace inside the address.
    for (const char* url : {"", "-h", "--help", "no scheme", "https:", ":x", "1http://a",
                            "https://a b", "https://a\nb"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(desktop.OpenUrl(url));
    }
    EXPECT_TRUE(desktop.Recorded().empty());
    // An address needs a scheme and a colon but no slashes.
    EXPECT_TRUE(desktop.OpenUrl("mailto:someone@example.org"));
}

TEST_F(DesktopServicesTest, ToastLastsItsTimeAndIsReplacedByTheNext) {
    EXPECT_EQ(desktop.CurrentToast(0), std::nullopt);
    // The arguments are text, duration and start time: 2.0 seconds from 10.0 covers 10.0 up to,
    // but not including, 12.0.
    desktop.ShowToast("Press back again to quit", 2.0, 10.0);
    EXPECT_EQ(desktop.CurrentToast(10.0), "Press back again to quit");
    EXPECT_EQ(desktop.CurrentToast(11.99), "Press back again to quit");
    EXPECT_EQ(desktop.CurrentToast(12.0), std::nullopt);
    desktop.ShowToast("first", 5, 20);
    // The first toast would have lasted until 25. This one ends at 22, and the empty answer at
    // 22.5 shows that a replaced toast does not come back.
    desktop.ShowToast("second", 1, 21);
    EXPECT_EQ(desktop.CurrentToast(21.5), "second");
    EXPECT_EQ(desktop.CurrentToast(22.5), std::nullopt);
}

TEST_F(DesktopServicesTest, QuitRequestSetsTheFlagAndRunsTheHandler) {
    int handled = 0;
    desktop.SetQuitHandler([&] { ++handled; });
    EXPECT_FALSE(desktop.QuitRequested());
    // The handler has run by the time this returns; no dispatcher round is needed.
    desktop.RequestQuit();
    EXPECT_TRUE(desktop.QuitRequested());
    EXPECT_EQ(handled, 1);
}

TEST_F(DesktopServicesTest, GalleryPickUsesTheScriptAnswerOnce) {
    auto photo = temp.Path() / "photo.png";
    std::ofstream(photo) << "png";
    std::vector<std::filesystem::path> answers;
    // Each answer is appended, with an empty path meaning that nothing was picked, so the final
    // comparison checks the order and also that four picks gave four answers.
    const auto pick = [&] {
        desktop.PickFromGallery([&](const std::filesystem::path& p) { answers.push_back(p); });
    };
    desktop.SetNextGalleryAnswer(photo);
    pick();
    EXPECT_TRUE(answers.empty());  // answered on the main thread
    dispatcher.RunPending();
    pick();  // the answer was used up
    // A scripted path that is not a file is logged and answered with an empty path, so the caller
    // still gets its callback.
    desktop.SetNextGalleryAnswer(temp.Path() / "missing.png");
    pick();
    desktop.SetNextGalleryAnswer("");
    pick();
    dispatcher.RunPending();
    EXPECT_EQ(answers, (std::vector<std::filesystem::path>{photo, {}, {}, {}}));
    EXPECT_TRUE(Log::Contains("missing.png is not a file"));
}

TEST_F(DesktopServicesTest, SavedPicturesAppearWholeAndNeverReplaceOthers) {
    auto first = desktop.SavePngToAlbum(Png, "MB_20261223140539.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, temp.Path() / "pictures" / "Mimbrel" / "MB_20261223140539.png");
    EXPECT_EQ(ReadAll(*first), std::string(Png.begin(), Png.end()));
    // Different bytes under the same name, so that overwriting the first picture would show when
    // it is read again.
    std::vector<unsigned char> other = Png;
    other.push_back(9);
    auto second = desktop.SavePngToAlbum(other, "MB_20261223140539.png");
    ASSERT_TRUE(second);
    // A taken name gets a number before the extension, starting at 2; the third save below gets 3.
    EXPECT_EQ(second->filename(), "MB_20261223140539-2.png");
    EXPECT_EQ(ReadAll(*first), std::string(Png.begin(), Png.end()));
    auto source = temp.Path() / "SharedImage.png";
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(other.data()),
               static_cast<std::streamsize>(other.size()));
    // This overload takes a file to copy instead of bytes, and follows the same numbering.
    auto copied = desktop.SavePngToAlbum(source, "MB_20261223140539.png");
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->filename(), "MB_20261223140539-3.png");
    EXPECT_EQ(ReadAll(*copied), ReadAll(source));
    // Nothing but the three pictures is left in the album (no temporary files).
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(first->parent_path())) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
    }
    EXPECT_EQ(files, 3);
}

TEST_F(DesktopServicesTest, BadPictureNamesAndDataAreRefused) {
    // Refused are an empty name, names with a folder part, a leading dot, another extension, an
    // extension alone and a control character.
    for (const char* name : {"", "../escape.png", "sub/dir.png", ".hidden.png", "picture.jpg",
                             ".png", "line\nbreak.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(desktop.SavePngToAlbum(Png, name), std::nullopt);
    }
    // The name given with this data is fine, so the refusal must come from the content.
    std::vector<unsigned char> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    EXPECT_EQ(desktop.SavePngToAlbum(notPng, "x.png"), std::nullopt);
    EXPECT_EQ(desktop.SavePngToAlbum(temp.Path() / "missing.png", "x.png"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "escape.png"));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "pictures" / "Mimbrel" / "x.png"));
}

// Puts stand-in programs first on PATH for the life of the object.
class FakePrograms {
  public:
    FakePrograms() {
        const char* path = getenv("PATH");
        previous = path ? path : "";
        // PATH belongs to the process and is inherited by the programs it starts. The old value
        // stays at the end because the scripts themselves need tools such as mv.
        setenv("PATH", (folder.Path().string() + ":" + previous).c_str(), 1);
    }
    ~FakePrograms() { setenv("PATH", previous.c_str(), 1); }
    // Adds program `name` running the shell script `body`.
    void Add(const std::string& name, const std::string& body) {
        auto path = folder.Path() / name;
        // The stream is a temporary that closes at the end of the statement, so the script is
        // complete before it can be started. Adding a name again replaces its script.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    const std::filesystem::path& Folder() const { return folder.Path(); }

  private:
    TempFolder folder;
    std::string previous;
};

TEST_F(DesktopServicesTest, OpenerGetsTheAddressAsOneArgument) {
    FakePrograms programs;
    auto argsFile = programs.Folder() / "args";
    // Writes the argument count and then each argument on its own line. The rename at the end
    // makes the file appear complete, since the wait below takes its existence as the sign that it
    // is ready.
    programs.Add("xdg-open", "printf '%s\\n' \"$#\" \"$@\" > " + argsFile.string() + ".tmp && mv " +
                                 argsFile.string() + ".tmp " + argsFile.string());
    desktop.SetRecordOnly(false);
    const std::string url = "https://example.org/?q=a b;$(touch /tmp/x)";
    ASSERT_FALSE(desktop.OpenUrl(url));  // whitespace is not allowed in an address
    // Has no whitespace, so it is accepted, but a shell would split it at the semicolon and run
    // the part in $( ).
    const std::string good = "https://example.org/?q=a;$(touch${IFS}x)&b='c'";
    ASSERT_TRUE(desktop.OpenUrl(good));
    // OpenUrl does not report when the opener is done, so poll for at most 500 waits of 2 ms,
    // about a second.
    for (int i = 0; i < 500 && !std::filesystem::exists(argsFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The leading 1 is the argument count: the address was not split.
    EXPECT_EQ(ReadAll(argsFile), "1\n" + good + "\n");
    EXPECT_TRUE(desktop.Recorded().empty());
}

TEST_F(DesktopServicesTest, FileChooserAnswersOnTheMainThread) {
    FakePrograms programs;
    auto photo = temp.Path() / "chosen photo.png";
    std::ofstream(photo) << "png";
    // The path contains a space and echo adds a line end, so only the line end may be cut from the
    // answer.
    programs.Add("zenity", "echo '" + photo.string() + "'");
    desktop.SetRecordOnly(false);
    std::optional<std::filesystem::path> answer;
    desktop.PickFromGallery([&](const std::filesystem::path& p) { answer = p; });
    // The answer arrives through the dispatcher, so sleeping alone would never deliver it.
    for (int i = 0; i < 500 && !answer; ++i) {
        dispatcher.RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, photo);
    // A cancelled chooser (non-zero exit) answers with nothing.
    programs.Add("zenity", "exit 1");
    // Without the reset the next loop would stop at once on the first answer.
    answer.reset();
    desktop.PickFromGallery([&](const std::filesystem::path& p) { answer = p; });
    for (int i = 0; i < 500 && !answer; ++i) {
        dispatcher.RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(answer);
    // The optional is filled but the path is empty: the callback ran and nothing was chosen.
    EXPECT_TRUE(answer->empty());
}

TEST(ProcessLauncherTest, ArgumentsReachTheProgramUninterpreted) {
    TempFolder temp;
    auto marker = temp.Path() / "marker";
    // Contains a separator, a command substitution and unpaired quotes. A shell that parsed this
    // would create the marker file.
    std::string tricky = "a; touch " + marker.string() + " $(touch " + marker.string() + ") '\"";
    auto result = ProcessLauncher::Run({"printf", "%s|%s", tricky, "second arg"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exitCode, 0);
    EXPECT_EQ(result->output, tricky + "|second arg");
    EXPECT_FALSE(std::filesystem::exists(marker));
    // A program that runs and fails still gives a result with its exit code; std::nullopt is the
    // answer for one that cannot be started.
    auto failing = ProcessLauncher::Run({"false"});
    ASSERT_TRUE(failing);
    EXPECT_EQ(failing->exitCode, 1);
    EXPECT_EQ(ProcessLauncher::Run({"mimbrel-no-such-program"}), std::nullopt);
}

TEST(ProcessLauncherTest, DetachedStartRunsTheProgram) {
    TempFolder temp;
    auto marker = temp.Path() / "started";
    ASSERT_TRUE(ProcessLauncher::Start({"touch", marker.string()}));
    for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(std::filesystem::exists(marker));
    Log::SetConsole(false);
    // A missing program is reported at once, even though Start does not wait for the program to
    // finish.
    EXPECT_FALSE(ProcessLauncher::Start({"mimbrel-no-such-program"}));
    Log::SetConsole(true);
}

}  // namespace
}  // namespace engine
