/*
 * Scales the panel up when it is enabled, with a tween that carries this component as its id so
 * that both methods can kill it.
 */
#include "app/PopupOpenTween.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

MIMBREL_REGISTER_COMPONENT(PopupOpenTween)

void PopupOpenTween::OnEnable() {
    engine::TweenManager::Kill(this);
    Rect().SetLocalScale({StartScale, StartScale});
    engine::Tween::Scale(GetNode(), 1.0f, Seconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .SetId(this);
}

void PopupOpenTween::OnDisable() {
    engine::TweenManager::Kill(this);
    // A motion killed halfway would otherwise leave the panel at an in-between scale.
    Rect().SetLocalScale({1, 1});
}
