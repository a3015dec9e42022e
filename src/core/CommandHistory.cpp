/*
 * Moves steps between two stacks: Record adds to `done` and empties `undone`, while Undo and Redo
 * run a step and carry it across.
 */
#include "core/CommandHistory.h"

void CommandHistory::Record(std::unique_ptr<Command> step) {
    if (!step || applying) return;
    // Comes before the merge, since a merged change also outdates the undone steps.
    undone.clear();
    // After an undo or redo mergeOpen is false, so the next change becomes its own step.
    if (mergeOpen && !done.empty() && done.back()->Merge(*step)) return;
    done.push_back(std::move(step));
    while (done.size() > capacity) done.pop_front();
    mergeOpen = true;
}

bool CommandHistory::Undo() {
    if (done.empty()) return false;
    std::unique_ptr<Command> step = std::move(done.back());
    done.pop_back();
    applying = true;
    step->Undo();
    applying = false;
    undone.push_back(std::move(step));
    mergeOpen = false;
    return true;
}

bool CommandHistory::Redo() {
    if (undone.empty()) return false;
    std::unique_ptr<Command> step = std::move(undone.back());
    undone.pop_back();
    applying = true;
    step->Redo();
    applying = false;
    done.push_back(std::move(step));
    mergeOpen = false;
    return true;
}

void CommandHistory::Clear() {
    done.clear();
    undone.clear();
    mergeOpen = false;
}
