#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.h"
#include "minigame/JudgeType.h"

namespace engine {
class Graphic;
class Node;
}  // namespace engine

// One lane of the mini game: a handle runs from the lane's left end to its right end and is
// judged by its distance from the lane's target when the user taps, or as a miss when it has
// left the lane. The handle and the target are anchored at the lane's left end.
//
// Layout fields (node names): "judgeImages" (four images, by JudgeType), "handle", "target".
class MiniGameSlider : public engine::Component {
  public:
    // The least horizontal position of a target.
    static constexpr float TargetMinX = 310;

    const char* TypeName() const override { return "MiniGameSlider"; }

    // The judgement marks (pictures or words), indexed by JudgeType.
    std::array<engine::Graphic*, 4> judgeImages{};
    engine::Node* handle = nullptr;
    engine::Node* target = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // The judgement of a tap `distance` away from the target with a handle `handleWidth` wide:
    // under half a width Perfect, under a width Good, under one and a half Bad, else Miss.
    static JudgeType JudgeFor(float distance, float handleWidth);

    // Hides the handle, the target and the judgement images.
    void Initialize();
    // Shows the target at a new random place in [TargetMinX, width − half the target).
    void ResetPosition();
    // Starts the handle at the left end at `moveSpeed` units a second.
    void Turn(int32_t moveSpeed);
    // Moves the handle by one frame; a handle that has left the lane misses.
    void Tick(float deltaTime);
    // The user tapped: judges the handle's distance from the target (nothing once judged).
    void Touch();
    // Ends the lane with `judgeType`, showing its image where the handle was.
    void Judge(JudgeType judgeType);

    // True once this lane has been judged.
    bool IsCompleted() const { return isCompleted; }
    JudgeType Result() const { return result; }
    // The judgement the next taps take instead of the measured one, and how many taps.
    static void ForceJudge(JudgeType judgeType, int32_t count);
    // The lane's width.
    float Width() const;
    int32_t CurrentSpeed() const { return currentSpeed; }

  private:
    bool isCompleted = true;
    JudgeType result = JudgeType::Miss;
    int32_t currentSpeed = 0;
};
