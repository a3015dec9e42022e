/*
 * Animates the node's scale on pointer events with this component as the tween id, so every
 * handler can first kill the tween an earlier one started and two motions never pull at the scale
 * together.
 */
#include "app/ButtonPressScale.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

MIMBREL_REGISTER_COMPONENT(ButtonPressScale)

void ButtonPressScale::OnPointerDown(engine::PointerEventData&) {
    engine::TweenManager::Kill(this);
    engine::Tween::Scale(GetNode(), PressedScale, PressSeconds).SetUpdate(true).SetId(this);
}

void ButtonPressScale::OnPointerUp(engine::PointerEventData&) {
    engine::TweenManager::Kill(this);
    engine::Tween::Scale(GetNode(), 1.0f, ReleaseSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .SetId(this);
}

void ButtonPressScale::OnDisable() {
    // A tween left running could overwrite the scale reset below.
    engine::TweenManager::Kill(this);
    // A button that was not pressed keeps its matrices.
    if (Rect().LocalScale() != engine::Vec2{1, 1}) Rect().SetLocalScale({1, 1});
}
