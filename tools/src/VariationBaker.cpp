/*
 * Bakes part pictures by giving an engine image a colour variation material, running the engine's
 * material baker on it and copying the pixels into a tool image. The same path yields a
 * fingerprint: fixed test pictures are baked and their pixels hashed, so the key reacts to the
 * material set-up here as well as to the baker.
 */
#include "tools/src/VariationBaker.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "character/Parts.h"
#include "data/ColorVariationData.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialBaker.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tools/src/ContentHash.h"

namespace tools {

namespace {

// A sprite covering a page that holds a copy of `image`.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& name, const Image& image) {
    return engine::Sprite::FromTexture(
        std::make_shared<engine::Texture>(name, image.Width(), image.Height(), image.Pixels()));
}

}  // namespace

VariationBaker::Colours VariationBaker::ColoursOf(const ColorVariationData& variation) {
    return {variation.Color1, variation.Color2, variation.Color3,
            variation.Color4, variation.Color5, variation.Color6};
}

Image VariationBaker::Bake(const Image& picture, const Image* sub, const Image* base,
                           const Colours& colours) {
    // The material of a part image in a colour variation: the image shows the base picture
    // when there is one, the part picture is mask 1 and the sub picture mask 2.
    engine::Image item;
    // Held separately because, with a base, the item shows another sprite while mask 1 must still
    // point at this picture.
    const std::shared_ptr<engine::Sprite> shown = SpriteOf("picture", picture);
    item.SetSprite(shown);
    item.SetMaterial(std::make_unique<engine::Material>(engine::Material::ColorVariation));
    if (base) {
        item.SetSprite(SpriteOf("base", *base));
        Parts::SetTextureAtlasOffsetAndRect(item, *shown, Parts::Color1TexProperty);
        item.GetMaterial()->SetFloat(Parts::BaseColorProperty, 1);
    } else {
        Parts::SetTextureAtlasOffsetAndRect(item, *shown, Parts::Color1TexProperty);
    }
    if (sub)
        Parts::SetTextureAtlasOffsetAndRect(item, *SpriteOf("sub", *sub), Parts::Color2TexProperty);
    for (size_t i = 0; i < colours.size(); ++i)
        Parts::SetVariationColor(item, "_Color" + std::to_string(i + 1), colours[i]);

    const auto baked = engine::MaterialBaker::Bake(*item.GetSprite(), *item.GetMaterial());
    // The size comes from the sprite shown last, the base when there is one, and the copy relies
    // on the baked pixels fitting it. If baking returns nothing, the image stays as constructed.
    Image out(item.GetSprite()->GetTexture()->Width(), item.GetSprite()->GetTexture()->Height());
    if (baked) std::copy(baked->Pixels().begin(), baked->Pixels().end(), out.Pixels().begin());
    return out;
}

const std::string& VariationBaker::KernelKey() {
    // Computed on the first call and reused afterwards, so the two test bakes run once per
    // process.
    static const std::string key = [] {
        // Column i: grey level i; rows: opaque, half transparent, under a key of each region
        // (full and soft), under a half-transparent base.
        constexpr int Rows = 8;
        const uint8_t keys[5][3] = {
            {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
        Image picture(256, Rows), sub(256, Rows), base(256, Rows);
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < Rows; ++y) {
                uint8_t* p = picture.At(x, y);
                p[0] = p[1] = p[2] = static_cast<uint8_t>(x);
                p[3] = y == 1 ? 128 : 255;
                if (y >= 2 && y < 7) {
                    uint8_t* k = sub.At(x, y);
                    std::copy(keys[y - 2], keys[y - 2] + 3, k);
                    // Odd columns get a full key, even ones a key as strong as their grey level:
                    // column 100 has alpha 100, column 101 has 255.
                    k[3] = static_cast<uint8_t>(x % 2 ? 255 : x);
                }
            }
            uint8_t* b = base.At(x, Rows - 1);
            b[0] = b[1] = b[2] = 255;
            b[3] = 100;
        }
        // Six different colours, so that a mix-up between two regions can show in the hash.
        const Colours colours = {"C04020", "2040C0", "20C040", "C0C020", "20C0C0", "8020C0"};
        ContentHash hash;
        // Baked without and then with the base, since Bake takes a different branch for each; both
        // results feed one hash in this order.
        for (const Image* b : std::initializer_list<const Image*>{nullptr, &base}) {
            const Image out = Bake(picture, &sub, b, colours);
            hash.Add(std::string_view(reinterpret_cast<const char*>(out.Pixels().data()),
                                      out.Pixels().size()));
        }
        return hash.Hex();
    }();
    return key;
}

}  // namespace tools
