#include "engine/widgets/VerticalLayoutGroup.h"

#include "engine/layout/ComponentRegistry.h"

namespace engine {

MIMBREL_REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace engine
