#include "engine/widgets/HorizontalLayoutGroup.h"

#include "engine/layout/ComponentRegistry.h"

namespace engine {

MIMBREL_REGISTER_COMPONENT(HorizontalLayoutGroup)

}  // namespace engine
