/*
 * Advances the scaled and unscaled clocks together and converts a game time into a real one.
 */
#include "engine/scene/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    realtime += unscaledSeconds;
    time += deltaTime;
    ++frameCount;
    wantedFrameAt = std::numeric_limits<double>::infinity();
}

double Time::RealtimeOfGameTime(double gameTime) {
    if (gameTime <= time) return realtime;
    if (timeScale <= 0) return std::numeric_limits<double>::infinity();
    // At game time 10 and scale 0.5, a target of 12 lies 4 real seconds ahead.
    return realtime + (gameTime - time) / timeScale;
}

void Time::Reset() {
    time = realtime = 0;
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
    inFixedStep = false;
    wantedFrameAt = std::numeric_limits<double>::infinity();
}

}  // namespace engine
