/*
 * Animates one touch ripple on two images. PlayTween can be called at any moment, as it first
 * kills the running sequence and resets the scales and the ring's colour.
 */
#include "platform/TweenTouch.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

MIMBREL_REGISTER_COMPONENT(TweenTouch)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(TweenTouch, "", {{"effect1", Node}, {"effect2", Node}})

void TweenTouch::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    effect1 = binder.Find<engine::Image>(fields, "effect1");
    effect2 = binder.Find<engine::Image>(fields, "effect2");
}

void TweenTouch::PlayTween() {
    // Without this, an unfinished sequence would go on changing the same nodes alongside the new
    // one.
    engine::TweenManager::Kill(this);
    engine::Image* dot = effect1.Get();
    engine::Image* ring = effect2.Get();
    if (!dot || !ring) return;
    dot->GetNode()->Rect().SetLocalScale({1, 1});
    ring->GetNode()->Rect().SetLocalScale({RingStartScale, RingStartScale});
    ring->SetColor({1, 1, 1, 1});
    engine::Sequence sequence = engine::Tween::MakeSequence();
    // The dot shrinks from 0 to 0.4 seconds, the ring grows from 0 to 0.6 and fades from 0.2 to
    // 0.6, so growth and fade end together.
    sequence.Append(engine::Tween::Scale(dot->GetNode(), 0.0f, DotShrinkSeconds));
    sequence.Join(engine::Tween::Scale(ring->GetNode(), RingEndScale, RingGrowSeconds));
    sequence.Insert(RingFadeStart, engine::Tween::ColorTo(ring, {1, 1, 1, 0}, RingFadeSeconds));
    // Kill finds the sequence by this id.
    sequence.SetId(this);
}

void TweenTouch::OnDestroy() {
    engine::TweenManager::Kill(this);
}
