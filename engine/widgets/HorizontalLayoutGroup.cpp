#include "engine/widgets/HorizontalLayoutGroup.h"

#include "engine/layout/ComponentRegistry.h"

namespace engine {

MIMBREL_REGISTER_COMPONENT(HorizontalLayoutGroup)
// Reads the fields of its base class.
MIMBREL_LAYOUT_FIELDS(HorizontalLayoutGroup, "HorizontalOrVerticalLayoutGroup", {})

}  // namespace engine
