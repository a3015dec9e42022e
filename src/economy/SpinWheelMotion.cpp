/*
 * Works out the wheel's angle step by step from a stopping angle fixed in Start. Advance first
 * turns at full speed, then slows over the last two turns and the final part, while CountTurns
 * folds the angle back into one turn and counts the turns made.
 */
#include "economy/SpinWheelMotion.h"

#include <algorithm>
#include <cmath>

void SpinWheelMotion::Start(int32_t selectedItem, int32_t segmentCount, const Settings& values) {
    settings = values;
    settings.spinRounds = std::max(settings.spinRounds, 2);
    itemDegree = 360.0f / static_cast<float>(std::max(segmentCount, 1));
    // The middle of the segment: with 8 segments of 45 degrees, segment 2 stops at −22.5 − 90 =
    // −112.5.
    finalRotation = -itemDegree * 0.5f - itemDegree * static_cast<float>(selectedItem);
    rotationSpin = 0;
    spinCount = 0;
    turned = 0;
    segmentsEntered = 1;
    // With only two turns to make, the slowing phase starts at once.
    isSpinning = settings.spinRounds > 2;
    isSpinningFinal = !isSpinning;
}

void SpinWheelMotion::CountTurns() {
    while (rotationSpin <= -360.0f) {
        rotationSpin += 360.0f;
        ++spinCount;
    }
}

bool SpinWheelMotion::Advance(float deltaTime) {
    if (!IsTurning() || deltaTime <= 0) return false;
    const float before = rotationSpin;
    const int32_t turnsBefore = spinCount;
    bool stopped = false;
    if (isSpinning) {
        rotationSpin -= settings.spinSpeed * deltaTime;
        CountTurns();
        if (spinCount >= settings.spinRounds - 2) {
            // The rest of this step's turn carries over into the slowing phase.
            isSpinning = false;
            isSpinningFinal = true;
        }
    } else {
        const float total = 720.0f - finalRotation;
        // The degrees covered since the slowing began: with 5 rounds it starts at 3 turns, (3 − 5)
        // × 360 + 720 = 0, and reaches `total` at the stop.
        const float done =
            static_cast<float>(spinCount - settings.spinRounds) * 360.0f + 720.0f - rotationSpin;
        const float share = std::clamp(1.0f - done / total, 0.0f, 1.0f);
        const float speed =
            settings.minSpinSpeed + (settings.spinSpeed - settings.minSpinSpeed) * share;
        rotationSpin -= speed * deltaTime;
        // No folding once the rounds are made: with a stop at −337.5, a step to −365 would become
        // −5 and miss it.
        if (spinCount < settings.spinRounds) CountTurns();
        if (spinCount >= settings.spinRounds && rotationSpin <= finalRotation) {
            // The last step ends on the middle of the segment, not beyond it.
            rotationSpin = finalRotation;
            isSpinningFinal = false;
            stopped = true;
        }
    }
    turned += static_cast<double>(spinCount - turnsBefore) * 360.0 + (before - rotationSpin);
    // The small addition keeps rounding from placing an angle exactly on a border in the segment
    // before.
    segmentsEntered = 1 + static_cast<int32_t>(std::floor(turned / itemDegree + 1e-6));
    return stopped;
}

float SpinWheelMotion::FlapRotationAt(float rotation, float width) {
    const float w = width;
    float a = -std::fmod(rotation, w);
    if (a < 0) a += w;
    a = std::min(a, w * 0.5f);
    const float q = w * 0.25f;
    if (a <= q) return a / q * 45.0f;
    return 45.0f - (a - q) / q * 45.0f;
}
