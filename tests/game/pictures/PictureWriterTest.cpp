/*
 * Follows pictures through PictureWriter: a texture is queued, encoded as PNG and handed to a
 * store callback on the worker, and the outcome then waits in the dispatcher until the main thread
 * runs it. The tests cover order, failures and what happens to the queue when the writer is
 * destroyed. The dispatcher is declared before the writer so that it outlives it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PngDecoder.h"
#include "engine/render/Texture.h"
#include "engine/services/MainThreadDispatcher.h"
#include "pictures/PictureWriter.h"

namespace {

// Fills all four channels with the same value, alpha included.
std::shared_ptr<const engine::Texture> Picture(int w, int h, uint8_t value) {
    return std::make_shared<engine::Texture>("Picture", w, h,
                                             std::vector<uint8_t>(size_t(w) * h * 4, value));
}

// Pictures are stored on the worker in the order they came; each outcome says where the
// picture went or why it did not, and reaches the main thread only through the dispatcher.
TEST(PictureWriterTest, OutcomesComeInOrderOnTheMainThread) {
    engine::MainThreadDispatcher dispatcher;
    std::vector<std::string> stored, reported;
    {
        PictureWriter writer(dispatcher);
        const auto store = [&stored](const char* where) {
            return [&stored, where](const std::vector<uint8_t>& png,
                                    std::string& error) -> std::optional<std::string> {
                int w = 0, h = 0;
                // Decoding shows that the callback receives a complete PNG, and gives the size
                // that the outcome text repeats.
                if (!engine::PngDecoder::Decode(std::string(png.begin(), png.end()), w, h, error))
                    return std::nullopt;
                stored.push_back(where);
                return std::string(where) + " " + std::to_string(w) + "x" + std::to_string(h);
            };
        };
        const auto report = [&reported](const PictureWriter::Outcome& outcome) {
            reported.push_back(outcome.Stored() ? outcome.where : "failed: " + outcome.error);
        };
        writer.Write(Picture(3, 2, 9), PngEncoder::Channels::Rgb, store("first"), report);
        writer.Write(
            Picture(1, 1, 9), PngEncoder::Channels::Rgba,
            [](const std::vector<uint8_t>&, std::string& error) {
                error = "the album is full";
                return std::optional<std::string>();
            },
            report);
        // A null picture never reaches its store callback, yet it keeps its place in the order and
        // is reported as a failure.
        writer.Write(nullptr, PngEncoder::Channels::Rgb, store("never"), report);
        writer.Write(Picture(2, 5, 9), PngEncoder::Channels::Rgba, store("last"), report);
        // Waits for the worker only; the four outcomes stay queued until RunPending.
        writer.WaitIdle();
        EXPECT_FALSE(writer.Busy());
        EXPECT_TRUE(reported.empty()) << "nothing is reported off the main thread";
    }
    // The writer is already gone here, so a queued outcome must not depend on it.
    dispatcher.RunPending();
    EXPECT_EQ(stored, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(reported, (std::vector<std::string>{"first 3x2", "failed: the album is full",
                                                  "failed: no picture", "last 2x5"}));
}

// A writer that ends finishes what was queued, so that no picture is lost at quit.
TEST(PictureWriterTest, QueuedPicturesAreWrittenBeforeTheWriterEnds) {
    engine::MainThreadDispatcher dispatcher;
    // Atomic because the worker increments it while the main thread owns it.
    std::atomic<int> stored = 0;
    {
        // Nothing calls WaitIdle in this scope, so finishing the queue is left to the destructor.
        // The empty report callback must be accepted too.
        PictureWriter writer(dispatcher);
        for (int i = 0; i < 5; ++i)
            writer.Write(Picture(64, 64, uint8_t(i)), PngEncoder::Channels::Rgb,
                         [&stored](const std::vector<uint8_t>&, std::string&) {
                             ++stored;
                             return std::optional<std::string>("stored");
                         },
                         {});
    }
    EXPECT_EQ(stored, 5);
}

}  // namespace
