/*
 * Holds the vocabulary of the automation language: one table ties a command's name, argument
 * pattern and help line to the handler that runs it. Handlers read their words through ScriptCall,
 * act on the host, and mostly run a frame after sending input so that the app takes it in before
 * the next line. They return false once the call has reported a failure. Find looks a name up in
 * the table, and Help prints the same table, so a new command needs a handler and a row there.
 */
#include "ScriptCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "SceneDump.h"
#include "ScriptCall.h"
#include "ScriptHost.h"
#include "ScriptImage.h"
#include "automation/DebugActions.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace {

// Frames a `wait-shown` or `wait-log` runs at most when the line gives no limit.
constexpr int DefaultWaitFrames = 600;
// Seconds a drag takes when the line gives none.
constexpr float DefaultDragSeconds = 0.3f;
// Distance between the two fingers of a pinch when they touch down, in screen pixels.
constexpr float PinchStartGap = 100.0f;

// Reference pictures hold the screen at half its resolution on each side.
constexpr int ReferenceScale = 2;
// A channel of a pixel may differ from the reference by this much (rounding in the renderer).
constexpr int ChannelTolerance = 16;
// The share of pixels that may differ beyond that when the line gives no tolerance.
constexpr float DefaultImageTolerance = 0.0001f;

// Frames that make up `seconds` of simulated time at 60 frames a second.
int FramesFor(float seconds) {
    // Rounds up to whole frames and gives at least one: 0.31 s is 18.6 and becomes 19, and 0 s
    // becomes 1. The small subtraction keeps a product that lands a hair above a whole number from
    // costing an extra frame.
    return std::max(1, static_cast<int>(std::ceil(seconds * 60.0f - 1e-4f)));
}

// A count of 0 is accepted and runs nothing. If the app quits on the way the frames stop early,
// and the line still succeeds.
bool Frames(ScriptCall& call) {
    int count = 0;
    if (!call.Count(1, count)) return false;
    call.Frames(count);
    return true;
}

bool Wait(ScriptCall& call) {
    float seconds = 0;
    if (!call.Seconds(1, seconds)) return false;
    call.Frames(FramesFor(seconds));
    return true;
}

// Pointer down, a frame, pointer up, a frame.
void TapAt(ScriptCall& call, engine::Vec2 point) {
    call.Host().PointerDown(0, point);
    // Without this frame the press and the release would reach the app together.
    call.Frame();
    call.Host().PointerUp(0, point);
    call.Frame();
}

bool Tap(ScriptCall& call) {
    engine::Node* node = call.ShownNodeAt(1);
    if (!node) return false;
    // The centre is worked out once, before the press, so the release comes at the same point even
    // if the node moves while pressed.
    TapAt(call, call.Host().ScreenCentre(node));
    return true;
}

// The point is in screen pixels from the upper-left corner. No node is looked up, so nothing
// checks what lies there.
bool TapPoint(ScriptCall& call) {
    engine::Vec2 point;
    if (!call.Number(1, point.x) || !call.Number(2, point.y)) return false;
    TapAt(call, point);
    return true;
}

// Accepts a hidden node, unlike Tap. Finger 0 stays down after the line, until an `up` or another
// command releases it.
bool Down(ScriptCall& call) {
    engine::Node* node = call.NodeAt(1);
    if (!node) return false;
    call.Host().PointerDown(0, call.Host().ScreenCentre(node));
    call.Frame();
    return true;
}

// The centre is taken afresh, so the finger goes up where the node is now, or over another node if
// the line names a different one than `down` did.
bool Up(ScriptCall& call) {
    engine::Node* node = call.NodeAt(1);
    if (!node) return false;
    call.Host().PointerUp(0, call.Host().ScreenCentre(node));
    call.Frame();
    return true;
}

bool Drag(ScriptCall& call) {
    engine::Node* node = call.NodeAt(1);
    float dx = 0, dy = 0, seconds = DefaultDragSeconds;
    if (!node || !call.Number(2, dx) || !call.Number(3, dy)) return false;
    // A fourth word is the optional duration; without it the default of 0.3 s stays.
    if (call.Given() == 4 && !call.Seconds(4, seconds)) return false;
    ScriptHost& host = call.Host();
    // Fixed before the press, because the node may follow the finger and its centre would then
    // move along.
    const engine::Vec2 start = host.ScreenCentre(node);
    const int steps = FramesFor(seconds);
    host.PointerDown(0, start);
    call.Frame();
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to exactly 1. With the default 18 steps and a DX of 90 the finger
        // moves 5 pixels a frame, is 45 along at step 9, and has reached the release point at step
        // 18.
        const float t = float(i) / steps;
        host.PointerMove(0, {start.x + dx * t, start.y + dy * t});
        call.Frame();
    }
    host.PointerUp(0, {start.x + dx, start.y + dy});
    call.Frame();
    return true;
}

