#include "engine/render/MaterialBaker.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr float LineLow = 0.18f;
constexpr float LineHigh = 0.38f;
constexpr float ToneRef = 0.80f;

std::atomic<uint64_t> bakeCount{0};

std::map<uint64_t, std::weak_ptr<Texture>>& Cache() {
    static std::map<uint64_t, std::weak_ptr<Texture>> cache;
    return cache;
}

// Per luminance level (0..255): recolour = C * scale + lift, and the line-art weight.
struct ToneTable {
    std::array<float, 256> scale;
    std::array<float, 256> lift;
    std::array<float, 256> weight;
    ToneTable() {
        for (int i = 0; i < 256; ++i) {
            const float l = i / 255.0f;
            const float s = l / ToneRef;
            if (s <= 1) {
                scale[i] = s;
                lift[i] = 0;
            } else {
                // C + (1 - C) * k  ==  C * (1 - k) + k
                const float k = std::min(1.0f, (s - 1) / (1 / ToneRef - 1));
                scale[i] = 1 - k;
                lift[i] = k;
            }
            const float t = std::clamp((l - LineLow) / (LineHigh - LineLow), 0.0f, 1.0f);
            weight[i] = t * t * (3 - 2 * t);
        }
    }
};

const ToneTable& Tones() {
    static const ToneTable table;
    return table;
}

