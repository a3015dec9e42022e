/*
 * Reads a node's layout overrides from its layout fields; LayoutUtility then prefers them over
 * what the node's own content asks for.
 */
#include "engine/widgets/LayoutElement.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"

namespace engine {

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(LayoutElement, "",
                      {{"ignoreLayout", Bool},
                       {"minWidth", Number},
                       {"minHeight", Number},
                       {"preferredWidth", Number},
                       {"preferredHeight", Number},
                       {"flexibleWidth", Number},
                       {"flexibleHeight", Number}})

void LayoutElement::Configure(const nlohmann::json& f, LayoutBinder&) {
    ignoreLayout = LayoutBinder::Bool(f, "ignoreLayout", ignoreLayout);
    // The current value is the fallback, so a size left out of the fields stays as it was, -1 at
    // first, which leaves it to the content.
    minWidth = LayoutBinder::Float(f, "minWidth", minWidth);
    minHeight = LayoutBinder::Float(f, "minHeight", minHeight);
    // 0 counts as set and replaces the content's size; a negative value does not.
    preferredWidth = LayoutBinder::Float(f, "preferredWidth", preferredWidth);
    preferredHeight = LayoutBinder::Float(f, "preferredHeight", preferredHeight);
    flexibleWidth = LayoutBinder::Float(f, "flexibleWidth", flexibleWidth);
    flexibleHeight = LayoutBinder::Float(f, "flexibleHeight", flexibleHeight);
}

MIMBREL_REGISTER_COMPONENT(LayoutElement)

}  // namespace engine
