/*
 * Reads the arguments of one script line and runs frames for the command handlers. A bad word is
 * reported through Fail, which passes it to the runner and gives false, so a handler can return at
 * once without a message of its own. Runner, host and line are held by reference and must outlive
 * the call.
 */
#include "ScriptCall.h"

#include <charconv>
#include <cmath>

#include "SceneDump.h"
#include "ScriptHost.h"
#include "engine/scene/Node.h"

ScriptCall::ScriptCall(ScriptRunner& r, ScriptHost& h, const ScriptRunner::Line& l)
    : runner(r), host(h), line(l) {}

bool ScriptCall::Fail(const std::string& why) {
    runner.Fail(line, why);
    return false;
}

engine::Node* ScriptCall::NodeAt(int i) {
    engine::Node* node = host.FindNode(Arg(i));
    if (!node) Fail("path '" + Arg(i) + "' names no node");
    return node;
}

engine::Node* ScriptCall::ShownNodeAt(int i) {
    engine::Node* node = NodeAt(i);
    if (node && !SceneDump::IsShown(node)) {
        Fail("node '" + Arg(i) + "' is hidden");
        return nullptr;
    }
    return node;
}

bool ScriptCall::Number(int i, float& out) {
    const std::string& word = Arg(i);
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word must be used up, so "3s" is refused. std::from_chars accepts "inf" and "nan",
    // hence the test for a finite value.
    if (ec == std::errc() && end == word.data() + word.size() && std::isfinite(out)) return true;
    return Fail("'" + word + "' is not a number");
}

bool ScriptCall::Seconds(int i, float& out) {
    if (!Number(i, out)) return false;
    if (out < 0) return Fail("'" + Arg(i) + "' is negative: a time cannot run backwards");
    return true;
}

bool ScriptCall::Integer(int i, int& out) {
    const std::string& word = Arg(i);
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    if (ec == std::errc() && end == word.data() + word.size()) return true;
    return Fail("'" + word + "' is not a whole number");
}

bool ScriptCall::Count(int i, int& out) {
    if (!Integer(i, out)) return false;
    if (out < 0) return Fail("'" + Arg(i) + "' is negative: a count must be 0 or more");
    return true;
}

void ScriptCall::Frame() {
    runner.RunFrame(host);
}

void ScriptCall::Frames(int count) {
    // Quitting is checked before a frame runs, so none follows the one in which the app quit.
    for (int i = 0; i < count && !host.QuitRequested(); ++i) Frame();
}
