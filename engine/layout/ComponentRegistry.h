#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/layout/LayoutFieldList.h"
#include "engine/scene/Component.h"

namespace engine {

// Makes components by class name for layout files, and knows the layout fields each class
// reads. Engine and game components register themselves with MIMBREL_REGISTER_COMPONENT and
// declare their fields with MIMBREL_LAYOUT_FIELDS in their source file.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Records a factory under `name`; a later registration of the same name replaces it.
    static void Register(const std::string& name, Factory factory);
    // A new component of that class, or null when the name is unknown.
    static std::unique_ptr<Component> Create(const std::string& name);
    // True when the name is known.
    static bool Has(const std::string& name);

    // Records the fields class `name` reads itself, after those of class `base` ("" for none).
    static void RegisterFields(const std::string& name, const std::string& base,
                               std::initializer_list<LayoutField> own);
    // Every field a layout may give a component of class `name`, its bases' included; null
    // when no component of that name can be made.
    static const LayoutFieldList* Fields(const std::string& name);

  private:
    // The fields one class declares itself.
    struct Declared {
        std::string base;
        std::vector<LayoutField> own;
    };
    static std::map<std::string, Factory>& Factories();
    static std::map<std::string, Declared>& DeclaredFields();
};

// Registers a component class under its own name when the program starts.
#define MIMBREL_REGISTER_COMPONENT(Type)                                                       \
    namespace {                                                                                \
    const bool registered_##Type = [] {                                                        \
        ::engine::ComponentRegistry::Register(#Type, [] { return std::make_unique<Type>(); }); \
        return true;                                                                           \
    }();                                                                                       \
    }

// Declares the layout fields class Type reads in Configure, after those of class Base (a name
// in quotes, "" for none): MIMBREL_LAYOUT_FIELDS(Image, "Graphic", {{"atlas", Text}, ...}).
// A class that reads no field of its own but derives its Configure declares its base with {}.
#define MIMBREL_LAYOUT_FIELDS(Type, Base, ...)                                 \
    namespace {                                                                \
    const bool fields_##Type = [] {                                            \
        using enum ::engine::LayoutType;                                       \
        ::engine::ComponentRegistry::RegisterFields(#Type, Base, __VA_ARGS__); \
        return true;                                                           \
    }();                                                                       \
    }

}  // namespace engine
