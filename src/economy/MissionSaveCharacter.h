#pragma once

#include "economy/Mission.h"

// The mission of saving a changed character.
class MissionSaveCharacter : public Mission {
  public:
    // The kind its progress reports name.
    static constexpr MissionKind KindOf = MissionKind::SaveCharacter;

    MissionKind Kind() const override { return KindOf; }
    // Shows the character slot list with the panel slid in (no tutorial notice, no spin-wheel
    // chance).
    void OnGoto() override;
};
