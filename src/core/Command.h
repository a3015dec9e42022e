#pragma once

// One change the user made, kept so that it can be taken back and made again. A step holds what
// it needs to turn the change round (the few values before and after), never a copy of the whole
// state it changed.
class Command {
  public:
    virtual ~Command() = default;

    // Takes the change back.
    virtual void Undo() = 0;
    // Makes the change again after Undo.
    virtual void Redo() = 0;
    // Takes `next`, a change made right after this one, into this step (one pinch, one slider
    // drag); true when it did, and `next` is then dropped.
    virtual bool Merge(const Command& /*next*/) { return false; }
};