bool Pinch(ScriptCall& call) {
    engine::Node* node = call.NodeAt(1);
    float distance = 0;
    if (!node || !call.Number(2, distance)) return false;
    ScriptHost& host = call.Host();
    const engine::Vec2 c = host.ScreenCentre(node);
    const int steps = FramesFor(DefaultDragSeconds);
    host.PointerDown(0, {c.x - PinchStartGap / 2, c.y});
    host.PointerDown(1, {c.x + PinchStartGap / 2, c.y});
    call.Frame();
    for (int i = 1; i <= steps; ++i) {
        // The gap grows evenly from 100 to 100 + distance, and half of it goes to either side. A
        // distance of 200 ends with the fingers 150 pixels left and right of the centre; a
        // negative one brings them together.
        const float gap = PinchStartGap + distance * float(i) / steps;
        host.PointerMove(0, {c.x - gap / 2, c.y});
        host.PointerMove(1, {c.x + gap / 2, c.y});
        call.Frame();
    }
    // Equal to the gap of the last step, so the fingers lift where they stopped and the release
    // adds no movement.
    const float gap = PinchStartGap + distance;
    host.PointerUp(0, {c.x - gap / 2, c.y});
    host.PointerUp(1, {c.x + gap / 2, c.y});
    call.Frame();
    return true;
}

bool Key(ScriptCall& call) {
    // A chord ("ctrl+s") presses its keys in order and releases them the other way round.
    std::vector<std::string> keys;
    std::istringstream chord(call.Arg(1));
    for (std::string key; std::getline(chord, key, '+');) keys.push_back(key);
    // An empty word splits into no parts. It is looked up as it stands, so the line does not pass
    // without having tried a key.
    if (keys.empty()) keys.push_back(call.Arg(1));
    for (size_t i = 0; i < keys.size(); ++i)
        if (!call.Host().Key(keys[i], true)) {
            // Keys already down are released before the line fails, or a modifier would stay held
            // for the lines that follow. In "ctrl+nokey" the second name fails with i at 1, and j
            // visits index 0 alone.
            for (size_t j = i; j-- > 0;) call.Host().Key(keys[j], false);
            return call.Fail("unknown key '" + keys[i] + "'");
        }
    call.Frame();
    // Counting down with an unsigned index: the test comes before the decrement, so the body sees
    // size - 1 down to 0 and the loop ends without using a wrapped value.
    for (size_t i = keys.size(); i-- > 0;) call.Host().Key(keys[i], false);
    call.Frame();
    return true;
}

bool CloseWindow(ScriptCall& call) {
    call.Host().CloseWindow();
    // Gives the app a frame to act on the request before the next line runs.
    call.Frame();
    return true;
}

bool Idle(ScriptCall& call) {
    float seconds = 0;
    if (!call.Seconds(1, seconds)) return false;
    // The host declines when headless; the same span then passes as simulated frames, 120 of them
    // for 2 s.
    if (!call.Host().Idle(seconds)) call.Frames(FramesFor(seconds));
    return true;
}

// The text gets a frame of its own before editing ends, so the field has taken it in by the time
// it loses the selection.
bool Type(ScriptCall& call) {
    call.Host().Text(call.RestAfter(1));
    call.Frame();
    call.Host().EndEditing();
    call.Frame();
    return true;
}

bool FocusLost(ScriptCall& call) {
    call.Host().Focus(false);
    call.Frame();
    return true;
}

bool FocusGained(ScriptCall& call) {
    call.Host().Focus(true);
    call.Frame();
    return true;
}

// Reads a whole number without a lower limit and runs no frame, so the app first sees the new date
// in the frames of a later command.
bool AdvanceDays(ScriptCall& call) {
    int days = 0;
    if (!call.Integer(1, days)) return false;
    call.Host().AdvanceDays(days);
    return true;
}

