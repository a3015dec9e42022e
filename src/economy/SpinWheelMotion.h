#pragma once

#include <cstdint>

// The turning of the prize wheel, apart from its nodes: full turns at full speed, then the last
// two turns and the final part while slowing in proportion to the distance covered, stopping
// exactly on the middle of the chosen segment under the pointer. Angles are degrees, the wheel
// turning towards negative angles; segment i lies under the pointer while the wheel's angle is
// between −i × width and −(i + 1) × width.
class SpinWheelMotion {
  public:
    // Speeds in degrees per second and the number of full turns before the final part.
    struct Settings {
        float minSpinSpeed = 40;
        float spinSpeed = 400;
        int32_t spinRounds = 5;
    };

    // Starts turning from angle 0 towards the middle of `selectedItem` of `segmentCount`.
    void Start(int32_t selectedItem, int32_t segmentCount, const Settings& settings);
    // Advances by `deltaTime` seconds; true in the step that stops the wheel.
    bool Advance(float deltaTime);

    // True from Start until the wheel stops.
    bool IsTurning() const { return isSpinning || isSpinningFinal; }
    // The wheel's angle within the current turn, 0 down to −360.
    float RotationSpin() const { return rotationSpin; }
    // The angle at which the wheel stops (negative).
    float FinalRotation() const { return finalRotation; }
    // Full turns made.
    int32_t SpinCount() const { return spinCount; }
    // The pointer flap's angle now.
    float FlapRotation() const { return FlapRotationAt(rotationSpin, itemDegree); }
    // The flap's angle at wheel angle `rotation` with segments `width` wide: up to 45 degrees
    // over the first quarter of each segment, back over the second quarter, resting over the
    // second half.
    static float FlapRotationAt(float rotation, float width);
    // The segments the pointer has entered since Start, the first one included.
    int32_t SegmentsEntered() const { return segmentsEntered; }
    // Segment width in degrees.
    float ItemDegree() const { return itemDegree; }

  private:
    // Adds a turn each time the angle passes −360.
    void CountTurns();

    Settings settings;
    bool isSpinning = false;
    bool isSpinningFinal = false;
    float itemDegree = 45;
    float rotationSpin = 0;
    float finalRotation = 0;
    int32_t spinCount = 0;
    // Angle turned since Start, for the segments entered.
    double turned = 0;
    int32_t segmentsEntered = 0;
};