// Luminance level of 8-bit RGB: round(255 * (0.299 r + 0.587 g + 0.114 b) / 255).
inline int Level(const uint8_t* p) {
    return (299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000;
}

inline uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Shades region colour (r, g, b) by the painted pixel `p` and keeps its line art; writes RGB.
inline void Recolour(const uint8_t* p, float r, float g, float b, uint8_t* out) {
    const ToneTable& t = Tones();
    const int l = Level(p);
    const float s = t.scale[l], k = t.lift[l], w = t.weight[l];
    constexpr float inv = 1 / 255.0f;
    out[0] = ToByte(p[0] * inv * (1 - w) + (r * s + k) * w);
    out[1] = ToByte(p[1] * inv * (1 - w) + (g * s + k) * w);
    out[2] = ToByte(p[2] * inv * (1 - w) + (b * s + k) * w);
}

// A mask of a colour-variation material: its page and where it lies.
struct Mask {
    const Texture* page = nullptr;
    // Mask page position of displayed page position p: (p - corner) / ratio + corner + offset.
    float offX = 0, offY = 0, ratioX = 1, ratioY = 1;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;

    bool Load(const Material& m, const std::string& name) {
        auto tex = m.GetTexture(name);
        if (!tex) return false;
        page = tex.get();
        const Vec4 o = m.GetVector(name + "AtlasOffset", {0, 0, 1, 1});
        const Vec4 r = m.GetVector(name + "AtlasRect", {0, 1, 0, 1});
        offX = o.x;
        offY = o.y;
        ratioX = o.z >= 1 ? o.z : 1;
        ratioY = o.w >= 1 ? o.w : 1;
        const float w = static_cast<float>(page->Width()), h = static_cast<float>(page->Height());
        x0 = std::max(0, static_cast<int>(std::lround(r.x * w)));
        x1 = std::min(page->Width(), static_cast<int>(std::lround(r.y * w)));
        y0 = std::max(0, static_cast<int>(std::lround(r.z * h)));
        y1 = std::min(page->Height(), static_cast<int>(std::lround(r.w * h)));
        return true;
    }
    // The mask texel for displayed page pixel (px, py) with the untrimmed corner (cx, cy), or
    // null when it falls outside the mask's rectangle.
    const uint8_t* At(int px, int py, float cx, float cy) const {
        const int mx = static_cast<int>(std::floor((px - cx) / ratioX + cx + offX));
        const int my = static_cast<int>(std::floor((py - cy) / ratioY + cy + offY));
        if (mx < x0 || mx >= x1 || my < y0 || my >= y1) return nullptr;
        return page->Pixels().data() + (static_cast<size_t>(my) * page->Width() + mx) * 4;
    }
};

// Region of a key-mask texel: 2 red, 3 green, 4 blue, 5 yellow, 6 cyan; 0 for anything else.
inline int KeyRegion(const uint8_t* k) {
    const int bits = (k[0] >= 128 ? 4 : 0) | (k[1] >= 128 ? 2 : 0) | (k[2] >= 128 ? 1 : 0);
    switch (bits) {
        case 4:
            return 2;
        case 2:
            return 3;
        case 1:
            return 4;
        case 6:
            return 5;
        case 3:
            return 6;
        default:
            return 0;
    }
}

// "Over" of straight-alpha colours: top over bottom.
inline void Over(const uint8_t* top, const uint8_t* bottom, uint8_t* out) {
    const float ta = top[3] / 255.0f, ba = bottom[3] / 255.0f;
    const float oa = ta + ba * (1 - ta);
    if (oa <= 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<uint8_t>((top[c] * ta + bottom[c] * ba * (1 - ta)) / oa + 0.5f);
    out[3] = static_cast<uint8_t>(oa * 255 + 0.5f);
}

struct Source {
    const uint8_t* pixels;
    int pageWidth;
    int x, y, w, h;
    const uint8_t* At(int i, int j) const {
        return pixels + (static_cast<size_t>(y + j) * pageWidth + (x + i)) * 4;
    }
};

void BakeColorVariation(const Sprite& sprite, const Material& m, const Source& src, uint8_t* out) {
    Mask mask1, mask2;
    const bool hasMask1 = mask1.Load(m, "_Color1Tex");
    const bool hasMask2 = mask2.Load(m, "_Color2Tex");
    const bool hasColor1 = m.IsSet("_Color1");
    const Color c1 = m.GetColor("_Color1", {1, 1, 1, 1});
    std::array<Color, 7> regions{};
    std::array<bool, 7> regionSet{};
    for (int k = 2; k <= 6; ++k) {
        const std::string name = "_Color" + std::to_string(k);
        regionSet[k] = m.IsSet(name);
        regions[k] = m.GetColor(name, c1);
    }
    if (!hasMask1) {
        // Hair: the picture itself takes a vertical gradient over its untrimmed height.
        const Color c2 = regionSet[2] ? regions[2] : c1;
        const float height = sprite.SourceSize().y > 0 ? sprite.SourceSize().y : src.h;
        for (int j = 0; j < src.h; ++j) {
            const float t = std::clamp((sprite.TrimOffset().y + j + 0.5f) / height, 0.0f, 1.0f);
            const Color c = Color::Lerp(c1, c2, t);
            uint8_t* row = out + static_cast<size_t>(j) * src.w * 4;
            for (int i = 0; i < src.w; ++i) {
                const uint8_t* p = src.At(i, j);
                uint8_t* o = row + i * 4;
                if (hasColor1)
                    Recolour(p, c.r, c.g, c.b, o);
                else
                    o[0] = p[0], o[1] = p[1], o[2] = p[2];
                o[3] = p[3];
            }
        }
        return;
    }
    const bool base = m.GetFloat("_BaseColor", 0) == 1;
    const float cx = sprite.PageRect().x - sprite.TrimOffset().x;
    const float cy = sprite.PageRect().y - sprite.TrimOffset().y;
    for (int j = 0; j < src.h; ++j) {
        uint8_t* row = out + static_cast<size_t>(j) * src.w * 4;
        for (int i = 0; i < src.w; ++i) {
            const int px = src.x + i, py = src.y + j;
            const uint8_t* p = src.At(i, j);
            uint8_t* o = row + i * 4;
            const uint8_t* m1 = mask1.At(px, py, cx, cy);
            uint8_t recoloured[4] = {0, 0, 0, 0};
            if (m1 && m1[3] > 0) {
                float r = hasColor1 ? c1.r : -1, g = c1.g, b = c1.b;
                if (hasMask2)
                    if (const uint8_t* k = mask2.At(px, py, cx, cy); k && k[3] > 0) {
                        const int region = KeyRegion(k);
                        if (region && regionSet[region]) {
                            const float a = k[3] / 255.0f;
                            const Color& rc = regions[region];
                            if (r < 0)
                                r = rc.r, g = rc.g, b = rc.b;  // no region 1 colour
                            else
                                r += (rc.r - r) * a, g += (rc.g - g) * a, b += (rc.b - b) * a;
                        }
                    }
                if (r >= 0)
                    Recolour(m1, r, g, b, recoloured);
                else
                    recoloured[0] = m1[0], recoloured[1] = m1[1], recoloured[2] = m1[2];
                recoloured[3] = m1[3];
            }
            if (base) {
                Over(p, recoloured, o);
            } else {
                o[0] = recoloured[0];
                o[1] = recoloured[1];
                o[2] = recoloured[2];
                o[3] = recoloured[3];
            }
        }
    }
}

void BakeAddColor(const Material& m, const Source& src, uint8_t* out) {
    const Color add = m.GetColor("_AddColor", {0, 0, 0, 0});
    const int ar = static_cast<int>(std::lround(std::clamp(add.r * add.a, 0.0f, 1.0f) * 255));
    const int ag = static_cast<int>(std::lround(std::clamp(add.g * add.a, 0.0f, 1.0f) * 255));
    const int ab = static_cast<int>(std::lround(std::clamp(add.b * add.a, 0.0f, 1.0f) * 255));
    for (int j = 0; j < src.h; ++j) {
        uint8_t* row = out + static_cast<size_t>(j) * src.w * 4;
        for (int i = 0; i < src.w; ++i) {
            const uint8_t* p = src.At(i, j);
            uint8_t* o = row + i * 4;
            o[0] = static_cast<uint8_t>(std::min(255, p[0] + ar));
            o[1] = static_cast<uint8_t>(std::min(255, p[1] + ag));
            o[2] = static_cast<uint8_t>(std::min(255, p[2] + ab));
            o[3] = p[3];
        }
    }
}

void BakeGradationHairIcon(const Sprite& sprite, const Material& m, const Source& src,
                           uint8_t* out) {
    static const Color top{0xF2 / 255.0f, 0x9B / 255.0f, 0xB5 / 255.0f, 1};
    static const Color bottom{0x8F / 255.0f, 0xA8 / 255.0f, 0xE8 / 255.0f, 1};
    const Vec4 range = m.GetVector("_TexAtlasMinMaxV", {0, 1, 0, 0});
    const float pageH = sprite.PageSize().y > 0 ? sprite.PageSize().y : 1;
    const float span = range.y - range.x;
    for (int j = 0; j < src.h; ++j) {
        const float v = (src.y + j + 0.5f) / pageH;
        const float t = span > 0 ? std::clamp((v - range.x) / span, 0.0f, 1.0f) : 0;
        const Color c = Color::Lerp(top, bottom, t);
        uint8_t* row = out + static_cast<size_t>(j) * src.w * 4;
        for (int i = 0; i < src.w; ++i) {
            const uint8_t* p = src.At(i, j);
            uint8_t* o = row + i * 4;
            Recolour(p, c.r, c.g, c.b, o);
            o[3] = p[3];
        }
    }
}

}  // namespace

bool MaterialBaker::Bakes(const Material& material) {
    const std::string& s = material.ShaderName();
    return s == Material::ColorVariation || s == Material::AddColor ||
           s == Material::GradationHairIcon;
}

uint64_t MaterialBaker::InputKey(const Sprite& sprite, const Material& material) {
    uint64_t h = material.Hash();
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    const Texture* page = sprite.GetTexture().get();
    mix(&page, sizeof page);
    const uint64_t rev = page ? page->Revision() : 0;
    mix(&rev, sizeof rev);
    const engine::Rect r = sprite.PageRect();
    mix(&r, sizeof r);
    const Vec2 t = sprite.TrimOffset(), s = sprite.SourceSize();
    mix(&t, sizeof t);
    mix(&s, sizeof s);
    return h;
}

std::shared_ptr<Texture> MaterialBaker::GetOrBake(uint64_t key, const Sprite& sprite,
                                                  const Material& material) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto shared = it->second.lock()) return shared;
        cache.erase(it);
    }
    auto baked = Bake(sprite, material);
    if (baked) cache[key] = baked;
    // Forget entries whose pictures are no longer used.
    if (cache.size() > 256) std::erase_if(cache, [](auto& e) { return e.second.expired(); });
    return baked;
}

