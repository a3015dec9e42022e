/*
 * Gives the image on its node an add-colour material and copies `color` into it on each Update, so
 * a later change of the field shows without further calls.
 */
#include "character/AddColorMaterial.h"

#include <memory>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(AddColorMaterial)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(AddColorMaterial, "", {{"color", Color}})

void AddColorMaterial::Configure(const nlohmann::json& fields, engine::LayoutBinder& /*binder*/) {
    color = engine::LayoutBinder::ColorValue(fields, "color", color);
}

void AddColorMaterial::Awake() {
    engine::Image* own = GetNode()->GetComponent<engine::Image>();
    image = own;
    if (own) own->SetMaterial(std::make_unique<engine::Material>(engine::Material::AddColor));
}

void AddColorMaterial::Update() {
    engine::Image* own = image.Get();
    // Checked every frame, because the weak handle can lose its image and the image can be without
    // a material.
    if (!own || !own->GetMaterial()) return;
    own->GetMaterial()->SetColor(AddColorProperty, color);
}
