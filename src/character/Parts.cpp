/*
 * Holds what the slot layers share: taking the layer's own image on waking, reading the layout
 * flags, and building the materials that recolour a picture. SetVariationColor installs a fresh
 * material, chooses the sprite to show, places the masks through SetTextureAtlasOffsetAndRect and
 * then sets up to six colours. Those helpers write into the material the image currently has, so
 * it must be installed before they are called.
 */
#include "character/Parts.h"

#include "character/Character.h"
#include "data/AssetLoader.h"
#include "data/ColorVariationData.h"
#include "engine/core/Color.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace {

// Integer ratio of two page extents as the shader takes it; 0 when the mask page is empty.
float PageRatio(float displayed, float mask) {
    // Both extents are cut to whole numbers and the division drops the remainder: 2048 over 1024
    // gives 2, and 1500 over 1024 gives 1.
    const int m = static_cast<int>(mask);
    if (m <= 0) return 0;
    return static_cast<float>(static_cast<int>(displayed) / m);
}

}  // namespace

void Parts::Awake() {
    engine::Image* own = GetNode()->GetComponent<engine::Image>();
    image = own;
    // isBodyColor has to be configured before the layer wakes, or the template picture is lost.
    if (own && !isBodyColor) own->SetSprite(nullptr);
}

std::shared_ptr<engine::Sprite> Parts::SpriteImage() const {
    if (engine::Image* i = image.Get()) return i->GetSprite();
    return nullptr;
}

void Parts::Initialize(Character* owner) {
    character = owner;
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Parts, "", {{"isArms", Bool}, {"isBodyColor", Bool}, {"isHairColor", Bool}})

void Parts::Configure(const nlohmann::json& fields, engine::LayoutBinder& /*binder*/) {
    isArms = engine::LayoutBinder::Bool(fields, "isArms", isArms);
    isBodyColor = engine::LayoutBinder::Bool(fields, "isBodyColor", isBodyColor);
    isHairColor = engine::LayoutBinder::Bool(fields, "isHairColor", isHairColor);
}

void Parts::SetVariationColor(engine::Image& itemImage, const std::string& resourceName,
                              int32_t colorVariationId) {
    if (colorVariationId == 0) {
        // Only the material is reset. An image showing a "_base" picture keeps it unless the
        // caller sets the part picture again.
        itemImage.SetMaterial(nullptr);
        return;
    }
    itemImage.SetMaterial(std::make_unique<engine::Material>(engine::Material::ColorVariation));
    // Taken before the sprite is swapped below, since the original picture then serves as the
    // first mask.
    const std::shared_ptr<engine::Sprite> picture = itemImage.GetSprite();
    if (auto base = AssetLoader::GetPartSprite(resourceName + BaseSuffix)) {
        // The base must be shown before the mask is placed, because the placement is measured
        // against the sprite on display.
        itemImage.SetSprite(base);
        if (picture) SetTextureAtlasOffsetAndRect(itemImage, *picture, Color1TexProperty);
        itemImage.GetMaterial()->SetFloat(BaseColorProperty, 1);
    } else if (picture) {
        // Here picture and mask are the same sprite, so the offset is 0, 0 and both page ratios
        // are 1 for a page that is not empty.
        SetTextureAtlasOffsetAndRect(itemImage, *picture, Color1TexProperty);
    }
    if (auto sub = AssetLoader::GetPartSprite(resourceName + SubSuffix))
        SetTextureAtlasOffsetAndRect(itemImage, *sub, Color2TexProperty);
    const ColorVariationData* data = ColorVariationData::Find(colorVariationId);
    // An unknown id leaves the new material and its masks in place but sets none of the six
    // colours.
    if (!data) return;
    const std::string* colors[] = {&data->Color1, &data->Color2, &data->Color3,
                                   &data->Color4, &data->Color5, &data->Color6};
    for (int i = 0; i < 6; ++i)
        SetVariationColor(itemImage, "_Color" + std::to_string(i + 1), *colors[i]);
}

void Parts::SetVariationColor(engine::Image& itemImage, const std::string& name,
                              const std::string& colorString) {
    if (colorString.empty()) return;
    engine::Material* material = itemImage.GetMaterial();
    if (!material) return;
    if (auto color = engine::Color::FromHtml("#" + colorString)) material->SetColor(name, *color);
}

void Parts::SetTextureAtlasOffsetAndRect(engine::Image& itemImage, const engine::Sprite& sprite,
                                         const std::string& texturePropertyName) {
    engine::Material* material = itemImage.GetMaterial();
    if (!material) return;
    material->SetTexture(texturePropertyName, sprite.GetTexture());
    const std::shared_ptr<engine::Sprite> shown = itemImage.GetSprite();
    // With no sprite shown there is nothing to measure against, so the texture is set without a
    // placement.
    if (!shown) return;
    const engine::Rect s = sprite.PageRect(), d = shown->PageRect();
    const engine::Vec2 st = sprite.TrimOffset(), dt = shown->TrimOffset();
    const engine::Vec2 sPage = sprite.PageSize(), dPage = shown->PageSize();
    // Subtracting the trim offset gives each picture's untrimmed origin on its page. With s.x 300,
    // st.x 10, d.x 120 and dt.x 20, the x offset is 290 - 100 = 190.
    material->SetVector(texturePropertyName + "AtlasOffset",
                        engine::Vec4{(s.x - st.x) - (d.x - dt.x), (s.y - st.y) - (d.y - dt.y),
                                     PageRatio(dPage.x, sPage.x), PageRatio(dPage.y, sPage.y)});
    material->SetVector(texturePropertyName + "AtlasRect", sprite.UvBounds());
}

void Parts::SetHairMaterial(engine::Image& itemImage, const engine::Color& mainColor,
                            const engine::Color& subColor) {
    auto material = std::make_unique<engine::Material>(engine::Material::ColorVariation);
    material->SetColor(Color1Property, mainColor);
    material->SetColor(Color2Property, subColor);
    itemImage.SetMaterial(std::move(material));
}
