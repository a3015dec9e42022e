#include "ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "ScriptHost.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace {

bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ToFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Frames that make up `seconds` of simulated time at 60 frames a second.
int FramesFor(float seconds) {
    return std::max(1, static_cast<int>(std::ceil(seconds * 60.0f - 1e-4f)));
}

// Words a command takes: minimum and maximum (-1: any).
const std::map<std::string, std::pair<int, int>>& Arity() {
    static const std::map<std::string, std::pair<int, int>> a = {
        {"frames", {1, 1}},       {"wait", {1, 1}},          {"tap", {1, 1}},
        {"tap-at", {2, 2}},       {"down", {1, 1}},          {"up", {1, 1}},
        {"drag", {3, 4}},         {"pinch", {2, 2}},         {"key", {1, 1}},
        {"type", {0, -1}},        {"focus-lost", {0, 0}},    {"focus-gained", {0, 0}},
        {"advance-days", {1, 1}}, {"restart", {0, 0}},       {"screenshot", {1, 1}},
        {"expect-shown", {1, 1}}, {"expect-hidden", {1, 1}}, {"expect-text", {1, -1}},
        {"expect-pref", {2, -1}}, {"expect-log", {1, -1}},   {"expect-event", {1, -1}},
        {"dump-prefs", {1, 1}},   {"dump-tree", {1, 1}},     {"gallery-answer", {0, 1}},
        {"debug-call", {1, -1}},  {"wait-shown", {1, 2}},
    };
    return a;
}

}  // namespace

bool ScriptRunner::Load(const std::string& file, std::string& error) {
    path = file;
    std::ifstream in(file);
    if (!in) {
        error = "script '" + file + "' cannot be read";
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        Line line = Split(number, text);
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return true;
}

ScriptRunner::Line ScriptRunner::Split(int number, const std::string& text) {
    Line line;
    line.number = number;
    line.raw = text;
    std::string word;
    bool quoted = false, inWord = false;
    for (const char c : text) {
        if (!quoted && c == '#' && !inWord) break;
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) line.words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        word += c;
        inWord = true;
    }
    if (inWord) line.words.push_back(word);
    return line;
}

