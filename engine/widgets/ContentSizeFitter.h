#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Sizes its own rectangle to the minimum or preferred layout size of its content (a text, or a
// layout group on the same node) along x, y or both.
class ContentSizeFitter : public Component {
  public:
    // How one axis is sized.
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    const char* TypeName() const override { return "ContentSizeFitter"; }

    FitMode Fit(int axis) const { return fit[axis]; }
    void SetFit(int axis, FitMode mode) { fit[axis] = mode; }

    // Layout pass step (run by LayoutRebuilder): sizes the rectangle along the axis.
    void SetLayout(int axis);

    // Reads horizontal and vertical: "unconstrained", "min" or "preferred" (also "MinSize",
    // "PreferredSize", "Unconstrained").
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    FitMode fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
