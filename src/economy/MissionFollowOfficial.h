#pragma once

#include "economy/Mission.h"

// The mission of visiting the official social-network page.
class MissionFollowOfficial : public Mission {
  public:
    // The kind its progress reports name.
    static constexpr MissionKind KindOf = MissionKind::FollowOfficial;

    MissionKind Kind() const override { return KindOf; }
    // Opens the options and the official page through their hashtag button.
    void OnGoto() override;
};