std::string ScriptRunner::Line::RestAfter(int skip) const {
    size_t i = 0;
    for (int w = 0; w < skip; ++w) {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
        bool quoted = false;
        while (i < raw.size() && (quoted || (raw[i] != ' ' && raw[i] != '\t'))) {
            if (raw[i] == '"') quoted = !quoted;
            ++i;
        }
    }
    std::string rest = raw.substr(std::min(i, raw.size()));
    const size_t b = rest.find_first_not_of(" \t");
    rest = b == std::string::npos ? "" : rest.substr(b);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

void ScriptRunner::Fail(const Line& line, const std::string& why) {
    ++failures;
    std::fprintf(stderr, "%s:%d: FAILED: %s\n", path.c_str(), line.number, why.c_str());
    engine::Log::ErrorF("Script line {} failed: {}", line.number, why);
}

void ScriptRunner::Run(ScriptHost& host, int startLine) {
    for (const Line& line : lines) {
        if (line.number < startLine) continue;
        if (!Execute(host, line)) continue;
        if (restart) {
            nextLine = line.number + 1;
            return;
        }
        if (host.QuitRequested()) return;
    }
}

bool ScriptRunner::Execute(ScriptHost& host, const Line& line) {
    const std::string& cmd = line.words[0];
    const auto arity = Arity().find(cmd);
    if (arity == Arity().end()) {
        Fail(line, "unknown command '" + cmd + "'");
        return false;
    }
    const int given = static_cast<int>(line.words.size()) - 1;
    if (given < arity->second.first ||
        (arity->second.second >= 0 && given > arity->second.second)) {
        Fail(line, "wrong number of arguments for '" + cmd + "'");
        return false;
    }
    auto arg = [&](int i) -> const std::string& { return line.words[i]; };
    auto node = [&](int i) -> engine::Node* {
        engine::Node* n = host.FindNode(arg(i));
        if (!n) Fail(line, "path '" + arg(i) + "' names no node");
        return n;
    };
    auto number = [&](int i, float& out) {
        if (ToFloat(arg(i), out)) return true;
        Fail(line, "'" + arg(i) + "' is not a number");
        return false;
    };
    auto integer = [&](int i, int& out) {
        if (ToInt(arg(i), out)) return true;
        Fail(line, "'" + arg(i) + "' is not a whole number");
        return false;
    };

    if (cmd == "frames") {
        int n;
        if (!integer(1, n) || n < 0) return false;
        for (int i = 0; i < n && !host.QuitRequested(); ++i) host.Frame();
    } else if (cmd == "wait") {
        float s;
        if (!number(1, s) || s < 0) return false;
        for (int i = 0, n = FramesFor(s); i < n && !host.QuitRequested(); ++i) host.Frame();
    } else if (cmd == "tap" || cmd == "tap-at") {
        engine::Vec2 p;
        if (cmd == "tap") {
            engine::Node* n = node(1);
            if (!n) return false;
            if (!n->ActiveInHierarchy()) {
                Fail(line, "node '" + arg(1) + "' is hidden");
                return false;
            }
            p = host.ScreenCentre(n);
        } else if (!number(1, p.x) || !number(2, p.y)) {
            return false;
        }
        host.PointerDown(0, p);
        host.Frame();
        host.PointerUp(0, p);
        host.Frame();
    } else if (cmd == "down" || cmd == "up") {
        engine::Node* n = node(1);
        if (!n) return false;
        const engine::Vec2 p = host.ScreenCentre(n);
        if (cmd == "down")
            host.PointerDown(0, p);
        else
            host.PointerUp(0, p);
        host.Frame();
    } else if (cmd == "drag") {
        engine::Node* n = node(1);
        float dx, dy, seconds = 0.3f;
        if (!n || !number(2, dx) || !number(3, dy)) return false;
        if (given == 4 && !number(4, seconds)) return false;
        const engine::Vec2 start = host.ScreenCentre(n);
        const int steps = FramesFor(seconds);
        host.PointerDown(0, start);
        host.Frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / steps;
            host.PointerMove(0, {start.x + dx * t, start.y + dy * t});
            host.Frame();
        }
        host.PointerUp(0, {start.x + dx, start.y + dy});
        host.Frame();
    } else if (cmd == "pinch") {
        engine::Node* n = node(1);
        float distance;
        if (!n || !number(2, distance)) return false;
        const engine::Vec2 c = host.ScreenCentre(n);
        const float startGap = 100.0f;
        const int steps = FramesFor(0.3f);
        host.PointerDown(0, {c.x - startGap / 2, c.y});
        host.PointerDown(1, {c.x + startGap / 2, c.y});
        host.Frame();
        for (int i = 1; i <= steps; ++i) {
            const float gap = startGap + distance * float(i) / steps;
            host.PointerMove(0, {c.x - gap / 2, c.y});
            host.PointerMove(1, {c.x + gap / 2, c.y});
            host.Frame();
        }
        const float gap = startGap + distance;
        host.PointerUp(0, {c.x - gap / 2, c.y});
        host.PointerUp(1, {c.x + gap / 2, c.y});
        host.Frame();
    } else if (cmd == "key") {
        if (!host.Key(arg(1), true)) {
            Fail(line, "unknown key '" + arg(1) + "'");
            return false;
        }
        host.Frame();
        host.Key(arg(1), false);
        host.Frame();
    } else if (cmd == "type") {
        host.Text(line.RestAfter(1));
        host.Frame();
        host.EndEditing();
        host.Frame();
    } else if (cmd == "focus-lost" || cmd == "focus-gained") {
        host.Focus(cmd == "focus-gained");
        host.Frame();
    } else if (cmd == "advance-days") {
        int days;
        if (!integer(1, days)) return false;
        host.AdvanceDays(days);
    } else if (cmd == "restart") {
        restart = true;
    } else if (cmd == "screenshot") {
        if (!host.Screenshot(arg(1))) {
            Fail(line, "screenshot '" + arg(1) + "' could not be written");
            return false;
        }
    } else if (cmd == "expect-shown" || cmd == "expect-hidden") {
        engine::Node* n = node(1);
        if (!n) return false;
        const bool shown = n->ActiveInHierarchy();
        if (shown != (cmd == "expect-shown")) {
            Fail(line, "node '" + arg(1) + "' is " + (shown ? "shown" : "hidden"));
            return false;
        }
    } else if (cmd == "expect-text") {
        engine::Node* n = node(1);
        if (!n) return false;
        const std::string want = line.RestAfter(2);
        std::string shown;
        if (!host.ShownText(n, shown)) {
            Fail(line, "node '" + arg(1) + "' shows no text");
            return false;
        }
        if (shown != want) {
            Fail(line, "node '" + arg(1) + "' shows \"" + shown + "\", not \"" + want + "\"");
            return false;
        }
    } else if (cmd == "expect-pref") {
        std::string value;
        bool isInt = false;
        const std::string want = line.RestAfter(2);
        if (!host.Pref(arg(1), value, isInt)) {
            Fail(line, "preference '" + arg(1) + "' is not set");
            return false;
        }
        if (value != want) {
            Fail(line, "preference '" + arg(1) + "' is " + value + ", not " + want);
            return false;
        }
    } else if (cmd == "expect-log") {
        const std::string want = line.RestAfter(1);
        if (!engine::Log::Contains(want)) {
            Fail(line, "no log line contains \"" + want + "\"");
            return false;
        }
    } else if (cmd == "expect-event") {
        std::vector<std::pair<std::string, std::string>> params;
        for (int i = 2; i <= given; ++i) {
            const size_t eq = arg(i).find('=');
            if (eq == std::string::npos) {
                Fail(line, "parameter '" + arg(i) + "' is not K=V");
                return false;
            }
            params.emplace_back(arg(i).substr(0, eq), arg(i).substr(eq + 1));
        }
        if (!host.EventSent(arg(1), params)) {
            Fail(line, "no event '" + arg(1) + "' with those parameters was sent");
            return false;
        }
    } else if (cmd == "dump-prefs" || cmd == "dump-tree") {
        const bool ok = cmd == "dump-prefs" ? host.DumpPrefs(arg(1)) : host.DumpTree(arg(1));
        if (!ok) {
            Fail(line, "'" + arg(1) + "' could not be written");
            return false;
        }
    } else if (cmd == "wait-shown") {
        int limit = 600;
        if (given == 2 && (!integer(2, limit) || limit < 0)) return false;
        for (int i = 0;; ++i) {
            engine::Node* n = host.FindNode(arg(1));
            if (n && n->ActiveInHierarchy()) break;
            if (i >= limit || host.QuitRequested()) {
                Fail(line, "node '" + arg(1) + "' was not shown within " + std::to_string(limit) +
                               " frames");
                return false;
            }
            host.Frame();
        }
    } else if (cmd == "gallery-answer") {
        host.AnswerGallery(given == 1 ? arg(1) : "");
    } else if (cmd == "debug-call") {
        std::vector<std::string> args(line.words.begin() + 2, line.words.end());
        std::string error;
        if (!host.Debug(arg(1), args, error)) {
            Fail(line, error.empty() ? "debug action '" + arg(1) + "' failed" : error);
            return false;
        }
        host.Frame();
    }
    return true;
}
