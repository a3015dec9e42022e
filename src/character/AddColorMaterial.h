#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

namespace engine {
class Image;
}

// Lightens the image on its node by a colour: gives it an add-colour material when it wakes and
// writes the colour into it every frame.
class AddColorMaterial : public engine::Component {
  public:
    const char* TypeName() const override { return "AddColorMaterial"; }
    // Parameter of the add-colour program that takes `color`.
    static constexpr const char* AddColorProperty = "_AddColor";

    // The colour added, given by the template.
    engine::Color color{0, 0, 0, 0};
    // The image on this node.
    engine::WeakHandle<engine::Image> image;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Takes the image and gives it a new add-colour material.
    void Awake() override;
    // Writes `color` into the material.
    void Update() override;
};
