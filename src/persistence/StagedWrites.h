#pragma once

// Holds back the preference store's flushes while it lives, so that every write of one operation
// (a reward and its record, a payment and the mark it clears) reaches the file as one
// transaction when the outermost hold ends: a crash keeps all of them or none. Holds nest; writes
// made outside any hold flush at once as before. Main thread only.
class StagedWrites {
  public:
    StagedWrites();
    // Flushes the store when this is the outermost hold.
    ~StagedWrites();
    StagedWrites(const StagedWrites&) = delete;
    StagedWrites& operator=(const StagedWrites&) = delete;

    // True while a hold is alive.
    static bool IsHeld() { return depth > 0; }
    // Flushes the store now unless a hold is alive (then the outermost hold's end flushes it).
    static void Flush();

  private:
    // Number of live holds.
    static inline int depth = 0;
};
