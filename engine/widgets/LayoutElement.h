#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Overrides the layout sizes a node reports to the layout group above it: minimum, preferred and
// flexible width and height (a negative value leaves the size to the node's own content), or
// leaves the node out of the layout altogether.
class LayoutElement : public Component {
  public:
    const char* TypeName() const override { return "LayoutElement"; }

    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool v) { ignoreLayout = v; }
    // Sizes along axis 0 (width) or 1 (height); negative when not set.
    float MinSize(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
    void SetMinSize(int axis, float v) { (axis == 0 ? minWidth : minHeight) = v; }
    void SetPreferredSize(int axis, float v) { (axis == 0 ? preferredWidth : preferredHeight) = v; }
    void SetFlexibleSize(int axis, float v) { (axis == 0 ? flexibleWidth : flexibleHeight) = v; }

    // Reads ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth and
    // flexibleHeight.
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;

  private:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
