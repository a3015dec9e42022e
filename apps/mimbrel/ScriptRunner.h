#pragma once

#include <string>
#include <vector>

class ScriptHost;

// Runs an automation script: one command per line, "#" starts a comment. Every failed line is
// printed with its line number; the run's result is 0 when every expectation held. Lines that
// never ran because the app quit early are failures too, unless an `expect-quit` announced the
// quit and nothing but a `restart` follows it.
class ScriptRunner {
  public:
    // One parsed line.
    struct Line {
        int number = 0;
        std::vector<std::string> words;
        // The line as written, without its comment.
        std::string raw;
        // The text after the first `skip` words, trimmed, with one pair of enclosing double
        // quotes removed (for commands that take free text).
        std::string RestAfter(int skip) const;
    };

    // One failed line of this process's run.
    struct Failure {
        int line = 0;
        std::string why;
    };

    // Reads and splits the script; false (with `error`) when it cannot be read.
    bool Load(const std::string& path, std::string& error);
    // Splits a whole script text into its lines; `name` is what failure lines print as the file.
    void Parse(const std::string& name, const std::string& text);
    // Splits one script line into words; double quotes group words.
    static Line Split(int number, const std::string& text);
    // Runs from line `startLine` on. Returns when the script ends, a restart is asked for or the
    // app quits.
    void Run(ScriptHost& host, int startLine);

    // Failed lines of the whole run, those of earlier processes (SetFailures) included.
    int Failures() const { return failures; }
    void SetFailures(int f) { failures = f; }
    // The lines that failed in this process, in the order they failed.
    const std::vector<Failure>& Failed() const { return failed; }
    // Set when a `restart` line ran; the run continues at NextLine in a fresh process.
    bool RestartRequested() const { return restart; }
    int NextLine() const { return nextLine; }

    // The script file as given.
    const std::string& File() const { return path; }
    // Reports `line` as failed and prints why.
    void Fail(const Line& line, const std::string& why);
    // Runs one frame of the host and counts it.
    void RunFrame(ScriptHost& host);
    // Asks for the process to end and the app to start again after the current line.
    void RequestRestart() { restart = true; }
    // Announces that the line after `line` makes the app quit.
    void ExpectQuit(const Line& line) { quitAnnouncedBy = line.number; }

  private:
    // Runs one line; false when it failed.
    bool Execute(ScriptHost& host, const Line& line);
    // After the app quit at lines[index]: a following `restart` starts it again, any other
    // line fails as never run.
    void AfterQuit(ScriptHost& host, size_t index, bool announced);

    std::string path;
    std::vector<Line> lines;
    std::vector<Failure> failed;
    int failures = 0;
    int framesRun = 0;
    // The `expect-quit` line waiting for the next command to quit, 0 when none waits.
    int quitAnnouncedBy = 0;
    bool restart = false;
    int nextLine = 0;
};
