#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "persistence/SaveDataEntity.h"

// Writes "Entities.gd" on a worker thread of its own, so that a studio change never waits for the
// disk. Writes run in the order they were asked for; a state that arrives while a write runs
// waits, and a newer one replaces it, so only the newest state is written next. Every write is
// PlacedObjectsFile::Write's replacement through a temporary file, so the file on disk is always
// a whole state: the one before or the one being written.
class PlacedObjectsWriter {
  public:
    PlacedObjectsWriter() = default;
    // Waits for the last write, then ends the worker.
    ~PlacedObjectsWriter();
    PlacedObjectsWriter(const PlacedObjectsWriter&) = delete;
    PlacedObjectsWriter& operator=(const PlacedObjectsWriter&) = delete;

    // Asks for `entities` to be written to `path`; returns at once.
    void Write(std::filesystem::path path, std::vector<SaveDataEntity> entities);
    // Waits until every state asked for is on disk or failed; true when the newest one was
    // written (or none was asked for since the last wait), false (logged) when it failed.
    bool Wait();

  private:
    // A state waiting for the worker.
    struct Pending {
        std::filesystem::path path;
        std::vector<SaveDataEntity> entities;
    };

    // The worker's loop: takes the waiting state, writes it, until asked to stop.
    void Run();

    std::mutex mutex;
    // Signals a new waiting state or the stop to the worker.
    std::condition_variable wake;
    // Signals the end of a write to those waiting.
    std::condition_variable written;
    std::optional<Pending> pending;
    bool writing = false;
    bool stopping = false;
    // False once the newest write failed, until the next one succeeds.
    bool lastWriteOk = true;
    // Started by the first write.
    std::thread worker;
};
