/*
 * Computes a canvas scale factor from the ratios of screen to reference size, and reads its
 * settings from layout fields.
 */
#include "engine/render/CanvasScaler.h"

#include <cmath>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const {
    // The logarithms below need positive ratios.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
        screenSize.y <= 0)
        return 1;
    const float lw = std::log(screenSize.x / referenceResolution.x);
    const float lh = std::log(screenSize.y / referenceResolution.y);
    // For 3840x1080 against 1920x1080 and match 0.5 the ratios 2 and 1 blend to about 1.414, their
    // geometric mean.
    return std::exp(lw + (lh - lw) * match);
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(CanvasScaler, "", {{"reference", Vector}, {"match", Number}})

void CanvasScaler::Configure(const nlohmann::json& fields, LayoutBinder& /*binder*/) {
    referenceResolution = LayoutBinder::Vector(fields, "reference", referenceResolution);
    match = LayoutBinder::Float(fields, "match", match);
}

MIMBREL_REGISTER_COMPONENT(CanvasScaler)

}  // namespace engine
