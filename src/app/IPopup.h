#pragma once

// What every popup offers, so that popups of different classes can be held together (the
// open-popup stack, the main scene's registry).
class IPopup {
  public:
    virtual ~IPopup() = default;
    // Shows the popup on top of its siblings.
    virtual void Open() = 0;
    // Hides the popup.
    virtual void Close() = 0;
};
