/*
 * Turns its node while enabled, with a tween that carries this component as its id so that it can
 * be killed.
 */
#include "app/RewardShineSpin.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

MIMBREL_REGISTER_COMPONENT(RewardShineSpin)

void RewardShineSpin::OnEnable() {
    engine::TweenManager::Kill(this);
    Rect().SetLocalRotation(0);
    // Each loop jumps from -360 back to 0, which is the same orientation, so the restart does not
    // show.
    engine::Tween::Rotate(GetNode(), -360, TurnSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(true)
        .SetId(this);
}

void RewardShineSpin::OnDisable() {
    engine::TweenManager::Kill(this);
}
