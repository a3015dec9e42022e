/*
 * Turns a node with a routine that lives from enable to disable; the kept reference lets OnDisable
 * stop it.
 */
#include "platform/TweenRotate.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

MIMBREL_REGISTER_COMPONENT(TweenRotate)

void TweenRotate::OnEnable() {
    spin = StartCoroutine(Spin());
}

void TweenRotate::OnDisable() {
    if (spin) StopCoroutine(spin);
    spin.reset();
}

engine::Routine TweenRotate::Spin() {
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        // About the axis pointing into the screen: clockwise as seen.
        engine::RectTransform& rect = GetNode()->Rect();
        // Scaling by frame time keeps the speed independent of frame rate: a frame of 1/60 second
        // turns 3 degrees.
        rect.SetLocalRotation(rect.LocalRotation() - DegreesPerSecond * engine::Time::DeltaTime());
    }
}
