#pragma once

// Stages every write of one operation (a prize with its price, a reward with its date) and
// flushes them once when it ends, so that a crash keeps all of them or none. Flushes asked for
// inside, by the stored integers and the save-data calls, wait for the end; batches nest.
class SaveBatch {
  public:
    SaveBatch();
    // Flushes what the batch staged (the outermost batch only).
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
};
