#pragma once

#include "economy/Mission.h"

// The mission of rating the app in its store.
class MissionWriteReview : public Mission {
  public:
    // The kind its progress reports name.
    static constexpr MissionKind KindOf = MissionKind::WriteReview;

    MissionKind Kind() const override { return KindOf; }
    // Opens the options and the app's store page, which reports this mission's progress.
    void OnGoto() override;
};
