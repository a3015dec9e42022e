/*
 * Builds a material for one icon from its sprite's vertical texture bounds and hands it to the
 * image.
 */
#include "character/GradationHairIcon.h"

#include <algorithm>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

void GradationHairIcon::Apply(engine::Image& icon) {
    auto material = std::make_unique<engine::Material>(engine::Material::GradationHairIcon);
    // Starting inverted lets the first bound replace both: 0.75 and 0.5 give (0.5, 0.75).
    float vMin = 1, vMax = 0;
    if (const auto& sprite = icon.GetSprite()) {
        const engine::Vec4 uv = sprite->UvBounds();
        for (float v : {uv.z, uv.w}) {
            vMin = std::min(vMin, v);
            vMax = std::max(vMax, v);
        }
    }
    material->SetVector(TexAtlasMinMaxVProperty, engine::Vec4{vMin, vMax, 0, 0});
    icon.SetMaterial(std::move(material));
}