// Only leaves a request with the runner; nothing is torn down while the handler is still running.
bool Restart(ScriptCall& call) {
    call.Runner().RequestRestart();
    return true;
}

bool ExpectQuit(ScriptCall& call) {
    call.Runner().ExpectQuit(call.Line());
    return true;
}

bool Screenshot(ScriptCall& call) {
    if (call.Host().Screenshot(call.Arg(1))) return true;
    return call.Fail("screenshot '" + call.Arg(1) + "' could not be written");
}

bool WriteDrawnPictures(ScriptCall& call) {
    std::ofstream out(call.Arg(1), std::ios::trunc);
    for (const std::string& name : engine::Texture::DrawnNames()) out << name << '\n';
    // Closing flushes what is still buffered, so a late write error shows in the state tested
    // next.
    out.close();
    if (out) return true;
    return call.Fail("'" + call.Arg(1) + "' could not be written");
}

// Reads "X,Y,W,H" of word `i` into a region of the screen.
bool Region(ScriptCall& call, int i, int region[4]) {
    std::string text = call.Arg(i);
    for (int k = 0; k < 4; ++k) {
        const size_t comma = text.find(',');
        // The first three parts need a comma after them and the last must have none. "0,0,100"
        // therefore stops at k 2 and "1,2,3,4,5" at k 3, both ending in the message below.
        if ((comma == std::string::npos) != (k == 3)) break;
        const std::string part = text.substr(0, comma);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), region[k]);
        // Each part has to be a whole number of 0 or more with nothing behind it, so spaces and
        // signs are turned down.
        if (ec != std::errc() || end != part.data() + part.size() || region[k] < 0) break;
        if (k == 3) return true;
        text = text.substr(comma + 1);
    }
    return call.Fail("'" + call.Arg(i) + "' is not a region X,Y,W,H of whole numbers");
}

bool ExpectImage(ScriptCall& call) {
    namespace fs = std::filesystem;
    // Relative to the folder of the script file that holds the line, not to the working folder. An
    // absolute path replaces that folder.
    const fs::path reference = fs::path(call.Line().file).parent_path() / call.Arg(1);
    int region[4] = {0, 0, 0, 0};
    bool hasRegion = false;
    float tolerance = DefaultImageTolerance;
    for (int i = 2; i <= call.Given(); ++i) {
        // A comma marks a region and its absence a tolerance, so the two optional words can be
        // told apart in either order. The tolerance is read with Seconds because it too must be
        // finite and not negative.
        if (call.Arg(i).find(',') != std::string::npos) {
            if (!Region(call, i, region)) return false;
            hasRegion = true;
        } else if (!call.Seconds(i, tolerance)) {
            return false;
        }
    }
    // Written to the working folder under the reference's bare name: "refs/menu.png" gives
    // "menu.actual.png". Two references with the same file name in different folders share this
    // file.
    const std::string actualFile = fs::path(call.Arg(1)).stem().string() + ".actual.png";
    ScriptImage screen, part;
    // The screen takes a round trip through the PNG file, which holds the full picture for now and
    // is overwritten below with the part that is compared.
    if (!call.Host().Screenshot(actualFile) || !screen.Load(actualFile))
        return call.Fail("the screen could not be read back");
    if (!hasRegion) {
        region[2] = screen.width;
        region[3] = screen.height;
    }
    // Whole blocks of the reference scale only.
    region[2] -= region[2] % ReferenceScale;
    // A region 101 pixels high is cut to 100, so that halving leaves no partial block at the edge.
    region[3] -= region[3] % ReferenceScale;
    if (!screen.Crop(region[0], region[1], region[2], region[3], part))
        return call.Fail("region " + call.Arg(2) + " is not inside the " +
                         std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                         " screen");
    const ScriptImage actual = part.Downscaled(ReferenceScale);
    // Saved before the comparison, so the picture named in a failure message is there to look at,
    // at the same scale as the reference.
    actual.Save(actualFile);
    const char* update = std::getenv("MIMBREL_UPDATE_REFS");
    // Unset, empty and "0" all mean compare. Another value rewrites the reference, and the line
    // then passes without a comparison.
    if (update && *update && std::string(update) != "0") {
        std::error_code ignored;
        // The error can be dropped because a folder that is still missing makes the save below
        // fail, and that is reported.
        fs::create_directories(reference.parent_path(), ignored);
        if (!actual.Save(reference.string()))
            return call.Fail("reference '" + reference.string() + "' could not be written");
        std::fprintf(stderr, "%s: updated\n", reference.string().c_str());
        return true;
    }
    ScriptImage wanted;
    if (!wanted.Load(reference.string()))
        return call.Fail("reference '" + reference.string() +
                         "' cannot be read (MIMBREL_UPDATE_REFS=1 writes it)");
    // Settled before counting, since a pixel by pixel comparison has meaning only between pictures
    // of one size.
    if (wanted.width != actual.width || wanted.height != actual.height)
        return call.Fail("the picture is " + std::to_string(actual.width) + "x" +
                         std::to_string(actual.height) + ", the reference " +
                         std::to_string(wanted.width) + "x" + std::to_string(wanted.height));
    const int different = actual.CountDifferent(wanted, ChannelTolerance);
    // The share is cut down to whole pixels. A 1920x1080 screen is compared as 960x540, which is
    // 518400 pixels; times 0.0001 that is 51.84, so 51 may differ. Under the default share a
    // picture of fewer than 10000 pixels allows none.
    const int allowed = static_cast<int>(tolerance * float(actual.width * actual.height));
    if (different <= allowed) return true;
    return call.Fail(std::to_string(different) + " of " +
                     std::to_string(actual.width * actual.height) +
                     " pixels differ from the reference (" + std::to_string(allowed) +
                     " allowed); the picture is " + actualFile);
}

