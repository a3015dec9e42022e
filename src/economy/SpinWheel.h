#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "economy/SpinWheelMotion.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Node;
class ParticleSystem;
}  // namespace engine

// The prize wheel: chooses its segment by weighted chance, turns the wheel (full turns, then
// slowing to a stop on the middle of that segment under the pointer) with a tick of the pointer
// flap at each segment, celebrates for two seconds and then hands the segment to `onFinished`.
//
// Layout fields: "beepAudio", "winAudio" (audio sources), "items" (the segments, each an object
// with its "chance", 1 when absent), "happyParticle" (a particle system), "handle" (the flap,
// optional), "wheel" (nodes), "minSpinSpeed", "spinSpeed" (degrees per second), "spinRounds".
class SpinWheel : public engine::Component {
  public:
    // One segment of the wheel and its weight.
    struct SpinItem {
        int32_t chance = 1;
    };
    // Seconds between the stop and the prize.
    static constexpr float CelebrationTime = 2.0f;

    const char* TypeName() const override { return "SpinWheel"; }

    engine::AudioSource* beepAudio = nullptr;
    engine::AudioSource* winAudio = nullptr;
    std::vector<SpinItem> items;
    engine::ParticleSystem* happyParticle = nullptr;
    engine::Node* handle = nullptr;
    engine::Node* wheel = nullptr;
    float minSpinSpeed = 40;
    float spinSpeed = 400;
    int32_t spinRounds = 5;
    // Told the chosen segment once the celebration after the stop is over.
    std::function<void(int32_t selectedItem)> onFinished;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Turns the wheel and the flap, ticks, and ends the celebration.
    void Update() override;

    // Chooses the prize (or takes the forced one) and starts the wheel; returns the segment.
    int32_t Spin();
    // True from Spin until the prize has been handed on.
    bool IsBusy() const { return busy; }
    int32_t SelectedItem() const { return selectedItem; }
    const SpinWheelMotion& Motion() const { return motion; }

    // The segment that a draw `r` in [0, 1000) chooses with these weights: segment i with
    // chance(i) ÷ the sum. Negative weights count as 0; when no weight is above 0 every
    // segment counts alike (both logged). None (−1) without segments.
    static int32_t ChooseSegment(const std::vector<int32_t>& chances, int32_t r);
    // Makes the next spin stop on `segment`, for scripts.
    static void ForceSegment(int32_t segment);

  private:
    // Sets the wheel's and the flap's angles from the motion.
    void ShowMotion();
    // Plays `source` while the "sound" option is on.
    static void PlaySound(engine::AudioSource* source);

    SpinWheelMotion motion;
    int32_t selectedItem = 0;
    int32_t segmentsTicked = 0;
    bool busy = false;
    bool celebrating = false;
    float celebrationTime = 0;
};
