#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class RandomBoxContentsPreview;
class RandomBoxManager;

namespace engine {
class LayoutBinder;
}  // namespace engine

// The random box's contents list: one entry per part that has colour variations, then one per
// hair whose two-colour version the box gives, made from the "RandomBoxItem" template when the
// list starts.
//
// Layout fields (node names): "preview" (the RandomBoxContentsPreview).
class RandomBoxItems : public engine::Component {
  public:
    // Name of the entry template.
    static constexpr const char* ItemTemplate = "RandomBoxItem";

    const char* TypeName() const override { return "RandomBoxItems"; }

    engine::WeakHandle<RandomBoxContentsPreview> preview;
    // The box's pool, found among the list's parents.
    RandomBoxManager* randomBoxManager = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Finds the manager among the parents.
    void Awake() override;
    // Creates the entries.
    void Start() override;
};
