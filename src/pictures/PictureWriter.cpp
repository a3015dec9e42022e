/*
 * Hands pictures from the calling thread to one worker through a queue guarded by a mutex. One
 * condition variable serves both directions: it wakes the worker for new jobs or the end, and
 * wakes WaitIdle when a job is finished, hence notify_all throughout. Encoding and storing run
 * with the mutex released, so Write can queue meanwhile.
 */
#include "pictures/PictureWriter.h"

#include "engine/render/Texture.h"
#include "engine/services/MainThreadDispatcher.h"

// The worker is the last member declared, so the mutex, queue and flags Run uses exist before the
// thread starts.
PictureWriter::PictureWriter(engine::MainThreadDispatcher& dispatcher)
    : dispatcher(dispatcher), worker([this] { Run(); }) {}

PictureWriter::~PictureWriter() {
    {
        std::lock_guard lock(mutex);
        ending = true;
    }
    changed.notify_all();
    worker.join();
}

void PictureWriter::Write(std::shared_ptr<const engine::Texture> picture,
                          PngEncoder::Channels channels, Store store, Done done) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back({std::move(picture), channels, std::move(store), std::move(done)});
    }
    changed.notify_all();
    if (settled) WaitIdle();
}

void PictureWriter::SetSettled(bool value) {
    settled = value;
}

void PictureWriter::WaitIdle() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return jobs.empty() && !working; });
}

bool PictureWriter::Busy() const {
    std::lock_guard lock(mutex);
    return working || !jobs.empty();
}

PictureWriter::Outcome PictureWriter::Execute(const Job& job) {
    Outcome outcome;
    if (!job.picture) {
        outcome.error = "no picture";
        return outcome;
    }
    outcome.width = job.picture->Width();
    outcome.height = job.picture->Height();
    std::optional<std::vector<uint8_t>> png =
        PngEncoder::Encode(*job.picture, job.channels, outcome.error);
    if (!png) return outcome;
    std::optional<std::string> where = job.store ? job.store(*png, outcome.error) : std::nullopt;
    if (where)
        outcome.where = std::move(*where);
    else if (outcome.error.empty())
        outcome.error = "it could not be stored";
    return outcome;
}

void PictureWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return ending || !jobs.empty(); });
        // Reached with an empty queue only when ending, so queued jobs are drained first.
        if (jobs.empty()) return;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        working = true;
        // Read under the lock as the job is taken: a job taken before the end still posts its
        // outcome.
        const bool report = !ending;
        lock.unlock();
        Outcome outcome = Execute(job);
        // The picture goes here, on the worker, not on the main thread.
        job.picture.reset();
        if (report && job.done)
            dispatcher.Post(
                [done = std::move(job.done), outcome = std::move(outcome)] { done(outcome); });
        lock.lock();
        // Cleared only after the post, so when WaitIdle returns the outcome is already with the
        // dispatcher.
        working = false;
        changed.notify_all();
    }
}
