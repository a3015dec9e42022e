/*
 * Loads a canvas group's alpha and its two switches from layout fields, with the current values as
 * fallbacks.
 */
#include "engine/render/CanvasGroup.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"

namespace engine {

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(CanvasGroup, "",
                      {{"alpha", Number}, {"interactable", Bool}, {"blocksRaycasts", Bool}})

void CanvasGroup::Configure(const nlohmann::json& fields, LayoutBinder& /*binder*/) {
    // Uses the setter so that the value is clamped to 0..1: an alpha of 1.5 is stored as 1.
    SetAlpha(LayoutBinder::Float(fields, "alpha", alpha));
    interactable = LayoutBinder::Bool(fields, "interactable", interactable);
    blocksRaycasts = LayoutBinder::Bool(fields, "blocksRaycasts", blocksRaycasts);
}

MIMBREL_REGISTER_COMPONENT(CanvasGroup)

}  // namespace engine
