#pragma once

#include <string>
#include <vector>

class ScriptHost;

// Runs an automation script: one command per line, "#" starts a comment. Every failed line is
// printed with its line number; the run's result is 0 when every expectation held. Lines that
// never ran because the app quit early are failures too, unless an `expect-quit` announced the
// quit and nothing but a `restart` follows it. A `call FILE` line stands for the lines of FILE
// (relative to the file that calls it), put in its place when the script is read; their
// failures are printed under the calling line with their own file and line number.
class ScriptRunner {
  public:
    // One parsed line.
    struct Line {
        // The line's number in the script run; for a line of a called file, the number of the
        // script's `call` line it stands under.
        int number = 0;
        // For a line of a called file: "FILE:N: " for each called file on the way to it, from
        // the outermost; empty for the script's own lines.
        std::string where;
        // The file the line is written in (relative paths of its words start beside it).
        std::string file;
        // Why a `call` line could not be put in place (its file cannot be read, or it is
        // already being called); the line fails with it when it runs.
        std::string callError;
        std::vector<std::string> words;
        // The line as written, without its comment.
        std::string raw;
        // The text after the first `skip` words, trimmed, with one pair of enclosing double
        // quotes removed (for commands that take free text).
        std::string RestAfter(int skip) const;
        // The text after the first `skip` words exactly as written, quotes kept, without the
        // spaces around it.
        std::string RawAfter(int skip) const;
    };

    // One failed line of this process's run.
    struct Failure {
        // The number of the script's line (or of the `call` line the failed line stands under).
        int line = 0;
        // Why, after the file and line number in each called file on the way ("FILE:N: ").
        std::string why;
    };

    // Reads and splits the script; false (with `error`) when it cannot be read.
    bool Load(const std::string& path, std::string& error);
    // Splits a whole script text into its lines, called files put in place; `name` is what
    // failure lines print as the file, and called files are found beside it.
    void Parse(const std::string& name, const std::string& text);
    // Splits one script line into words; double quotes group words.
    static Line Split(int number, const std::string& text);
    // Runs from step `startStep` on (the place, counted from 1, among the lines that hold a
    // command, called files in place). Returns when the script ends, a restart is asked for or
    // the app quits.
    void Run(ScriptHost& host, int startStep);

    // Failed lines of the whole run, those of earlier processes (SetFailures) included.
    int Failures() const { return failures; }
    void SetFailures(int f) { failures = f; }
    // The lines that failed in this process, in the order they failed.
    const std::vector<Failure>& Failed() const { return failed; }
    // Set when a `restart` line ran; the run continues at NextStep in a fresh process.
    bool RestartRequested() const { return restart; }
    int NextStep() const { return nextStep; }

    // Reports `line` as failed and prints why.
    void Fail(const Line& line, const std::string& why);
    // Runs one frame of the host and counts it.
    void RunFrame(ScriptHost& host);
    // Asks for the process to end and the app to start again after the current line.
    void RequestRestart() { restart = true; }
    // Announces that the line after `line` makes the app quit.
    void ExpectQuit(const Line& line) { quitAnnouncedBy = line.number; }

  private:
    // Adds the lines of `text`, the file `file`; `call` is the `call` line they stand for, null
    // for the script's own lines. `calling` holds the files being called on the way.
    void Append(const std::string& file, const std::string& text, const Line* call,
                std::vector<std::string>& calling);
    // Puts the lines of the file that `call` names in its place; false (with the reason in its
    // callError) when they cannot be.
    bool PutInPlace(Line& call, std::vector<std::string>& calling);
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
    int nextStep = 0;
};
