/*
 * Hands textures to detached worker threads, started at most one per request up to the renderer's
 * limit. One mutex guards the queue, the running list and the worker count; a worker moves a
 * texture from queued to running within one locked step, so it cannot slip unseen between the two
 * lists. The wake condition tells workers of new entries, and done tells waiters that a decode has
 * ended.
 */
#include "engine/render/DecodeQueue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The queue and the pictures its workers are decoding. It lives until the process ends, so that
// textures released during exit can still take themselves off it.
struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    // Plain pointers that keep no texture alive, so a texture has to be taken off with Forget
    // before it is destroyed.
    std::deque<const Texture*> queued;
    std::vector<const Texture*> running;
    int workers = 0;
};

State& Get() {
    static State* state = new State;
    return *state;
}

void Work() {
    State& s = Get();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return !s.queued.empty(); });
        const Texture* texture = s.queued.front();
        s.queued.pop_front();
        s.running.push_back(texture);
        // Decoding runs unlocked so that frames can go on queueing and other workers decoding.
        lock.unlock();
        texture->DecodeAhead();
        lock.lock();
        s.running.erase(std::find(s.running.begin(), s.running.end(), texture));
        s.done.notify_all();
    }
}

}  // namespace

void DecodeQueue::Request(const Texture& texture) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    if (std::find(s.queued.begin(), s.queued.end(), &texture) != s.queued.end() ||
        std::find(s.running.begin(), s.running.end(), &texture) != s.running.end())
        return;
    s.queued.push_back(&texture);
    if (s.workers < Renderer::DecodeThreads()) {
        try {
            // The new thread needs no wake-up: once it gets the lock, its wait tests the queue
            // before sleeping.
            std::thread(Work).detach();
            ++s.workers;
        } catch (const std::system_error&) {
            // Without a new thread the workers there are share the queue.
        }
    }
    if (s.workers == 0) {
        // No thread at all: the picture is decoded here.
        s.queued.pop_back();
        texture.DecodeAhead();
        return;
    }
    s.wake.notify_one();
}

bool DecodeQueue::Busy() {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    return !s.queued.empty() || !s.running.empty();
}

bool DecodeQueue::Pending(const Texture& texture) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    return std::find(s.queued.begin(), s.queued.end(), &texture) != s.queued.end() ||
           std::find(s.running.begin(), s.running.end(), &texture) != s.running.end();
}

void DecodeQueue::Forget(const Texture* texture) {
    State& s = Get();
    std::unique_lock lock(s.mutex);
    // Erasing first, under the same lock, keeps a worker from starting on the texture while this
    // call waits for a running decode.
    std::erase(s.queued, texture);
    s.done.wait(lock, [&] {
        return std::find(s.running.begin(), s.running.end(), texture) == s.running.end();
    });
}

void DecodeQueue::WaitIdle() {
    State& s = Get();
    std::unique_lock lock(s.mutex);
    s.done.wait(lock, [&] { return s.queued.empty() && s.running.empty(); });
}

}  // namespace engine
