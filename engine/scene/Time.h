#pragma once

#include <limits>

namespace engine {

// Game time as the frame loop advances it.
class Time {
  public:
    // Scaled seconds since the run started.
    static double TimeSinceStart() { return time; }
    // Scaled length of the current frame in seconds.
    static float DeltaTime() { return deltaTime; }
    // Unscaled length of the current frame.
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    // Unscaled seconds since the run started.
    static double RealtimeSinceStartup() { return realtime; }
    // Length of one fixed step in seconds (0.02).
    static float FixedDeltaTime() { return fixedDeltaTime; }
    // Game speed factor; 0 pauses scaled time.
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float s) { timeScale = s < 0 ? 0 : s; }
    // Frames run since start.
    static long FrameCount() { return frameCount; }
    // True while fixed steps are being run.
    static bool InFixedStep() { return inFixedStep; }

    // Asks a resting frame loop (windowed runs) for a frame by the unscaled time `realtime`
    // (RealtimeSinceStartup): something shown changes then (a blink, the end of a toast). The
    // requests of a frame are for the frames after it; each frame forgets them as it begins.
    static void RequestFrameAt(double realtime) {
        if (realtime < wantedFrameAt) wantedFrameAt = realtime;
    }
    // Asks for the next frame at the display's rate: something is moving.
    static void RequestNextFrame() { wantedFrameAt = 0; }
    // The earliest unscaled time the frames so far asked a frame for since the current frame
    // began; infinity when nothing asked.
    static double FrameWantedAt() { return wantedFrameAt; }
    // The unscaled time at which scaled game time reaches `gameTime` (TimeSinceStart) at the
    // current time scale; infinity while the scale holds game time still.
    static double RealtimeOfGameTime(double gameTime);

    // Moves the clocks on by `unscaledSeconds` between two frames (a resting loop's rest),
    // leaving the frame lengths alone.
    static void Skip(double unscaledSeconds) {
        realtime += unscaledSeconds;
        time += unscaledSeconds * timeScale;
    }
    // Advances the clocks by one frame of `unscaledSeconds` (called by the frame loop).
    static void BeginFrame(float unscaledSeconds);
    // Marks the fixed-step phase (called by the frame loop).
    static void SetInFixedStep(bool v) { inFixedStep = v; }
    // Back to zero (tests and restarts).
    static void Reset();

  private:
    static inline double time = 0;
    static inline double realtime = 0;
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    static inline long frameCount = 0;
    static inline bool inFixedStep = false;
    static inline double wantedFrameAt = std::numeric_limits<double>::infinity();
};

}  // namespace engine
