#pragma once

#include <string>
#include <vector>

class ScriptHost;

// Runs an automation script: one command per line, "#" starts a comment. Every failed line is
// printed with its line number; the run's result is 0 when every expectation held.
class ScriptRunner {
  public:
    // One parsed line.
    struct Line {
        int number = 0;
        std::vector<std::string> words;
        // The line as written, comment included.
        std::string raw;
        // The text after the first `skip` words, trimmed, with one pair of enclosing double
        // quotes removed (for commands that take free text).
        std::string RestAfter(int skip) const;
    };

    // Reads and splits the script; false (with `error`) when it cannot be read.
    bool Load(const std::string& path, std::string& error);
    // Splits one script line into words; double quotes group words.
    static Line Split(int number, const std::string& text);
    // Runs from line `startLine` on. Returns when the script ends, a restart is asked for or the
    // app quits.
    void Run(ScriptHost& host, int startLine);

    int Failures() const { return failures; }
    void SetFailures(int f) { failures = f; }
    // Set when a `restart` line ran; the run continues at NextLine in a fresh process.
    bool RestartRequested() const { return restart; }
    int NextLine() const { return nextLine; }

  private:
    void Fail(const Line& line, const std::string& why);
    // Runs one line; false when it failed.
    bool Execute(ScriptHost& host, const Line& line);

    std::string path;
    std::vector<Line> lines;
    int failures = 0;
    bool restart = false;
    int nextLine = 0;
};
