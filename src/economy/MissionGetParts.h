#pragma once

#include "economy/Mission.h"

// The mission of getting an item from the catalogue.
class MissionGetParts : public Mission {
  public:
    // The kind its progress reports name.
    static constexpr MissionKind KindOf = MissionKind::GetParts;

    MissionKind Kind() const override { return KindOf; }
    // Starts a new character on the parts tab's outer-wear category with the panel slid in, and
    // gives the spin-wheel offer its chance as the character button would.
    void OnGoto() override;
};