// expect-shown and expect-hidden.
bool ExpectShownState(ScriptCall& call, bool wanted) {
    // The path has to name a node for expect-hidden as well: a node that does not exist fails the
    // line and does not count as hidden.
    engine::Node* node = call.NodeAt(1);
    if (!node) return false;
    const bool shown = SceneDump::IsShown(node);
    if (shown == wanted) return true;
    return call.Fail("node '" + call.Arg(1) + "' is " + (shown ? "shown" : "hidden"));
}

bool ExpectShown(ScriptCall& call) {
    return ExpectShownState(call, true);
}

bool ExpectHidden(ScriptCall& call) {
    return ExpectShownState(call, false);
}

bool ExpectText(ScriptCall& call) {
    engine::Node* node = call.NodeAt(1);
    if (!node) return false;
    const std::string wanted = call.RestAfter(2);
    std::string shown;
    if (!call.Host().ShownText(node, shown))
        return call.Fail("node '" + call.Arg(1) + "' shows no text");
    // The match is exact, including case and spaces, against the first text found at or below the
    // node.
    if (shown == wanted) return true;
    return call.Fail("node '" + call.Arg(1) + "' shows \"" + shown + "\", not \"" + wanted + "\"");
}

bool ExpectPref(ScriptCall& call) {
    std::string value;
    bool isInt = false;
    const std::string wanted = call.RestAfter(2);
    if (!call.Host().Pref(call.Arg(1), value, isInt))
        return call.Fail("preference '" + call.Arg(1) + "' is not set");
    // An integer is compared by its decimal text, so 7 matches "7" but not "07".
    if (value == wanted) return true;
    return call.Fail("preference '" + call.Arg(1) + "' is " + value + ", not " + wanted);
}

bool ExpectPrefField(ScriptCall& call) {
    std::string text;
    bool isInt = false;
    const std::string& key = call.Arg(1);
    const std::string& field = call.Arg(2);
    if (!call.Host().Pref(key, text, isInt))
        return call.Fail("preference '" + key + "' is not set");
    // With exceptions turned off, broken JSON gives a discarded value. That is no object either,
    // so it ends in the message on the next line.
    const auto record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) return call.Fail("preference '" + key + "' is not a JSON object");
    const auto it = record.find(field);
    if (it == record.end())
        return call.Fail("preference '" + key + "' has no field '" + field + "'");
    // Strings are compared without their quotes, other values by their JSON text, such as 12, true
    // or null.
    const std::string shown = it->is_string() ? it->get<std::string>() : it->dump();
    const std::string wanted = call.RestAfter(3);
    if (shown == wanted) return true;
    return call.Fail("field '" + field + "' of preference '" + key + "' is " + shown + ", not " +
                     wanted);
}

