/*
 * Rocks a node in an endless sequence built once at the start and killed by its id on destruction.
 */
#include "platform/TweenTwitch.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

MIMBREL_REGISTER_COMPONENT(TweenTwitch)

void TweenTwitch::Start() {
    engine::Node* node = GetNode();
    engine::Sequence sequence = engine::Tween::MakeSequence();
    sequence.AppendInterval(PauseSeconds);
    // The steps add up to CycleSeconds: 2 + 0.3 + 3 * 0.5 + 0.3 = 4.1. Change them together.
    sequence.Append(engine::Tween::Rotate(node, SwingDegrees, 0.3f));
    sequence.Append(engine::Tween::Rotate(node, -SwingDegrees, 0.5f));
    sequence.Append(engine::Tween::Rotate(node, SwingDegrees, 0.5f));
    sequence.Append(engine::Tween::Rotate(node, -SwingDegrees, 0.5f));
    sequence.Append(engine::Tween::Rotate(node, 0, 0.3f));
    // Minus one loops without end, so the sequence runs until OnDestroy kills it.
    sequence.SetLoops(-1).SetId(this);
}

void TweenTwitch::OnDestroy() {
    engine::TweenManager::Kill(this);
}
