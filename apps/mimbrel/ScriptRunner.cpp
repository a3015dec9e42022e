/*
 * Turns a script into one flat list of split lines and executes them in order against a
 * ScriptHost. Append and PutInPlace call each other while parsing, so called files are already
 * expanded when Run starts and a step is a plain index into the list. A failed line does not stop
 * the run: Fail records it and the next line still executes. Load or Parse must come before Run;
 * afterwards RestartRequested and NextStep tell the caller whether and where to continue.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScriptCall.h"
#include "ScriptCommands.h"
#include "ScriptHost.h"

namespace {

// The whole text of `file`; false when it cannot be read.
bool ReadText(const std::string& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream all;
    // An empty file sets the failbit of `all`, which is not checked, so it reads as empty text
    // with success.
    all << in.rdbuf();
    text = all.str();
    return true;
}

// One name for a file however it was reached, to tell a file being called again.
std::string SameFileKey(const std::filesystem::path& file) {
    std::error_code ignored;
    // On an error the result is empty, and the key falls back to the path cleaned up without
    // touching the disk.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ignored);
    return (canonical.empty() ? file.lexically_normal() : canonical).string();
}

}  // namespace

bool ScriptRunner::Load(const std::string& file, std::string& error) {
    std::string text;
    if (!ReadText(file, text)) {
        error = "script '" + file + "' cannot be read";
        return false;
    }
    Parse(file, text);
    return true;
}

void ScriptRunner::Parse(const std::string& name, const std::string& text) {
    path = name;
    lines.clear();
    // Starting with the script itself catches a called file that calls back to it.
    std::vector<std::string> calling{SameFileKey(name)};
    Append(name, text, nullptr, calling);
}

void ScriptRunner::Append(const std::string& file, const std::string& text, const Line* call,
                          std::vector<std::string>& calling) {
    std::istringstream in(text);
    std::string row;
    int number = 0;
    while (std::getline(in, row)) {
        ++number;
        // The file is read in binary, so CRLF line ends leave a '\r' here that would stick to the
        // last word.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        Line line = Split(number, row);
        // Keeps words[0] valid for every stored line; blank and comment lines take up no step but
        // still count in `number`.
        if (line.words.empty()) continue;
        line.file = file;
        if (call) {
            line.where = call->where + file + ":" + std::to_string(number) + ": ";
            line.number = call->number;
        }
        // A call that cannot be expanded is stored like any other line, with its callError set.
        if (line.words[0] == "call" && line.words.size() == 2 && PutInPlace(line, calling))
            continue;
        lines.push_back(std::move(line));
    }
}

bool ScriptRunner::PutInPlace(Line& call, std::vector<std::string>& calling) {
    namespace fs = std::filesystem;
    fs::path called = call.words[1];
    // In "scripts/main.txt", `call parts/a.txt` gives "scripts/parts/a.txt".
    if (called.is_relative()) called = fs::path(call.file).parent_path() / called;
    const std::string name = called.lexically_normal().string();
    const std::string key = SameFileKey(called);
    if (std::find(calling.begin(), calling.end(), key) != calling.end()) {
        call.callError = "script '" + name +
                         "' is already being called: a script cannot call "
                         "itself";
        return false;
    }
    std::string text;
    if (!ReadText(name, text)) {
        call.callError = "called script '" + name + "' cannot be read";
        return false;
    }
    calling.push_back(key);
    Append(name, text, &call, calling);
    // Only files still being expanded stay listed, so calling the same file twice in a row is
    // allowed.
    calling.pop_back();
    return true;
}

ScriptRunner::Line ScriptRunner::Split(int number, const std::string& text) {
    Line line;
    line.number = number;
    std::string word;
    bool quoted = false, inWord = false;
    size_t end = 0;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        // `a#b` stays one word, while `a #b` ends after `a`.
        if (!quoted && c == '#' && !inWord) break;
        if (c == '"') {
            quoted = !quoted;
            // Makes `""` an empty word instead of nothing. Quotes may also sit inside a word: `a"b
            // c"d` gives `ab cd`.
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
    line.raw = text.substr(0, end);
    return line;
}

std::string ScriptRunner::Line::RawAfter(int skip) const {
    size_t i = 0;
    for (int w = 0; w < skip; ++w) {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
        // Word ends must follow the same quoting rule as Split, or `skip` would count differently
        // from `words`.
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
    return rest;
}

std::string ScriptRunner::Line::RestAfter(int skip) const {
    std::string rest = RawAfter(skip);
    // The size check leaves a lone quote character alone.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

void ScriptRunner::Fail(const Line& line, const std::string& why) {
    ++failures;
    failed.push_back({line.number, line.where + why});
    // Printed only, never logged: log expectations count the app's own lines.
    std::fprintf(stderr, "%s:%d: FAILED: %s%s\n", path.c_str(), line.number, line.where.c_str(),
                 why.c_str());
}

void ScriptRunner::RunFrame(ScriptHost& host) {
    host.Frame();
    ++framesRun;
}

void ScriptRunner::Run(ScriptHost& host, int startStep) {
    for (size_t i = std::max(startStep, 1) - 1; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Taken before executing, because the line may itself be an expect-quit, which concerns
        // the next line and not this one.
        const int announcedBy = quitAnnouncedBy;
        Execute(host, line);
        if (restart) {
            // Index i is step i + 1, so the step after it is i + 2: a restart at index 4 continues
            // at step 6.
            nextStep = static_cast<int>(i) + 2;
            return;
        }
        const bool quit = host.QuitRequested();
        if (announcedBy) {
            // An announcement covers one command; a different number means this line made a new
            // one, which stays.
            if (quitAnnouncedBy == announcedBy) quitAnnouncedBy = 0;
            if (!quit)
                Fail(line, "the app did not quit, as the expect-quit on line " +
                               std::to_string(announcedBy) + " announced");
        }
        if (quit) {
            AfterQuit(host, i, announcedBy != 0);
            return;
        }
    }
    if (quitAnnouncedBy) {
        Line announcing;
        announcing.number = quitAnnouncedBy;
        Fail(announcing, "expect-quit has no command after it");
    }
}

void ScriptRunner::AfterQuit(ScriptHost& host, size_t index, bool announced) {
    const int quitLine = lines[index].number;
    size_t next = index + 1;
    // Only a restart directly after the quitting line counts; one further down fails as never run
    // with the rest.
    if (next < lines.size() && lines[next].words[0] == "restart") {
        Execute(host, lines[next]);
        nextStep = static_cast<int>(next) + 2;
        return;
    }
    const std::string why =
        announced ? "never ran: the app quit at line " + std::to_string(quitLine) + " as announced"
                  : "never ran: the app quit at line " + std::to_string(quitLine) +
                        " (end the script there, or announce it with "
                        "expect-quit and restart)";
    // When the quit came on the last line, nothing is left to fail.
    for (; next < lines.size(); ++next) Fail(lines[next], why);
}

bool ScriptRunner::Execute(ScriptHost& host, const Line& line) {
    const std::string& name = line.words[0];
    const ScriptCommand* command = ScriptCommands::Find(name);
    ScriptCall call(*this, host, line);
    if (!command)
        return call.Fail("unknown command '" + name + "' (mimbrel --script-help lists them)");
    const int given = call.Given();
    // A negative MaxArguments means no upper limit.
    if (given < command->MinArguments() ||
        (command->MaxArguments() >= 0 && given > command->MaxArguments()))
        return call.Fail(
            "wrong number of arguments: " + name + " takes " +
            (command->arguments.empty() ? std::string("none") : std::string(command->arguments)));
    // Input needs a laid-out first frame to land anywhere.
    if (command->input && framesRun == 0) RunFrame(host);
    // Run ignores this result; what counts is the failures recorded through Fail.
    return command->handler(call);
}
