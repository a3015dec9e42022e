#pragma once

#include "app/Popup.h"

// A full-screen cover that blocks the screen while a long operation (a cloud save) runs.
class WaitingCover : public Popup<WaitingCover> {
  public:
    const char* TypeName() const override { return "WaitingCover"; }
};
