#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vec4.h"
#include "engine/render/Graphic.h"
#include "engine/render/Material.h"

namespace engine {

class Sprite;
class Texture;

// Shows a sprite in the node's rectangle, tinted by the colour, optionally through a material.
// A trimmed sprite in Simple mode draws its packed rectangle where it lies in the untrimmed
// picture, the untrimmed picture filling the rectangle.
class Image : public Graphic {
  public:
    // How the sprite fills the rectangle.
    enum class Type { Simple, Sliced, Tiled, Filled };
    // How a Filled image uncovers the sprite: from the left, from the bottom, or clockwise from
    // the top about the centre.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image();
    ~Image() override;
    const char* TypeName() const override { return "Image"; }
    // Names the sprite shown (and the material's program) in scene dumps.
    void Describe(nlohmann::json& out) const override;

    // The sprite shown, or null. A sprite named by a layout whose atlas was not loaded yet is
    // looked up on first use.
    const std::shared_ptr<Sprite>& GetSprite() const;
    void SetSprite(std::shared_ptr<Sprite> s);
    // Sets the sprite by atlas and name; a missing one clears the sprite (logged once).
    void SetSprite(const std::string& atlasName, const std::string& spriteName);
    // Names of the sprite shown (for tree dumps); empty when none.
    std::string SpriteName() const;

    // The image's own material, or null for plain drawing.
    Material* GetMaterial() const { return material.get(); }
    // Gives the image a material (null: plain drawing). The image owns it.
    void SetMaterial(std::unique_ptr<Material> m);

    // How the sprite fills the rectangle, and how much of it a Filled image shows.
    Type GetType() const { return type; }
    void SetType(Type t) { type = t; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod m) { fillMethod = m; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float v) { fillAmount = v < 0 ? 0 : (v > 1 ? 1 : v); }
    // Fits the untrimmed picture into the rectangle about the pivot, keeping its aspect.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool v) { preserveAspect = v; }
    // Texels with alpha below this do not catch pointer rays (0: the whole rectangle does).
    float AlphaHitTestMinimumThreshold() const { return alphaHitThreshold; }
    void SetAlphaHitTestMinimumThreshold(float v) { alphaHitThreshold = v; }
    // Nine-slice border in sprite pixels (left, bottom, right, top); overrides the sprite's.
    void SetBorder(Vec4 b) {
        border = b;
        hasBorder = true;
    }
    Vec4 Border() const;
    // Sizes the rectangle to the sprite's untrimmed size.
    void SetNativeSize();

    // The texture and texture bounds (uMin, uMax, vMin, vMax) drawn now, baking the material
    // first when one of its inputs changed; null texture when nothing is drawn.
    Texture* PrepareSource(Vec4& uvBounds);
    // The quad the sprite's picture covers in local space (Simple: after trim and aspect).
    engine::Rect PictureRect() const;

    // Looks up a sprite the layout named once the scene has woken (its atlas is there then).
    void Start() override;
    void Draw(RenderContext& context) override;
    void CollectNeeds(std::vector<Texture::Need>& needs) override;
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;

  protected:
    bool HitsLocalPoint(Vec2 localPoint) const override;

  private:
    // The rectangle, narrowed to the sprite's aspect when preserveAspect is set.
    engine::Rect FittedRect() const;
    SDL_BlendMode BlendMode() const;
    void DrawSimple(RenderContext& context, Texture* texture, Vec4 uv);
    void DrawSliced(RenderContext& context, Texture* texture, Vec4 uv);
    // The colour a nine-slice's middle shows with `tint` when it is one opaque colour that a
    // flat quad without blending reproduces exactly (cheaper to fill, and a GPU can drop what
    // lies below it); none otherwise.
    std::optional<Color> FlatMiddle(const Color& tint) const;
    void DrawTiled(RenderContext& context, Texture* texture, Vec4 uv);
    void DrawFilled(RenderContext& context, Texture* texture, Vec4 uv);

    // Looks up a sprite the layout named before its atlas was there; `final` logs when it is
    // still not found.
    void ResolvePending(bool final) const;

    mutable std::shared_ptr<Sprite> sprite;
    // A sprite named by the layout, waiting for its atlas, and the layout that named it.
    mutable std::string pendingSprite;
    mutable std::string pendingSource;
    std::string atlasName;
    std::unique_ptr<Material> material;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    float alphaHitThreshold = 0;
    Vec4 border{};
    bool hasBorder = false;

    // The baked picture of the current material and sprite, and what it was baked from.
    std::shared_ptr<Texture> baked;
    uint64_t bakedKey = 0;
    const Material* keyMaterial = nullptr;
    uint64_t keyRevision = ~0ull;
    const Sprite* keySprite = nullptr;
    uint64_t keyTextureRevision = 0;
};

}  // namespace engine
