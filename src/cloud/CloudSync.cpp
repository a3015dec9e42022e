/*
 * Uploads by reading the stored copy, merging into it and writing on a condition, and starts over
 * while other writers get in between. The tag from each read goes to the write that follows, where
 * the backend compares it with what is stored by then. The function sleeps between rounds and so
 * belongs on a worker thread. On success the caller finds the stored document in `written`;
 * otherwise the result and, for a failure, `error` tell why.
 */
#include "cloud/CloudSync.h"

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include "engine/core/Log.h"

CloudSync::Result CloudSync::Upload(CloudBackend& backend, const CloudDocument& local,
                                    const CloudDocument* base, CloudDocument& written,
                                    std::string& error) {
    using ReadStatus = CloudBackend::ReadResult::Status;
    using WriteStatus = CloudBackend::WriteResult::Status;
    for (int attempt = 0; attempt < MaxWriteAttempts; ++attempt) {
        const CloudBackend::ReadResult read = backend.Read();
        if (read.status == ReadStatus::Refused) return Result::Refused;
        if (read.status == ReadStatus::Failed) {
            error = read.error;
            return Result::Failed;
        }
        // Each round starts again from `local`, not from the last merge, so a currency change is
        // not added twice. When nothing is stored, this copy is written as it is.
        CloudDocument merged = local;
        if (read.status == ReadStatus::Found) {
            std::string damage;
            if (std::optional<CloudDocument> stored = CloudDocument::Parse(read.text, damage)) {
                merged = CloudDocument::Merge(local, *stored, base);
            } else if (std::string aside; backend.KeepAside(read.text, aside)) {
                // `merged` is still this device's copy here and goes on to the write below, which
                // still carries the damaged copy's tag.
                engine::Log::WarningF(
                    "Cloud: the stored copy is damaged ({}); it is kept aside and this device's "
                    "copy replaces it",
                    damage);
            } else {
                error = "the stored copy is damaged (" + damage + ") and cannot be kept aside (" +
                        aside + ")";
                return Result::Failed;
            }
        }
        const CloudBackend::WriteResult result = backend.Write(merged.ToText(), read.tag);
        switch (result.status) {
            case WriteStatus::Written:
                written = std::move(merged);
                return Result::Written;
            case WriteStatus::Conflict: {
                engine::Log::Info("Cloud: another device wrote the copy meanwhile; merging again");
                // A pause of a random length, growing with each attempt, lets the other
                // device's write through instead of both retrying in step.
                thread_local std::minstd_rand pause(static_cast<unsigned>(
                    std::hash<std::thread::id>{}(std::this_thread::get_id())));
                // The drawn 1 to 20 ms is multiplied by the number of the attempt: at most 20 ms
                // after the first conflict, at most 60 ms after the third.
                std::this_thread::sleep_for(std::chrono::milliseconds(
                    std::uniform_int_distribution<int>(1, BackoffMilliseconds)(pause) *
                    (attempt + 1)));
                // This continues the for loop, not the switch, so the next round reads a new text
                // and tag.
                continue;
            }
            case WriteStatus::Refused:
                return Result::Refused;
            case WriteStatus::Failed:
                error = result.error;
                return Result::Failed;
        }
    }
    error = "the copy kept changing under this device's upload";
    return Result::Failed;
}