// expect-pref-has and expect-pref-lacks: whether the integer set under KEY holds N.
bool ExpectPrefMember(ScriptCall& call, bool wanted) {
    std::string text;
    bool isInt = false;
    int member = 0;
    const std::string& key = call.Arg(1);
    if (!call.Integer(2, member)) return false;
    bool held = false;
    // A preference that is not set counts as an empty set: it satisfies expect-pref-lacks and
    // fails expect-pref-has.
    if (call.Host().Pref(key, text, isInt)) {
        // An empty set may be stored as "{}".
        const auto set = nlohmann::json::parse(text, nullptr, false);
        if (isInt || !(set.is_array() || (set.is_object() && set.empty())))
            return call.Fail("preference '" + key + "' is not an integer set: " + text);
        // Entries that are not integers are passed over. Reading 64 bits keeps a large entry from
        // being narrowed into a false match: 4294967301 cut to 32 bits would look like 5.
        for (const auto& entry : set)
            held = held || (entry.is_number_integer() && entry.get<int64_t>() == member);
    } else if (wanted) {
        return call.Fail("preference '" + key + "' is not set");
    }
    if (held == wanted) return true;
    return call.Fail("preference '" + key + "' " + (held ? "holds " : "does not hold ") +
                     call.Arg(2) + ": " + text);
}

bool ExpectPrefHas(ScriptCall& call) {
    return ExpectPrefMember(call, true);
}

bool ExpectPrefLacks(ScriptCall& call) {
    return ExpectPrefMember(call, false);
}

bool ExpectLog(ScriptCall& call) {
    const std::string wanted = call.RestAfter(1);
    if (call.Host().LogCount(wanted) > 0) return true;
    return call.Fail("no log line contains \"" + wanted + "\"");
}

bool ExpectNoLog(ScriptCall& call) {
    const std::string unwanted = call.RestAfter(1);
    const int found = call.Host().LogCount(unwanted);
    if (found == 0) return true;
    return call.Fail(std::to_string(found) + " log line(s) contain \"" + unwanted + "\"");
}

bool ExpectLogCount(ScriptCall& call) {
    int wanted = 0;
    if (!call.Count(2, wanted)) return false;
    // The text is a single word here, because the count follows it; the other log commands take
    // the rest of the line.
    const int found = call.Host().LogCount(call.Arg(1));
    if (found == wanted) return true;
    return call.Fail("log lines containing \"" + call.Arg(1) + "\": " + std::to_string(found) +
                     ", not " + std::to_string(wanted));
}

bool WaitLog(ScriptCall& call) {
    const std::string wanted = call.RestAfter(1);
    ScriptHost& host = call.Host();
    // The log is searched before the first frame, so a line written earlier passes at once. After
    // the 600th frame it is searched one last time before the wait gives up, and a quitting app
    // ends the wait early.
    for (int i = 0; host.LogCount(wanted) == 0; ++i) {
        if (i >= DefaultWaitFrames || host.QuitRequested())
            return call.Fail("no log line contained \"" + wanted + "\" within " +
                             std::to_string(DefaultWaitFrames) + " frames");
        call.Frame();
    }
    return true;
}

// The K=V words from word 2 on; false (the line failed) at one without "=".
bool EventParams(ScriptCall& call, std::vector<std::pair<std::string, std::string>>& params) {
    for (int i = 2; i <= call.Given(); ++i) {
        const std::string& word = call.Arg(i);
        const size_t eq = word.find('=');
        if (eq == std::string::npos) return call.Fail("parameter '" + word + "' is not K=V");
        // The split is at the first "=", so "url=a=b" gives the value "a=b", and "k=" gives an
        // empty value.
        params.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    }
    return true;
}

bool ExpectEvent(ScriptCall& call) {
    std::vector<std::pair<std::string, std::string>> params;
    // A malformed parameter fails the line before the events are searched, so it cannot pass for
    // an event that was not sent.
    if (!EventParams(call, params)) return false;
    if (call.Host().EventSent(call.Arg(1), params)) return true;
    return call.Fail("no event '" + call.Arg(1) + "' with those parameters was sent");
}

bool ExpectNoEvent(ScriptCall& call) {
    std::vector<std::pair<std::string, std::string>> params;
    if (!EventParams(call, params)) return false;
    if (!call.Host().EventSent(call.Arg(1), params)) return true;
    return call.Fail("an event '" + call.Arg(1) + "' with those parameters was sent");
}

bool DumpPrefs(ScriptCall& call) {
    if (call.Host().DumpPrefs(call.Arg(1))) return true;
    return call.Fail("'" + call.Arg(1) + "' could not be written");
}

