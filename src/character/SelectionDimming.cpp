/*
 * Darkens and restores colour-variation materials in place, for one material or a whole subtree.
 * No original colours are stored, so every Dim needs exactly one matching Undim.
 */
#include "character/SelectionDimming.h"

#include <string>

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"

void SelectionDimming::Dim(engine::Material& material) {
    Scale(material, true);
}

void SelectionDimming::Undim(engine::Material& material) {
    Scale(material, false);
}

void SelectionDimming::DimImages(engine::Node& root) {
    ScaleImages(root, true);
}

void SelectionDimming::UndimImages(engine::Node& root) {
    ScaleImages(root, false);
}

void SelectionDimming::Scale(engine::Material& material, bool dim) {
    if (material.ShaderName() != engine::Material::ColorVariation) return;
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "_Color" + std::to_string(i);
        // A colour first set between Dim and Undim would be divided without having been
        // multiplied.
        if (material.IsSet(name)) {
            const engine::Color c = material.GetColor(name);
            // A channel of 0.5 dims to 0.3 and returns to 0.5, while dimming twice would leave
            // 0.18.
            material.SetColor(name, dim ? c * Factor : c / Factor);
        }
    }
}

void SelectionDimming::ScaleImages(engine::Node& root, bool dim) {
    for (engine::Image* image : root.GetComponentsInChildren<engine::Image>(true))
        if (engine::Material* material = image->GetMaterial()) Scale(*material, dim);
}
