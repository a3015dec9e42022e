#pragma once

#include "economy/Mission.h"

// The mission of handing a picture to the share sheet.
class MissionShareCharacter : public Mission {
  public:
    // The kind its progress reports name.
    static constexpr MissionKind KindOf = MissionKind::ShareCharacter;

    MissionKind Kind() const override { return KindOf; }
    // Opens the screenshot screen and shares its picture at once.
    void OnGoto() override;
};