bool DumpTree(ScriptCall& call) {
    if (call.Host().DumpTree(call.Arg(1))) return true;
    return call.Fail("'" + call.Arg(1) + "' could not be written");
}

bool WaitShown(ScriptCall& call) {
    int limit = DefaultWaitFrames;
    // The limit replaces the default of 600 when a second word is given. A limit of 0 is valid and
    // checks once without running a frame.
    if (call.Given() == 2 && !call.Count(2, limit)) return false;
    ScriptHost& host = call.Host();
    for (int i = 0;; ++i) {
        // Looked up again in every round, because a frame may create or destroy nodes and a
        // pointer kept from before it could dangle.
        engine::Node* node = host.FindNode(call.Arg(1));
        if (node && SceneDump::IsShown(node)) return true;
        // Checked after the node, so one that appears in the last permitted frame still counts.
        if (i >= limit || host.QuitRequested())
            return call.Fail("node '" + call.Arg(1) + "' was not shown within " +
                             std::to_string(limit) + " frames");
        call.Frame();
    }
}

bool GalleryAnswer(ScriptCall& call) {
    if (call.Given() == 0) {
        // The empty name stands for a pick that the user cancels.
        call.Host().AnswerGallery("");
        return true;
    }
    namespace fs = std::filesystem;
    // A relative file lies beside the script file of the line, as the reference pictures do.
    fs::path file = call.Arg(1);
    if (file.is_relative()) file = fs::path(call.Line().file).parent_path() / file;
    call.Host().AnswerGallery(file.string());
    return true;
}

bool DebugCall(ScriptCall& call) {
    const auto& words = call.Line().words;
    // Skips the command name and the action's name. The line must hold both, as the table's "NAME
    // [ARGS...]" demands, or the range would start past its end.
    const std::vector<std::string> args(words.begin() + 2, words.end());
    std::string error;
    // The action gets its arguments twice, as separate words and as raw text, and can use the form
    // that suits it. An action that fails without a reason gets a general message.
    if (!call.Host().Debug(call.Arg(1), args, call.Line().RawAfter(2), error))
        return call.Fail(error.empty() ? "debug action '" + call.Arg(1) + "' failed" : error);
    // Lets the effects of the action reach the scene before the next line checks them.
    call.Frame();
    return true;
}

// A `call` line is put in place by its lines when the script is read; one that still runs
// names a file that cannot be called.
bool Call(ScriptCall& call) {
    return call.Fail(call.Line().callError);
}

