#pragma once

namespace engine {

class Texture;

// Decodes pictures on worker threads while frames go on: a list row whose picture is not in
// memory asks for it here and is drawn once it is ready, instead of holding up the frame.
class DecodeQueue {
  public:
    // Queues the whole of `texture` for decoding unless it is queued or being decoded already.
    static void Request(const Texture& texture);
    // True while `texture` is queued or being decoded.
    static bool Pending(const Texture& texture);
    // True while any picture is queued or being decoded.
    static bool Busy();
    // Takes `texture` off the queue and waits for a decode of it in progress (a texture going
    // away).
    static void Forget(const Texture* texture);
    // Waits until nothing is queued or being decoded.
    static void WaitIdle();
};

}  // namespace engine
