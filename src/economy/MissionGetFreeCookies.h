#pragma once

#include "economy/Mission.h"

// The mission of taking the store's free daily cookies.
class MissionGetFreeCookies : public Mission {
  public:
    // The kind its progress reports name.
    static constexpr MissionKind KindOf = MissionKind::GetFreeCookies;

    MissionKind Kind() const override { return KindOf; }
    // Asks for the store on its cookie tab.
    void OnGoto() override;
};
