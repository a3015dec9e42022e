/*
 * Draws a sprite as one quad, nine bands, tiles or a partial fill, and hit-tests it against the
 * sprite's alpha. A sprite named in a layout may wait for its atlas; the accessors try to resolve
 * it, and the draw path makes the last attempt. Draw gets a texture and its coordinate range from
 * PrepareSource, baked when the material calls for it, and passes both to the method for the image
 * type. Those methods use the sprite without a null test, so they must run after PrepareSource has
 * returned a texture.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialBaker.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

Image::Image() = default;
// Defined here, where Material is a complete type, as destroying a unique_ptr to one requires.
Image::~Image() = default;

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    // A sprite set from code wins over one still waiting for its atlas; otherwise the next resolve
    // would replace it.
    pendingSprite.clear();
    sprite = std::move(s);
}

void Image::SetSprite(const std::string& atlas, const std::string& spriteName) {
    pendingSprite.clear();
    atlasName = atlas;
    sprite = spriteName.empty() ? nullptr : AtlasRegistry::GetSprite(atlas, spriteName);
}

const std::shared_ptr<Sprite>& Image::GetSprite() const {
    ResolvePending(false);
    return sprite;
}

std::string Image::SpriteName() const {
    ResolvePending(false);
    if (!pendingSprite.empty()) return pendingSprite;
    return sprite ? sprite->Name() : std::string();
}

// Looks up the waiting sprite; with nothing waiting it costs one test, so it can head the other
// methods. Without final, an absent atlas leaves the name waiting for a later call. With final, or
// when the atlas lacks the sprite, one warning is written and the name dropped, so a picture drawn
// every frame does not log every frame.
void Image::ResolvePending(bool final) const {
    if (pendingSprite.empty()) return;
    if (!AtlasRegistry::GetAtlas(atlasName)) {
        if (!final) return;
        Log::WarningF("{}: atlas '{}' for sprite '{}' is not available on node '{}'", pendingSource,
                      atlasName, pendingSprite, GetNode() ? GetNode()->Name() : "");
        pendingSprite.clear();
        return;
    }
    sprite = AtlasRegistry::FindSprite(atlasName, pendingSprite);
    if (!sprite)
        Log::WarningF("{}: sprite '{}' of atlas '{}' is missing on node '{}'", pendingSource,
                      pendingSprite, atlasName, GetNode() ? GetNode()->Name() : "");
    pendingSprite.clear();
}

void Image::Start() {
    ResolvePending(false);
}

void Image::SetMaterial(std::unique_ptr<Material> m) {
    if (m && m->ShaderName() != Material::ColorVariation && m->ShaderName() != Material::AddColor &&
        m->ShaderName() != Material::GradationHairIcon && m->ShaderName() != Material::MultiplyDeco)
        Log::WarningF("Material program '{}' is unknown; '{}' draws without it", m->ShaderName(),
                      GetNode() ? GetNode()->Name() : std::string("image"));
    material = std::move(m);
    // The bake and its key are dropped because a new material may sit at the old one's address
    // with the same revision, and PrepareSource would then take the old bake for current.
    baked.reset();
    keyMaterial = nullptr;
}

Vec4 Image::Border() const {
    ResolvePending(false);
    // The parts x, y, z and w are left, bottom, right and top, in picture pixels; a border set on
    // the image replaces the sprite's as a whole.
    if (hasBorder) return border;
    return sprite ? sprite->Border() : Vec4{};
}

void Image::SetNativeSize() {
    ResolvePending(false);
    if (!sprite || !GetNode()) return;
    const Vec2 native = sprite->SourceSize() / sprite->PixelScale();
    RectTransform& r = Rect();
    r.SetAnchorMax(r.AnchorMin());
    r.SetSizeDelta(native);
}

engine::Rect Image::FittedRect() const {
    ResolvePending(false);
    engine::Rect r = Rect().LocalRect();
    if (!preserveAspect || !sprite || r.width <= 0 || r.height <= 0) return r;
    const Vec2 src = sprite->SourceSize();
    if (src.x <= 0 || src.y <= 0) return r;
    const float aspect = src.x / src.y;
    const Vec2 pivot = Rect().Pivot();
    // The rectangle is wider than the picture: a square source in 200 by 100 gets width 100, and a
    // pivot of 0.5 moves x by (200 - 100) * 0.5 = 50. The pivot shares out the spare room, so the
    // picture stays aligned to it.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

engine::Rect Image::PictureRect() const {
    const engine::Rect f = FittedRect();
    if (!sprite || (type != Type::Simple && type != Type::Filled)) return f;
    const Vec2 src = sprite->SourceSize();
    if (src.x <= 0 || src.y <= 0) return f;
    const engine::Rect packed = sprite->PageRect();
    // A 100 by 100 source with trim 10, 20 and a packed size of 50 by 60, shown in a 200 by 200
    // rectangle at 0, 0, fills x 20 to 120 and y 40 to 160. The trim counts from the top and local
    // y from the bottom, hence the subtraction for y.
    const Vec2 trim = sprite->TrimOffset();
    // The packed rectangle where it lies in the untrimmed picture (top-left origin there).
    const float x0 = f.x + trim.x / src.x * f.width;
    const float x1 = f.x + (trim.x + packed.width) / src.x * f.width;
    const float yTop = f.y + f.height - trim.y / src.y * f.height;
    const float yBottom = f.y + f.height - (trim.y + packed.height) / src.y * f.height;
    return {x0, yBottom, x1 - x0, yTop - yBottom};
}

SDL_BlendMode Image::BlendMode() const {
    if (material && material->ShaderName() == Material::MultiplyDeco) return SDL_BLENDMODE_MUL;
    return SDL_BLENDMODE_BLEND;
}

Texture* Image::PrepareSource(Vec4& uv) {
    ResolvePending(true);
    if (!sprite || !sprite->GetTexture()) return nullptr;
    if (material && MaterialBaker::Bakes(*material)) {
        // Two stages keep a frame cheap: pointers and revisions are compared first, and the input
        // key is computed only when one of them differs or no bake is held. If that key matches
        // the last one, the current bake stays.
        const uint64_t pageRevision = sprite->GetTexture()->Revision();
        if (keyMaterial != material.get() || keyRevision != material->Revision() ||
            keySprite != sprite.get() || keyTextureRevision != pageRevision || !baked) {
            const uint64_t key = MaterialBaker::InputKey(*sprite, *material);
            if (!baked || key != bakedKey)
                baked = MaterialBaker::GetOrBake(key, *sprite, *material);
            bakedKey = key;
            keyMaterial = material.get();
            keyRevision = material->Revision();
            keySprite = sprite.get();
            keyTextureRevision = pageRevision;
        }
        if (baked) {
            // The u range is in x and y and the v range in z and w, with z at the top; a baked
            // picture is used whole.
            uv = {0, 1, 0, 1};
            return baked.get();
        }
    }
    return sprite->DrawTexture(uv);
}

void Image::CollectNeeds(std::vector<Texture::Need>& needs) {
    // Follows PrepareSource's decisions without storing any keys, so the next draw still sees what
    // changed and bakes.
    ResolvePending(true);
    if (!sprite || !sprite->GetTexture()) return;
    if (material && MaterialBaker::Bakes(*material)) {
        // Nothing to read while the baked picture stands for the same inputs.
        if (baked && keyMaterial == material.get() && keyRevision == material->Revision() &&
            keySprite == sprite.get() && keyTextureRevision == sprite->GetTexture()->Revision())
            return;
        const uint64_t key = MaterialBaker::InputKey(*sprite, *material);
        if ((baked && key == bakedKey) || MaterialBaker::IsCached(key)) return;
        MaterialBaker::CollectNeeds(*sprite, *material, needs);
        return;
    }
    Vec4 uv;
    if (Texture* texture = sprite->DrawTexture(uv)) needs.push_back({texture, 0, 0, 0, 0});
}

void Image::Draw(RenderContext& context) {
    Vec4 uv;
    Texture* texture = PrepareSource(uv);
    if (!texture) return;
    switch (type) {
        case Type::Simple:
            DrawSimple(context, texture, uv);
            break;
        case Type::Sliced:
            DrawSliced(context, texture, uv);
            break;
        case Type::Tiled:
            DrawTiled(context, texture, uv);
            break;
        case Type::Filled:
            DrawFilled(context, texture, uv);
            break;
    }
}

void Image::DrawSimple(RenderContext& context, Texture* texture, Vec4 uv) {
    const engine::Rect p = PictureRect();
    const Affine2D& m = Rect().WorldMatrix();
    const Vec2 corners[4] = {m.Apply({p.x, p.y}), m.Apply({p.x, p.y + p.height}),
                             m.Apply({p.x + p.width, p.y + p.height}),
                             m.Apply({p.x + p.width, p.y})};
    context.DrawQuad(texture, BlendMode(), corners, uv.x, uv.y, uv.z, uv.w, DrawColor());
}

void Image::DrawSliced(RenderContext& context, Texture* texture, Vec4 uv) {
    const Vec4 b = Border();
    if (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) {
        DrawSimple(context, texture, uv);
        return;
    }
    const engine::Rect r = Rect().LocalRect();
    const engine::Rect packed = sprite->PageRect();
    const Vec2 src = sprite->SourceSize(), trim = sprite->TrimOffset();
    if (packed.width <= 0 || packed.height <= 0 || src.x <= 0 || src.y <= 0) return;
    const float unit = 1 / sprite->PixelScale();
    // Borders in layout units; borders wider than the rectangle shrink together.
    float L = b.x * unit, B = b.y * unit, R = b.z * unit, T = b.w * unit;
    // In a rectangle 30 wide, borders of 20 and 40 give k = 0.5 and become 10 and 20, so the bands
    // meet without crossing.
    if (L + R > r.width && L + R > 0) {
        const float k = r.width / (L + R);
        L *= k;
        R *= k;
    }
    if (B + T > r.height && B + T > 0) {
        const float k = r.height / (B + T);
        B *= k;
        T *= k;
    }
    // Picture x (from the left) and y (from the top) to local space, one scale per band.
    auto mapX = [&](float px) {
        // With a 100 pixel source, borders of 20 at scale 1 and a rectangle 200 wide at 0, px 20
        // maps to 20, px 50 to 20 + 30 / 60 * 160 = 100 and px 80 to 180.
        if (px <= b.x) return b.x > 0 ? r.x + px * (L / b.x) : r.x;
        if (px >= src.x - b.z)
            return b.z > 0 ? r.x + r.width - (src.x - px) * (R / b.z) : r.x + r.width;
        const float mid = src.x - b.x - b.z;
        return r.x + L + (mid > 0 ? (px - b.x) / mid : 0) * (r.width - L - R);
    };
    auto mapY = [&](float py) {
        // Here py grows downwards while local y grows upwards, so the first band hangs from the
        // top and uses b.w.
        const float top = r.y + r.height;
        if (py <= b.w) return b.w > 0 ? top - py * (T / b.w) : top;
        if (py >= src.y - b.y) return b.y > 0 ? r.y + (src.y - py) * (B / b.y) : r.y;
        const float mid = src.y - b.y - b.w;
        return top - T - (mid > 0 ? (py - b.w) / mid : 0) * (r.height - T - B);
    };
    // The band edges that fall inside the packed rectangle (a trimmed sprite covers less).
    const float x0 = trim.x, x1 = trim.x + packed.width, y0 = trim.y, y1 = trim.y + packed.height;
    // With trim.x 30 and a left border of 20 the clamp moves that edge to 30: the left band gets
    // no width, and the rest still lands where the untrimmed picture has it.
    const float cols[4] = {x0, std::clamp(b.x, x0, x1), std::clamp(src.x - b.z, x0, x1), x1};
    const float rows[4] = {y0, std::clamp(b.w, y0, y1), std::clamp(src.y - b.y, y0, y1), y1};
    const Affine2D& m = Rect().WorldMatrix();
    Vec2 pos[16], uvs[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            pos[j * 4 + i] = m.Apply({mapX(cols[i]), mapY(rows[j])});
            uvs[j * 4 + i] = {uv.x + (cols[i] - x0) / packed.width * (uv.y - uv.x),
                              uv.z + (rows[j] - y0) / packed.height * (uv.w - uv.z)};
        }
    const Color tint = DrawColor();
    const std::optional<Color> flat = FlatMiddle(tint);
    // Nine quads of two triangles make 54 indices; leaving out the middle uses 48.
    int idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Drawn separately below as a plain colour, without texture or blending.
            if (flat && i == 1 && j == 1) continue;
            const int a = j * 4 + i;
            const int quad[6] = {a, a + 4, a + 5, a, a + 5, a + 1};
            for (int q : quad) idx[n++] = q;
        }
    context.DrawTriangles(texture, BlendMode(), pos, uvs, 16, idx, n, tint);
    if (flat) {
        // The middle quad's own corners, split as above.
        static const int middleIdx[6] = {0, 1, 2, 0, 2, 3};
        const Vec2 middle[4] = {pos[5], pos[9], pos[10], pos[6]};
        context.DrawTriangles(nullptr, SDL_BLENDMODE_NONE, middle, nullptr, 4, middleIdx, 6, *flat);
    }
}

// Gives the colour for DrawSliced's middle quad, or nothing when it has to be drawn from the
// texture. A texel of 51, 102, 204 under a white tint gives 0.2, 0.4, 0.8; a white texel gives the
// tint itself.
std::optional<Color> Image::FlatMiddle(const Color& tint) const {
    // An opaque texel times an opaque tint covers what lies below whatever the blending; the
    // product is exact when one of the two is white.
    if (material || tint.a < 1) return std::nullopt;
    const auto texel = sprite->FlatMiddle(Border());
    if (!texel) return std::nullopt;
    const auto& t = *texel;
    if (tint.r >= 1 && tint.g >= 1 && tint.b >= 1)
        return Color{t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, 1};
    if (t[0] == 255 && t[1] == 255 && t[2] == 255) return tint;
    return std::nullopt;
}

void Image::DrawTiled(RenderContext& context, Texture* texture, Vec4 uv) {
    const engine::Rect r = Rect().LocalRect();
    const engine::Rect packed = sprite->PageRect();
    const float unit = 1 / sprite->PixelScale();
    const float tw = packed.width * unit, th = packed.height * unit;
    // A tile without size would never advance the loops, and more than 10000 tiles are replaced by
    // one stretched picture: 5 unit tiles in 1000 by 1000 would be 200 * 200 = 40000.
    if (tw <= 0 || th <= 0 || r.width / tw * (r.height / th) > 10000) {
        DrawSimple(context, texture, uv);
        return;
    }
    const Affine2D& m = Rect().WorldMatrix();
    const Color tint = DrawColor();
    // Tiles start at the upper-left corner; the last column and row are cut.
    for (float y = r.y + r.height; y > r.y + 1e-3f; y -= th) {
        const float h = std::min(th, y - r.y);
        // The 1e-3 margin here and in the outer loop keeps rounding from adding a sliver after a
        // tile that fits exactly.
        for (float x = r.x; x < r.x + r.width - 1e-3f; x += tw) {
            const float w = std::min(tw, r.x + r.width - x);
            // A cut tile shows the same share of the picture: in a width of 250 with tiles of 100
            // the third is 50 wide and takes half the u range. The v range loses its lower end, as
            // rows start at the top.
            const float u1 = uv.x + (uv.y - uv.x) * (w / tw);
            const float v1 = uv.z + (uv.w - uv.z) * (h / th);
            const Vec2 c[4] = {m.Apply({x, y - h}), m.Apply({x, y}), m.Apply({x + w, y}),
                               m.Apply({x + w, y - h})};
            context.DrawQuad(texture, BlendMode(), c, uv.x, u1, uv.z, v1, tint);
        }
    }
}

void Image::DrawFilled(RenderContext& context, Texture* texture, Vec4 uv) {
    if (fillAmount <= 0) return;
    const engine::Rect p = PictureRect();
    const Affine2D& m = Rect().WorldMatrix();
    // Local point and texture coordinate of a point given in 0..1 of the picture (y up).
    auto at = [&](float fx, float fy, Vec2& pos, Vec2& tex) {
        pos = m.Apply({p.x + p.width * fx, p.y + p.height * fy});
        // Texture v runs from the top while fy runs from the bottom, so fy = 0 takes uv.w.
        tex = {uv.x + (uv.y - uv.x) * fx, uv.w - (uv.w - uv.z) * fy};
    };
    if (fillMethod != FillMethod::Radial360) {
        // Grows from the left or from the bottom. Position and texture are cut alike, so 0.25
        // uncovers a quarter of the picture instead of squeezing it.
        const float fx = fillMethod == FillMethod::Horizontal ? fillAmount : 1;
        const float fy = fillMethod == FillMethod::Vertical ? fillAmount : 1;
        Vec2 pos[4], tex[4];
        at(0, 0, pos[0], tex[0]);
        at(0, fy, pos[1], tex[1]);
        at(fx, fy, pos[2], tex[2]);
        at(fx, 0, pos[3], tex[3]);
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        context.DrawTriangles(texture, BlendMode(), pos, tex, 4, idx, 6, DrawColor());
        return;
    }
    // Clockwise from the top about the centre: a fan over the square -1..1 mapped to the picture.
    constexpr float pi = 3.14159265358979f;
    // At 0.25 end is pi / 2: only the corner at pi / 4 comes before it, dir is (1, 0), and centre,
    // top, upper right corner and (1, 0) make the upper right quarter in two triangles.
    const float end = fillAmount * 2 * pi;
    std::vector<Vec2> square{{0, 0}, {0, 1}};
    const float cornerAngles[4] = {pi / 4, 3 * pi / 4, 5 * pi / 4, 7 * pi / 4};
    const Vec2 corners[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
        if (cornerAngles[i] < end) square.push_back(corners[i]);
    // Sine goes to x and cosine to y because the angle starts at the top and turns clockwise.
    const Vec2 dir{std::sin(end), std::cos(end)};
    // Dividing by the larger component pushes the direction out to the square's edge; sine and
    // cosine are not zero together, so k is above zero.
    const float k = std::max(std::fabs(dir.x), std::fabs(dir.y));
    square.push_back(dir / k);
    const int count = static_cast<int>(square.size());
    std::vector<Vec2> pos(count), tex(count);
    for (int i = 0; i < count; ++i)
        at((square[i].x + 1) / 2, (square[i].y + 1) / 2, pos[i], tex[i]);
    std::vector<int> idx;
    for (int i = 1; i + 1 < count; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    context.DrawTriangles(texture, BlendMode(), pos.data(), tex.data(), count, idx.data(),
                          static_cast<int>(idx.size()), DrawColor());
}

bool Image::HitsLocalPoint(Vec2 local) const {
    ResolvePending(false);
    if (alphaHitThreshold <= 0 || !sprite) return true;
    const engine::Rect f =
        type == Type::Simple || type == Type::Filled ? FittedRect() : Rect().LocalRect();
    if (f.width <= 0 || f.height <= 0) return false;
    const Vec2 n{(local.x - f.x) / f.width, (local.y - f.y) / f.height};
    // The bars left beside a picture with preserved aspect do not hit.
    if (n.x < 0 || n.y < 0 || n.x > 1 || n.y > 1) return false;
    if (type == Type::Simple || type == Type::Filled)
        return sprite->AlphaAtNormalized(n) >= alphaHitThreshold;
    // Sliced and tiled images test the packed rectangle stretched over the rectangle.
    const engine::Rect packed = sprite->PageRect();
    const Vec2 src = sprite->SourceSize();
    const Vec2 trim = sprite->TrimOffset();
    // The lookup takes a place in the untrimmed picture with y up. For a 100 by 100 source, trim
    // 10, 20 and a packed size of 50 by 60, the centre becomes (10 + 25) / 100 = 0.35 and 1 - (20
    // + 30) / 100 = 0.5.
    const Vec2 inSource{(trim.x + n.x * packed.width) / src.x,
                        1 - (trim.y + (1 - n.y) * packed.height) / src.y};
    return sprite->AlphaAtNormalized(inSource) >= alphaHitThreshold;
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Image, "Graphic",
                      {{"atlas", Text},
                       {"sprite", Text},
                       {"imageType", Text},
                       {"border", Quad},
                       {"fillAmount", Number},
                       {"fillMethod", Text},
                       {"preserveAspect", Bool},
                       {"alphaHit", Number}})

void Image::Configure(const nlohmann::json& fields, LayoutBinder& binder) {
    Graphic::Configure(fields, binder);
    // Set before the sprite, because ResolvePending below looks in this atlas.
    atlasName = LayoutBinder::String(fields, "atlas", atlasName);
    const std::string spriteName = LayoutBinder::String(fields, "sprite", "");
    if (!spriteName.empty()) {
        // The atlas may arrive later (the asset catalogue opens its packages when the scene
        // wakes): then the sprite is looked up on first use.
        sprite.reset();
        pendingSprite = spriteName;
        // Kept for the warnings that ResolvePending may write after this call has ended.
        pendingSource = binder.Source();
        ResolvePending(false);
    }
    // An absent type, like an unknown one, leaves the present type unchanged; fillMethod works the
    // same way.
    const std::string t = LayoutBinder::String(fields, "imageType", "");
    if (t == "simple")
        type = Type::Simple;
    else if (t == "sliced")
        type = Type::Sliced;
    else if (t == "tiled")
        type = Type::Tiled;
    else if (t == "filled")
        type = Type::Filled;
    else if (!t.empty())
        Log::WarningF("{}: unknown imageType '{}'", binder.Source(), t);
    if (auto it = fields.find("border"); it != fields.end()) {
        if (it->is_array() && it->size() == 4 &&
            std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); }))
            SetBorder({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                       (*it)[3].get<float>()});
        else
            Log::WarningF("{}: border should be [left, bottom, right, top]", binder.Source());
    }
    SetFillAmount(LayoutBinder::Float(fields, "fillAmount", fillAmount));
    const std::string method = LayoutBinder::String(fields, "fillMethod", "");
    if (method == "horizontal")
        fillMethod = FillMethod::Horizontal;
    else if (method == "vertical")
        fillMethod = FillMethod::Vertical;
    else if (method == "radial360")
        fillMethod = FillMethod::Radial360;
    else if (!method.empty())
        Log::WarningF("{}: unknown fillMethod '{}'", binder.Source(), method);
    preserveAspect = LayoutBinder::Bool(fields, "preserveAspect", preserveAspect);
    alphaHitThreshold = LayoutBinder::Float(fields, "alphaHit", alphaHitThreshold);
}

MIMBREL_REGISTER_COMPONENT(Image)

void Image::Describe(nlohmann::json& out) const {
    // GetSprite tries to resolve a waiting sprite first; one still waiting is left out.
    if (GetSprite()) out["sprite"] = GetSprite()->Name();
    if (GetMaterial()) out["material"] = GetMaterial()->ShaderName();
}

}  // namespace engine
