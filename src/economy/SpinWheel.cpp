/*
 * Runs one spin of a prize wheel from the draw to the handing over of the prize. Spin settles the
 * segment first and gives it to the motion, so the turning only shows a result that is already
 * fixed. Update then advances the motion, and once it stops it times the celebration and reports
 * the segment through `onFinished`. The flags `busy` and `celebrating`, together with the motion's
 * own turning state, tell Update which stage it is in.
 */
#include "economy/SpinWheel.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(SpinWheel)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(SpinWheel, "",
                      {{"beepAudio", Node, true},
                       {"winAudio", Node, true},
                       {"items", List},
                       {"happyParticle", Node, true},
                       {"handle", Node},
                       {"wheel", Node, true},
                       {"minSpinSpeed", Number},
                       {"spinSpeed", Number},
                       {"spinRounds", Integer}})

namespace {

// The segment the next spin must stop on, for scripts; −1 for none.
int32_t forcedSegment = -1;

}  // namespace

void SpinWheel::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    beepAudio = binder.Find<engine::AudioSource>(fields, "beepAudio");
    winAudio = binder.Find<engine::AudioSource>(fields, "winAudio");
    happyParticle = binder.Find<engine::ParticleSystem>(fields, "happyParticle");
    handle = binder.FindNode(fields, "handle");
    wheel = binder.FindNode(fields, "wheel");
    minSpinSpeed = engine::LayoutBinder::Float(fields, "minSpinSpeed", minSpinSpeed);
    spinSpeed = engine::LayoutBinder::Float(fields, "spinSpeed", spinSpeed);
    spinRounds = engine::LayoutBinder::Int(fields, "spinRounds", spinRounds);
    // Emptied first, so that a repeated Configure replaces the segments instead of adding to them.
    // An entry that is not an object still becomes a segment, of weight 1, so the entries after it
    // keep their index.
    items.clear();
    if (auto it = fields.find("items"); it != fields.end() && it->is_array())
        for (const nlohmann::json& item : *it)
            items.push_back({item.is_object() ? engine::LayoutBinder::Int(item, "chance", 1) : 1});
}

// Spreads the weights over a scale of 1000 and returns the first segment whose running total
// exceeds `r`. Weights {1, 3} give the totals 250 and 1000: a draw of 249 picks segment 0, a draw
// of 250 picks segment 1.
int32_t SpinWheel::ChooseSegment(const std::vector<int32_t>& chances, int32_t r) {
    if (chances.empty()) return -1;
    // Summed in 64 bits, since several large 32-bit weights could overflow an int32_t.
    int64_t sum = 0;
    bool negative = false;
    for (int32_t chance : chances) {
        if (chance < 0) negative = true;
        sum += std::max(chance, 0);
    }
    if (negative) engine::Log::Warning("SpinWheel: a negative segment weight counts as 0");
    if (sum == 0)
        engine::Log::Warning("SpinWheel: no segment weight is above 0; every segment counts alike");
    const auto weight = [&](size_t i) { return sum == 0 ? 1 : std::max(chances[i], 0); };
    const int64_t count = sum == 0 ? static_cast<int64_t>(chances.size()) : sum;
    float total = 0;
    int32_t last = 0;
    for (size_t i = 0; i < chances.size(); ++i) {
        // Skipping these keeps `last` on a segment that has a chance, so the fallback after the
        // loop cannot return one of weight 0.
        if (weight(i) == 0) continue;
        total += 1000.0f / static_cast<float>(count) * static_cast<float>(weight(i));
        last = static_cast<int32_t>(i);
        if (total > static_cast<float>(r)) return last;
    }
    // Rounding may leave the total a hair below the draw: the last segment that can win.
    return last;
}

// Stored unchecked, because the number of segments is known only to the wheel that spins next;
// Spin does the range check and otherwise draws as usual.
void SpinWheel::ForceSegment(int32_t segment) {
    forcedSegment = segment;
}

int32_t SpinWheel::Spin() {
    std::vector<int32_t> chances;
    for (const SpinItem& item : items) chances.push_back(item.chance);
    const int32_t count = static_cast<int32_t>(items.size());
    if (forcedSegment >= 0 && forcedSegment < count) {
        selectedItem = forcedSegment;
    } else {
        // A wheel without segments yields −1, raised here to 0 so that it fits the single segment
        // the motion is then given.
        selectedItem = std::max(ChooseSegment(chances, engine::Random::Range(0, 1000)), 0);
    }
    // Cleared whether it was used or out of range, so a forced segment affects one spin at most.
    forcedSegment = -1;
    motion.Start(selectedItem, std::max(count, 1), {minSpinSpeed, spinSpeed, spinRounds});
    // The motion counts the first segment as entered from the start, so with 0 here ShowMotion
    // ticks at once.
    segmentsTicked = 0;
    busy = true;
    celebrating = false;
    celebrationTime = 0;
    ShowMotion();
    return selectedItem;
}

void SpinWheel::PlaySound(engine::AudioSource* source) {
    const SaveData* saveData = SaveData::Instance();
    if (source && saveData && saveData->option.sound) source->Play();
}

void SpinWheel::ShowMotion() {
    if (wheel) wheel->Rect().SetLocalRotation(motion.RotationSpin());
    if (handle) handle->Rect().SetLocalRotation(motion.FlapRotation());
    // One tick for every segment the pointer enters, however far a long frame turns.
    if (motion.SegmentsEntered() > segmentsTicked) {
        segmentsTicked = motion.SegmentsEntered();
        PlaySound(beepAudio);
    }
}

void SpinWheel::Update() {
    if (!busy) return;
    if (motion.IsTurning()) {
        const bool stopped = motion.Advance(engine::Time::DeltaTime());
        // Shown before the test for the stop, so that the exact final angle reaches the nodes too.
        ShowMotion();
        if (!stopped) return;
        engine::Log::InfoF("SpinWheel: stopped on segment {}", selectedItem);
        celebrating = true;
        celebrationTime = 0;
        if (happyParticle) happyParticle->Play();
        PlaySound(winAudio);
        return;
    }
    if (!celebrating) return;
    celebrationTime += engine::Time::DeltaTime();
    if (celebrationTime < CelebrationTime) return;
    celebrating = false;
    // Cleared before the callback, so that a handler sees an idle wheel and may start the next
    // spin.
    busy = false;
    if (onFinished) onFinished(selectedItem);
}
