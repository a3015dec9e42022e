/*
 * Resizes its node along each axis to the minimum or preferred size that LayoutUtility reports.
 * Configure picks a mode per axis from the layout fields, and SetLayout applies it. The component
 * is registered with LayoutRebuilder only between OnEnable and OnDisable.
 */
#include "engine/widgets/ContentSizeFitter.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "engine/widgets/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    // An unconstrained axis keeps whatever size it was given.
    if (fit[axis] == FitMode::Unconstrained) return;
    const float size = fit[axis] == FitMode::MinSize
                           ? LayoutUtility::MinSize(GetNode(), axis)
                           : LayoutUtility::PreferredSize(GetNode(), axis);
    const float current = axis == 0 ? Rect().Size().x : Rect().Size().y;
    // Writes only when the size differs, so a repeated pass over a settled layout sets nothing.
    if (current != size) Rect().SetSizeWithCurrentAnchors(axis, size);
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ContentSizeFitter, "", {{"horizontal", Text}, {"vertical", Text}})

void ContentSizeFitter::Configure(const nlohmann::json& f, LayoutBinder& binder) {
    const char* keys[2] = {"horizontal", "vertical"};
    for (int axis = 0; axis < 2; ++axis) {
        // A missing field keeps the axis's present mode, and so does an unknown value, which is
        // also logged.
        if (!f.contains(keys[axis])) continue;
        const std::string mode = LayoutBinder::String(f, keys[axis], "unconstrained");
        if (mode == "unconstrained" || mode == "Unconstrained")
            fit[axis] = FitMode::Unconstrained;
        else if (mode == "min" || mode == "MinSize")
            fit[axis] = FitMode::MinSize;
        else if (mode == "preferred" || mode == "PreferredSize")
            fit[axis] = FitMode::PreferredSize;
        else
            Log::WarningF("{}: unknown fit '{}' for '{}' on '{}'", binder.Source(), mode,
                          keys[axis], GetNode()->Name());
    }
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Register(this);
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unregister(this);
}

MIMBREL_REGISTER_COMPONENT(ContentSizeFitter)

}  // namespace engine
