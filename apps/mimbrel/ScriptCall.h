#pragma once

#include <string>

#include "ScriptRunner.h"
#include "engine/core/Vec2.h"

class ScriptHost;

namespace engine {
class Node;
}

// One script line being run: its words, the host it acts on, and helpers that read arguments
// and report the line as failed with a message saying why.
class ScriptCall {
  public:
    ScriptCall(ScriptRunner& runner, ScriptHost& host, const ScriptRunner::Line& line);

    ScriptHost& Host() { return host; }
    ScriptRunner& Runner() { return runner; }
    const ScriptRunner::Line& Line() const { return line; }
    // Number of words after the command name.
    int Given() const { return static_cast<int>(line.words.size()) - 1; }
    // Word `i` of the line (0 is the command name).
    const std::string& Arg(int i) const { return line.words[i]; }
    // The free text after word `skip - 1` (see ScriptRunner::Line::RestAfter).
    std::string RestAfter(int skip) const { return line.RestAfter(skip); }

    // Reports the line as failed; always false, so that handlers can `return call.Fail(...)`.
    bool Fail(const std::string& why);
    // The node named by word `i`; null (and the line failed) when the path names none.
    engine::Node* NodeAt(int i);
    // Like NodeAt, and the node must be shown (input reaches shown nodes only).
    engine::Node* ShownNodeAt(int i);
    // Word `i` as a finite number.
    bool Number(int i, float& out);
    // Word `i` as a finite number that is not negative (a duration).
    bool Seconds(int i, float& out);
    // Word `i` as a whole number.
    bool Integer(int i, int& out);
    // Word `i` as a whole number that is not negative (a count).
    bool Count(int i, int& out);

    // Runs one frame.
    void Frame();
    // Runs up to `count` frames, fewer when the app quits on the way.
    void Frames(int count);

  private:
    ScriptRunner& runner;
    ScriptHost& host;
    const ScriptRunner::Line& line;
};
