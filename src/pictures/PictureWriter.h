#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pictures/PngEncoder.h"

namespace engine {
class MainThreadDispatcher;
class Texture;
}  // namespace engine

// Encodes pictures as PNG and stores them on a worker thread of its own, one after another in
// the order they came, so that a frame never waits for an encoder; the outcome of each reaches
// the main thread through the dispatcher. Jobs still queued when the writer ends are finished
// first (their outcomes are then not reported).
class PictureWriter {
  public:
    // Stores the encoded bytes (on the worker thread) and returns where they went, or nothing
    // with `error` set.
    using Store = std::function<std::optional<std::string>(const std::vector<uint8_t>& png,
                                                           std::string& error)>;
    // What became of one picture.
    struct Outcome {
        // Where the picture went (what Store returned); empty when it failed.
        std::string where;
        // Why it failed; empty when it was stored.
        std::string error;
        int width = 0;
        int height = 0;
        bool Stored() const { return error.empty(); }
    };
    // Runs on the main thread with the outcome.
    using Done = std::function<void(const Outcome&)>;

    // Reports outcomes through `dispatcher`.
    explicit PictureWriter(engine::MainThreadDispatcher& dispatcher);
    // Finishes the queued jobs, then ends the worker.
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    // Queues `picture` (which nobody changes afterwards) to be encoded with `channels` and
    // stored by `store`; `done` runs on the main thread afterwards.
    void Write(std::shared_ptr<const engine::Texture> picture, PngEncoder::Channels channels,
               Store store, Done done);
    // When set, Write returns only once the picture is stored, and its outcome runs in the
    // next frame: a headless run, whose clock is simulated, sees it in the same frame every run.
    void SetSettled(bool settled);
    // Waits until every queued job is stored and its outcome posted (tests and benchmarks).
    void WaitIdle();
    // True while a job is queued or being written.
    bool Busy() const;

  private:
    // One queued picture.
    struct Job {
        std::shared_ptr<const engine::Texture> picture;
        PngEncoder::Channels channels;
        Store store;
        Done done;
    };

    // The worker: takes jobs until asked to end with none left.
    void Run();
    // Encodes and stores one job.
    static Outcome Execute(const Job& job);

    engine::MainThreadDispatcher& dispatcher;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    bool working = false;
    bool ending = false;
    bool settled = false;
    std::thread worker;
};
