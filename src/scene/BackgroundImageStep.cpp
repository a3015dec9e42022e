/*
 * Switches the background picture back and forth for undo and redo. Both go through Show, which
 * looks up the background and the picture record anew each time and then reports the change to the
 * target.
 */
#include "scene/BackgroundImageStep.h"

#include "data/BackgroundData.h"
#include "engine/core/Log.h"
#include "scene/Background.h"

BackgroundImageStep::BackgroundImageStep(const SceneStepTarget& target, int32_t before,
                                         int32_t after)
    : target(target), before(before), after(after) {}

void BackgroundImageStep::Undo() {
    Show(before);
}

void BackgroundImageStep::Redo() {
    Show(after);
}

void BackgroundImageStep::Show(int32_t imageId) const {
    Background* background = target.GetBackground();
    const BackgroundData* picture = BackgroundData::Find(imageId);
    // If either is missing, the picture stays and the target is not told.
    if (!background || !picture) {
        engine::Log::WarningF("Undo: background picture {} cannot be shown; the step is skipped",
                              imageId);
        return;
    }
    background->SetBackgroundImage(*picture);
    target.Changed();
}
