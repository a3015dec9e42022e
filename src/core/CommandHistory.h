#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "core/Command.h"

// The steps of one editing session, newest last: undo takes the newest back, redo makes the last
// undone one again, and a new change forgets what was undone. The oldest steps fall off once the
// history holds its capacity.
class CommandHistory {
  public:
    // A history keeping at most `capacity` steps to undo.
    explicit CommandHistory(size_t capacity) : capacity(capacity) {}

    // Keeps `step`, a change already made. Redo steps are forgotten. While a step is being undone
    // or redone, changes it makes are not recorded.
    void Record(std::unique_ptr<Command> step);
    // Takes the newest step back; false when there is none.
    bool Undo();
    // Makes the last undone step again; false when there is none.
    bool Redo();
    // Forgets every step.
    void Clear();

    // True when there is a step to undo, or one to redo.
    bool CanUndo() const { return !done.empty(); }
    bool CanRedo() const { return !undone.empty(); }
    // How many steps can be undone, and how many redone.
    size_t UndoCount() const { return done.size(); }
    size_t RedoCount() const { return undone.size(); }
    // True while a step is being undone or redone.
    bool IsApplying() const { return applying; }

  private:
    size_t capacity;
    // The steps that can be undone, oldest first, and those undone, the last undone last.
    std::deque<std::unique_ptr<Command>> done;
    std::vector<std::unique_ptr<Command>> undone;
    // The newest step may still take the next change into itself (nothing undone since).
    bool mergeOpen = false;
    bool applying = false;
};
