/*
 * Keeps two tables by class name, one of factories and one of declared layout fields, and builds
 * full field lists from the second on demand. Fields walks from a class up through its bases and
 * caches the joined list until the next RegisterFields call.
 */
#include "engine/layout/ComponentRegistry.h"

#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Field lists composed with their bases, made on first use (after every registration).
std::mutex composedMutex;
std::map<std::string, std::unique_ptr<LayoutFieldList>> composed;

}  // namespace

std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Factories() {
    // Created on first use, because registrations run during static initialisation, whose order
    // across source files is not fixed.
    static std::map<std::string, Factory> factories;
    return factories;
}

std::map<std::string, ComponentRegistry::Declared>& ComponentRegistry::DeclaredFields() {
    static std::map<std::string, Declared> declared;
    return declared;
}

void ComponentRegistry::Register(const std::string& name, Factory factory) {
    Factories()[name] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Factories().find(name);
    if (it == Factories().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(const std::string& name) {
    return Factories().count(name) > 0;
}

void ComponentRegistry::RegisterFields(const std::string& name, const std::string& base,
                                       std::initializer_list<LayoutField> own) {
    DeclaredFields()[name] = {base, own};
    std::lock_guard lock(composedMutex);
    // The new class may be a base of lists already built. Pointers returned earlier by Fields end
    // here.
    composed.clear();
}

const LayoutFieldList* ComponentRegistry::Fields(const std::string& name) {
    if (!Has(name)) return nullptr;
    std::lock_guard lock(composedMutex);
    auto& list = composed[name];
    if (!list) {
        // The chain of declaring classes from the base down.
        std::vector<const Declared*> chain;
        // The limit of 16 classes also stops a loop of bases that name each other.
        for (std::string at = name; !at.empty() && chain.size() < 16;) {
            auto it = DeclaredFields().find(at);
            if (it == DeclaredFields().end()) {
                if (at != name)
                    Log::ErrorF("Layout fields of '{}' name an unknown base '{}'", name, at);
                break;
            }
            // Inserting at the front puts bases first: Image with base Graphic gives Graphic,
            // Image.
            chain.insert(chain.begin(), &it->second);
            at = it->second.base;
        }
        list = std::make_unique<LayoutFieldList>(std::initializer_list<LayoutField>{});
        for (const Declared* d : chain) list->Append(d->own);
    }
    return list.get();
}

}  // namespace engine
