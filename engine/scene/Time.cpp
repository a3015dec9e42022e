/*
 * Advances a scaled and a real clock together: at time scale 0.5, a 0.02 s frame adds 0.01 to time
 * and 0.02 to realtime.
 */
#include "engine/scene/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    realtime += unscaledSeconds;
    time += deltaTime;
    ++frameCount;
}

void Time::Reset() {
    time = realtime = 0;
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
    inFixedStep = false;
}

}  // namespace engine
