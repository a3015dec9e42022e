#pragma once

#include "economy/Mission.h"

// The mission of handing a picture to the share sheet.
class MissionShareCharacter : public Mission {
  public:
    // The kind its progress reports name.
    static constexpr MissionKind KindOf = MissionKind::ShareCharacter;

    MissionKind Kind() const override { return KindOf; }
    // Would open the screenshot screen and share at once; logs a line until that screen exists.
    void OnGoto() override;
};
