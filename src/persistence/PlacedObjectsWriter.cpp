/*
 * Passes whole states from the calling threads to one worker through a single slot, `pending`,
 * guarded by `mutex`. Write fills the slot and signals `wake`; Run empties it, writes the file and
 * signals `written`. Write and Wait both block on `written`, each with a condition of its own.
 */
#include "persistence/PlacedObjectsWriter.h"

#include <string>

#include "engine/core/Log.h"
#include "persistence/PlacedObjectsFile.h"

PlacedObjectsWriter::~PlacedObjectsWriter() {
    {
        std::unique_lock lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    if (worker.joinable()) worker.join();
}

void PlacedObjectsWriter::Write(std::filesystem::path path, std::vector<SaveDataEntity> entities) {
    {
        std::unique_lock lock(mutex);
        // A waiting state for another file is written first: it is never dropped.
        written.wait(lock, [&] { return !pending || pending->path == path; });
        pending = Pending{std::move(path), std::move(entities)};
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
    }
    wake.notify_one();
}

bool PlacedObjectsWriter::Wait() {
    std::unique_lock lock(mutex);
    written.wait(lock, [&] { return !pending && !writing; });
    return lastWriteOk;
}

void PlacedObjectsWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return pending || stopping; });
        // A stop does not drop a waiting state: the loop ends only when the slot is empty.
        if (!pending) return;
        Pending job = std::move(*pending);
        pending.reset();
        // Set before the lock is released, or Wait could see an empty slot and return during the
        // write.
        writing = true;
        lock.unlock();
        std::string error;
        const bool ok = PlacedObjectsFile::Write(job.path, job.entities, error);
        if (!ok)
            engine::Log::ErrorF(
                "SaveData: cannot write {}: {}; the placed characters are not saved",
                job.path.string(), error);
        lock.lock();
        writing = false;
        lastWriteOk = ok;
        written.notify_all();
    }
}
