#pragma once

#include <cstdint>

#include "core/Command.h"
#include "scene/SceneStepTarget.h"

// A step of the scene editor that chose another background picture. Keeps both pictures' ids.
class BackgroundImageStep : public Command {
  public:
    BackgroundImageStep(const SceneStepTarget& target, int32_t before, int32_t after);

    void Undo() override;
    void Redo() override;

  private:
    // Shows the picture of record `imageId`.
    void Show(int32_t imageId) const;

    SceneStepTarget target;
    // The picture records' ids before and after.
    int32_t before;
    int32_t after;
};
