#pragma once

#include "editor_ui/ObjectItem.h"

// A catalogue widget for a text box: places a white text box on the editing background, free
// and without a viewed state.
class TextBoxItem : public ObjectItem {
  public:
    const char* TypeName() const override { return "TextBoxItem"; }

    // Places the text box at the placement offset, vertically centred on its canvas.
    void OnClicked() override;
};
