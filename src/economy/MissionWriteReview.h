#pragma once

#include "economy/Mission.h"

// The mission of rating the app in its store.
class MissionWriteReview : public Mission {
  public:
    // The kind its progress reports name.
    static constexpr MissionKind KindOf = MissionKind::WriteReview;

    MissionKind Kind() const override { return KindOf; }
    // Would open the options and the app's store page; logs a line until the options screen exists.
    void OnGoto() override;
};
