/*
 * Computes a canvas scale factor from the screen and reference sizes, and reads its settings from
 * layout fields.
 */
#include "engine/render/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const {
    // Keeps zero out of the divisions and non-positive ratios out of the logarithms.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
        screenSize.y <= 0)
        return 1;
    const float wide = screenSize.x / referenceResolution.x;
    const float high = screenSize.y / referenceResolution.y;
    if (mode == ScreenMatchMode::Expand) return std::min(wide, high);
    // In log space doubling and halving weigh the same. For a reference of 1920 by 1080 and a
    // screen of 3840 by 1080 the ratios are 2 and 1, and a match of 0.5 gives exp(0.5 * log 2),
    // about 1.41, where Expand gives 1.
    const float lw = std::log(wide);
    const float lh = std::log(high);
    return std::exp(lw + (lh - lw) * match);
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(CanvasScaler, "",
                      {{"reference", Vector}, {"match", Number}, {"screenMatchMode", Text}})

void CanvasScaler::Configure(const nlohmann::json& fields, LayoutBinder& binder) {
    referenceResolution = LayoutBinder::Vector(fields, "reference", referenceResolution);
    match = LayoutBinder::Float(fields, "match", match);
    // An absent field selects MatchWidthOrHeight, while an unknown name leaves the mode as it was.
    const std::string m = LayoutBinder::String(fields, "screenMatchMode", "MatchWidthOrHeight");
    if (m == "MatchWidthOrHeight")
        mode = ScreenMatchMode::MatchWidthOrHeight;
    else if (m == "Expand")
        mode = ScreenMatchMode::Expand;
    else
        Log::WarningF("{}: unknown screen match mode '{}' on '{}'", binder.Source(), m,
                      GetNode()->Name());
}

MIMBREL_REGISTER_COMPONENT(CanvasScaler)

}  // namespace engine