// The language, in the order the help lists it.
const ScriptCommand Table[] = {
    {"frames", "N", "advance N frames", Frames},
    {"wait", "SECONDS", "advance simulated time", Wait},
    {"tap", "PATH", "pointer down and up at the node's centre", Tap, true},
    {"tap-at", "X Y", "pointer down and up at a screen point", TapPoint, true},
    {"down", "PATH", "pointer down only, at the node's centre", Down, true},
    {"up", "PATH", "pointer up only, at the node's centre", Up, true},
    {"drag", "PATH DX DY [SECONDS]",
     "one finger from the node's centre by (DX, DY) screen pixels (default 0.3 s)", Drag, true},
    {"pinch", "PATH DISTANCE", "two fingers about the node's centre spreading by DISTANCE pixels",
     Pinch, true},
    {"key", "NAME", "a key press and release (escape is the device's back key; ctrl+s a chord)",
     Key, true},
    {"type", "TEXT...", "text input into the focused field, then end editing", Type, true},
    {"focus-lost", "", "the app loses focus", FocusLost},
    {"focus-gained", "", "the app regains focus", FocusGained},
    {"close-window", "", "the window manager asks the app to close (Alt+F4)", CloseWindow, true},
    {"idle", "SECONDS",
     "the app's own resting loop for SECONDS of real time, logging its frames (headless: wait)",
     Idle},
    {"advance-days", "N", "move the local clock forward by N days", AdvanceDays},
    {"restart", "", "end the run as at quit and start the app again on the same data", Restart},
    {"expect-quit", "", "the next command makes the app quit (a restart may follow it)",
     ExpectQuit},
    {"screenshot", "FILE", "the screen as PNG", Screenshot},
    {"write-drawn-pictures", "FILE",
     "the names of the packed pictures drawn so far, one a line (what the launch decoded)",
     WriteDrawnPictures},
    {"expect-image", "REF [X,Y,W,H] [TOLERANCE]",
     "the screen (or a region) matches the reference picture REF; MIMBREL_UPDATE_REFS=1 "
     "rewrites it",
     ExpectImage},
    {"expect-shown", "PATH", "the node is shown", ExpectShown},
    {"expect-hidden", "PATH", "the node is hidden", ExpectHidden},
    {"expect-text", "PATH TEXT...", "the text shown by the node (after localisation)", ExpectText},
    {"expect-pref", "KEY VALUE...", "a preference store value (integers as numbers, text exactly)",
     ExpectPref},
    {"expect-pref-field", "KEY FIELD VALUE...",
     "a field of the JSON object a preference holds (numbers and true/false as JSON)",
     ExpectPrefField},
    {"expect-pref-has", "KEY N", "the integer set (JSON array) under KEY holds N", ExpectPrefHas},
    {"expect-pref-lacks", "KEY N", "the integer set under KEY, if any, does not hold N",
     ExpectPrefLacks},
    {"expect-log", "TEXT...", "a log line containing TEXT was written", ExpectLog},
    {"expect-no-log", "TEXT...", "no log line containing TEXT was written", ExpectNoLog},
    {"expect-log-count", "TEXT N", "exactly N log lines contain TEXT (quote a TEXT with spaces)",
     ExpectLogCount},
    {"wait-log", "TEXT...", "run frames until a log line contains TEXT (at most 600)", WaitLog},
    {"expect-event", "NAME [K=V...]", "an analytics event with these parameters was sent",
     ExpectEvent},
    {"expect-no-event", "NAME [K=V...]", "no analytics event with these parameters was sent",
     ExpectNoEvent},
    {"dump-prefs", "FILE", "every preference key and value as one JSON object", DumpPrefs},
    {"dump-tree", "FILE",
     "the scene graph as JSON: names, shown state, screen rectangles, sprites, texts", DumpTree},
    {"wait-shown", "PATH [FRAMES]", "run frames until the node is shown (at most FRAMES, 600)",
     WaitShown},
    {"gallery-answer", "[FILE]",
     "answer the next gallery pick with FILE (relative to the script; none: cancel)",
     GalleryAnswer},
    {"debug-call", "NAME [ARGS...]", "a named debug action of the game", DebugCall},
    {"call", "FILE", "the lines of another script in place (FILE relative to this one)", Call},
};

}  // namespace

// The span views a static table, so it and the commands in it stay valid for the whole run.
std::span<const ScriptCommand> ScriptCommands::All() {
    return Table;
}

// Names must match exactly, including case. The result points into the static table and is null
// for an unknown name, so the caller has to test it.
const ScriptCommand* ScriptCommands::Find(std::string_view name) {
    for (const ScriptCommand& command : Table)
        if (command.name == name) return &command;
    return nullptr;
}

// Builds the text from the table and from the registered debug actions, so both lists follow the
// code.
std::string ScriptCommands::Help() {
    // The summaries start in one column, as in the README's list.
    constexpr size_t SummaryColumn = 38;
    std::string help =
        "Automation script commands, one per line (\"#\" starts a comment, double quotes group "
        "words):\n"
        "A PATH is Scene/Node/... from a scene root, or //A/B/C: the first shown A anywhere, B "
        "below it, C below that; A[n] is the n-th shown A.\n";
    for (const ScriptCommand& command : Table) {
        std::string usage(command.name);
        if (!command.arguments.empty()) usage += " " + std::string(command.arguments);
        help += "  " + usage;
        // Pads the usage to the column: "tap PATH" has 8 characters and gets 30 spaces. A usage of
        // 38 characters or more gets one space, which keeps it apart from its summary.
        help += std::string(usage.size() < SummaryColumn ? SummaryColumn - usage.size() : 1, ' ');
        help += std::string(command.summary) + "\n";
    }
    help += "Debug actions of debug-call (the README says what each does):\n";
    std::string row = " ";
    for (const std::string& name : DebugActions::Names()) {
        // Breaks the row before a name that would take it past 100 characters; the 1 is the space
        // in front of the name. A fresh row starts with one space, so names are indented by two.
        if (row.size() + name.size() + 1 > 100) {
            help += row + "\n";
            row = " ";
        }
        row += " " + name;
    }
    // The loop adds a row only when the next name does not fit, so the last one is still waiting
    // and is added here.
    return help + row + "\n";
}
