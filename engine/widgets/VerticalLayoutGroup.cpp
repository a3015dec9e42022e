#include "engine/widgets/VerticalLayoutGroup.h"

#include "engine/layout/ComponentRegistry.h"

namespace engine {

MIMBREL_REGISTER_COMPONENT(VerticalLayoutGroup)
// Reads the fields of its base class.
MIMBREL_LAYOUT_FIELDS(VerticalLayoutGroup, "HorizontalOrVerticalLayoutGroup", {})

}  // namespace engine
