#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// Makes components by class name for layout files. Engine and game components register
// themselves with MIMBREL_REGISTER_COMPONENT in their source file.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Records a factory under `name`; a later registration of the same name replaces it.
    static void Register(const std::string& name, Factory factory);
    // A new component of that class, or null when the name is unknown.
    static std::unique_ptr<Component> Create(const std::string& name);
    // True when the name is known.
    static bool Has(const std::string& name);

  private:
    static std::map<std::string, Factory>& Factories();
};

// Registers a component class under its own name when the program starts.
#define MIMBREL_REGISTER_COMPONENT(Type)                                                       \
    namespace {                                                                                \
    const bool registered_##Type = [] {                                                        \
        ::engine::ComponentRegistry::Register(#Type, [] { return std::make_unique<Type>(); }); \
        return true;                                                                           \
    }();                                                                                       \
    }

}  // namespace engine