std::shared_ptr<Texture> MaterialBaker::Bake(const Sprite& sprite, const Material& material) {
    const Texture* page = sprite.GetTexture().get();
    if (!page || !Bakes(material)) return nullptr;
    const engine::Rect r = sprite.PageRect();
    Source src{page->Pixels().data(),     page->Width(),
               static_cast<int>(r.x),     static_cast<int>(r.y),
               static_cast<int>(r.width), static_cast<int>(r.height)};
    src.x = std::clamp(src.x, 0, page->Width());
    src.y = std::clamp(src.y, 0, page->Height());
    src.w = std::clamp(src.w, 0, page->Width() - src.x);
    src.h = std::clamp(src.h, 0, page->Height() - src.y);
    if (src.w == 0 || src.h == 0) return nullptr;
    std::vector<uint8_t> pixels(static_cast<size_t>(src.w) * src.h * 4);
    const std::string& shader = material.ShaderName();
    if (shader == Material::ColorVariation)
        BakeColorVariation(sprite, material, src, pixels.data());
    else if (shader == Material::AddColor)
        BakeAddColor(material, src, pixels.data());
    else
        BakeGradationHairIcon(sprite, material, src, pixels.data());
    ++bakeCount;
    return std::make_shared<Texture>(sprite.Name() + "#" + shader, src.w, src.h, std::move(pixels));
}

uint64_t MaterialBaker::BakeCount() {
    return bakeCount.load();
}
void MaterialBaker::ResetBakeCount() {
    bakeCount = 0;
}

}  // namespace engine
