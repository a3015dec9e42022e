/*
 * Moves a handle across a lane and judges how near it is to a randomly placed target. A round runs
 * from ResetPosition, which places the target, through Turn, which starts the handle, to Tick on
 * each frame; Touch or the handle leaving the lane ends it in Judge. Judge stores the result and
 * marks the lane completed, and the mini game reads both from there. Until the next Turn, ticks
 * and taps have no effect.
 */
#include "minigame/MiniGameSlider.h"

#include <algorithm>
#include <cmath>

#include "core/SoundPlayer.h"
#include "data/AssetLoader.h"
#include "engine/core/Random.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(MiniGameSlider)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MiniGameSlider, "",
                      {{"judgeImages", Nodes}, {"handle", Node, true}, {"target", Node, true}})

namespace {

// Sounds of a hit and of a miss.
constexpr const char* SuccessSound = "MiniGameSuccess";
constexpr const char* FailedSound = "MiniGameFailed";

// Taps judged as given instead of measured, for scripts (shared by every lane).
JudgeType forcedJudge = JudgeType::Miss;
int32_t forcedCount = 0;

}  // namespace

void MiniGameSlider::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    const std::vector<engine::Graphic*> images =
        binder.FindAll<engine::Graphic>(fields, "judgeImages");
    // Images are matched by position: entry i is the mark for the judgement of value i, so the
    // layout lists them as Miss, Bad, Good, Perfect.
    for (size_t i = 0; i < judgeImages.size() && i < images.size(); ++i) judgeImages[i] = images[i];
    handle = binder.FindNode(fields, "handle");
    target = binder.FindNode(fields, "target");
}

// Limits scale with the handle and are exclusive. For a handle 40 wide, under 20 is Perfect, 20 to
// under 40 Good, 40 to under 60 Bad, and 60 or more a Miss.
JudgeType MiniGameSlider::JudgeFor(float distance, float handleWidth) {
    if (distance < 0.5f * handleWidth) return JudgeType::Perfect;
    if (distance < handleWidth) return JudgeType::Good;
    if (distance < 1.5f * handleWidth) return JudgeType::Bad;
    return JudgeType::Miss;
}

float MiniGameSlider::Width() const {
    return GetNode()->Rect().Size().x;
}

void MiniGameSlider::Initialize() {
    if (handle) handle->SetActive(false);
    if (target) target->SetActive(false);
    for (engine::Graphic* image : judgeImages)
        if (image) image->GetNode()->SetActive(false);
    // Completed here means idle: Tick and Touch leave the lane alone until Turn.
    isCompleted = true;
}

void MiniGameSlider::ResetPosition() {
    if (!target) return;
    target->SetActive(true);
    // The furthest centre that keeps the whole target inside the lane. In a lane too short for
    // that, the range shrinks to the single value TargetMinX.
    const float high = Width() - target->Rect().Size().x * 0.5f;
    const float x = engine::Random::Range(TargetMinX, high > TargetMinX ? high : TargetMinX);
    target->Rect().SetAnchoredPosition({x, target->Rect().AnchoredPosition().y});
}

void MiniGameSlider::Turn(int32_t moveSpeed) {
    currentSpeed = moveSpeed;
    isCompleted = false;
    if (!handle) return;
    handle->SetActive(true);
    handle->Rect().SetAnchoredPosition(
        {handle->Rect().Size().x * 0.5f, handle->Rect().AnchoredPosition().y});
}

void MiniGameSlider::Tick(float deltaTime) {
    if (isCompleted || !handle) return;
    engine::RectTransform& rect = handle->Rect();
    const float x = rect.AnchoredPosition().x + deltaTime * static_cast<float>(currentSpeed);
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
    // Missed once the handle is wholly past the end. In a lane 600 wide, a handle 40 wide goes
    // from 20 to 620, which takes about 0.86 s at speed 700.
    if (x >= Width() + rect.Size().x * 0.5f) Judge(JudgeType::Miss);
}

// The next `count` taps that reach a running lane get this judgement; a handle that runs out is
// still a Miss and uses none of them.
void MiniGameSlider::ForceJudge(JudgeType judgeType, int32_t count) {
    forcedJudge = judgeType;
    forcedCount = count;
}

void MiniGameSlider::Touch() {
    if (isCompleted || !handle || !target) return;
    JudgeType judgeType;
    if (forcedCount > 0) {
        --forcedCount;
        judgeType = forcedJudge;
    } else {
        const float distance =
            std::fabs(handle->Rect().AnchoredPosition().x - target->Rect().AnchoredPosition().x);
        judgeType = JudgeFor(distance, handle->Rect().Size().x);
    }
    Judge(judgeType);
}

void MiniGameSlider::Judge(JudgeType judgeType) {
    const SaveData* saveData = SaveData::Instance();
    if (saveData && saveData->option.sound)
        if (SoundPlayer* player = SoundPlayer::Instance()) {
            player->SetAudioClip(
                AssetLoader::GetSound(judgeType == JudgeType::Miss ? FailedSound : SuccessSound));
            player->Play(false);
        }
    result = judgeType;
    isCompleted = true;
    // Indexed by the judgement's value, which must stay in step with the order of the images.
    engine::Graphic* image = judgeImages[static_cast<size_t>(judgeType)];
    if (handle) handle->SetActive(false);
    if (!image) return;
    engine::Node* node = image->GetNode();
    node->SetActive(true);
    if (handle) {
        // Where the handle was, kept within the lane so that a mark near an end stays readable.
        const float half = node->Rect().Size().x * 0.5f;
        // The hidden handle still has its position. The inner max keeps the upper bound from
        // falling below the lower one, which std::clamp does not allow. After a run-out at 620 in
        // a lane 600 wide, a mark 100 wide lands at 550.
        const float x =
            std::clamp(handle->Rect().AnchoredPosition().x, half, std::max(half, Width() - half));
        node->Rect().SetAnchoredPosition({x, node->Rect().AnchoredPosition().y});
    }
    // The fade of an earlier round left the image transparent. It is made opaque again, stays so
    // for 0.5 s and then fades for another 0.5 s.
    engine::Color opaque = image->GetColor();
    opaque.a = 1;
    image->SetColor(opaque);
    engine::Tween::Fade(image, 0, 0.5f).SetDelay(0.5f);
}
