#include "engine/render/MaterialBaker.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MIMBREL_X86_KERNELS 1
#endif

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr float LineLow = 0.18f;
constexpr float LineHigh = 0.38f;
constexpr float ToneRef = 0.80f;

std::atomic<uint64_t> bakeCount{0};
std::atomic<int> threadLimit{0};
std::atomic<bool> vectorKernels{true};

std::map<uint64_t, std::weak_ptr<Texture>>& Cache() {
    static std::map<uint64_t, std::weak_ptr<Texture>> cache;
    return cache;
}

// Per luminance level (0..255), in 8.8 fixed point: the recoloured channel is
// (painted * keep + colour * scale + lift) >> 8, which mixes the shaded colour C * s (or the
// highlight C + (1 - C) * k) with the painted colour by the line-art weight.
struct ToneTable {
    std::array<int, 256> keep;
    std::array<int, 256> scale;
    std::array<int, 256> lift;
    ToneTable() {
        for (int i = 0; i < 256; ++i) {
            const float l = i / 255.0f;
            const float s = l / ToneRef;
            float sc = s, k = 0;
            if (s > 1) {
                // C + (1 - C) * k  ==  C * (1 - k) + k
                k = std::min(1.0f, (s - 1) / (1 / ToneRef - 1));
                sc = 1 - k;
            }
            const float t = std::clamp((l - LineLow) / (LineHigh - LineLow), 0.0f, 1.0f);
            const float w = t * t * (3 - 2 * t);
            keep[i] = static_cast<int>(std::lround((1 - w) * 256));
            scale[i] = static_cast<int>(std::lround(sc * w * 256));
            lift[i] = static_cast<int>(std::lround(k * w * 255 * 256));
        }
    }
};

const ToneTable& Tones() {
    static const ToneTable table;
    return table;
}

// Luminance level of 8-bit RGB (weights 0.299, 0.587, 0.114 in 1/256 steps).
inline int Level(const uint8_t* p) {
    return (77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8;
}

inline int Channel(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Shades region colour (r, g, b, 0..255) by the painted pixel `p`, keeping its line art; writes
// RGB and the given alpha with one store.
[[gnu::always_inline]] inline void Recolour(const ToneTable& t, const uint8_t* p, int r, int g,
                                            int b, uint8_t alpha, uint8_t* out) {
    const int l = Level(p);
    const int keep = t.keep[l], scale = t.scale[l], lift = t.lift[l] + 128;
    const uint32_t pr = static_cast<uint32_t>(std::min(255, (p[0] * keep + r * scale + lift) >> 8));
    const uint32_t pg = static_cast<uint32_t>(std::min(255, (p[1] * keep + g * scale + lift) >> 8));
    const uint32_t pb = static_cast<uint32_t>(std::min(255, (p[2] * keep + b * scale + lift) >> 8));
    const uint8_t px[4] = {static_cast<uint8_t>(pr), static_cast<uint8_t>(pg),
                           static_cast<uint8_t>(pb), alpha};
    std::memcpy(out, px, 4);
}

// v + (target - v) * a / 255, rounded.
inline int Mix(int v, int target, int a) {
    return v + (((target - v) * a * 257 + 32768) >> 16);
}

// The page rectangles one bake reads, each taken from its page once: the sprite and its first
// mask are often the same rectangle.
class RegionReader {
  public:
    // The rectangle (x, y, w, h) of `page`, inside one read before or read now.
    Texture::Region Read(const Texture& page, int x, int y, int w, int h) {
        for (const Entry& e : entries)
            if (e.page == &page && x >= e.x && y >= e.y && x + w <= e.x + e.w && y + h <= e.y + e.h)
                return {e.region.origin +
                            (static_cast<size_t>(y - e.y) * e.region.stride + (x - e.x)) * 4,
                        e.region.stride};
        Entry& e = entries.emplace_back();
        e.page = &page;
        e.x = x, e.y = y, e.w = w, e.h = h;
        e.region = page.ReadRegion(x, y, w, h, e.scratch);
        return e.region;
    }

  private:
    struct Entry {
        const Texture* page = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
        std::vector<uint8_t> scratch;
        Texture::Region region;
    };
    std::deque<Entry> entries;
};

// Where a mask of a colour-variation material lies for one displayed sprite: displayed page
// position p maps to the mask page position (p - corner) / ratio + corner + offset, where corner
// is the displayed untrimmed corner.
struct MaskMapping {
    const Texture* page = nullptr;
    std::vector<int> column;  // mask page x per displayed column, -1 outside the mask's rectangle
    std::vector<int> row;     // mask page y per displayed row, -1 outside
    // The bounds of the mask pixels read (max below min when none is).
    int minX = 0, maxX = -1, minY = 0, maxY = -1;

    bool Map(const Material& m, const std::string& name, int srcX, int srcY, int w, int h, float cx,
             float cy) {
        auto tex = m.GetTexture(name);
        if (!tex) return false;
        page = tex.get();
        const Vec4 o = m.GetVector(name + "AtlasOffset", {0, 0, 1, 1});
        const Vec4 r = m.GetVector(name + "AtlasRect", {0, 1, 0, 1});
        const float ratioX = o.z >= 1 ? o.z : 1, ratioY = o.w >= 1 ? o.w : 1;
        const float pw = static_cast<float>(page->Width()), ph = static_cast<float>(page->Height());
        const int x0 = std::max(0, static_cast<int>(std::lround(r.x * pw)));
        const int x1 = std::min(page->Width(), static_cast<int>(std::lround(r.y * pw)));
        const int y0 = std::max(0, static_cast<int>(std::lround(r.z * ph)));
        const int y1 = std::min(page->Height(), static_cast<int>(std::lround(r.w * ph)));
        column.resize(w);
        row.resize(h);
        minX = x1, maxX = x0 - 1, minY = y1, maxY = y0 - 1;
        for (int i = 0; i < w; ++i) {
            const int mx = static_cast<int>(std::floor((srcX + i - cx) / ratioX + cx + o.x));
            column[i] = mx >= x0 && mx < x1 ? mx : -1;
            if (column[i] >= 0) minX = std::min(minX, mx), maxX = std::max(maxX, mx);
        }
        for (int j = 0; j < h; ++j) {
            const int my = static_cast<int>(std::floor((srcY + j - cy) / ratioY + cy + o.y));
            row[j] = my >= y0 && my < y1 ? my : -1;
            if (row[j] >= 0) minY = std::min(minY, my), maxY = std::max(maxY, my);
        }
        return true;
    }
    bool ReadsAny() const { return maxX >= minX && maxY >= minY; }
};

// A mask resolved for the columns and rows of one displayed sprite, with only the rectangle of
// the mask page that the sprite reads taken from the page.
struct Mask {
    Texture::Region region;
    std::vector<int> column;  // x in the region per displayed column, -1 outside
    std::vector<int> row;     // y in the region per displayed row, -1 outside
    // When `linear`, displayed column i in [begin, end) reads region column first + i.
    bool linear = false;
    int first = 0, begin = 0, end = 0;

    bool Load(RegionReader& reader, const Material& m, const std::string& name, int srcX, int srcY,
              int w, int h, float cx, float cy) {
        MaskMapping map;
        if (!map.Map(m, name, srcX, srcY, w, h, cx, cy)) return false;
        column = std::move(map.column);
        row = std::move(map.row);
        if (!map.ReadsAny()) {
            // The mask lies beside the sprite: nothing of it is read.
            std::fill(column.begin(), column.end(), -1);
            std::fill(row.begin(), row.end(), -1);
        } else {
            region = reader.Read(*map.page, map.minX, map.minY, map.maxX - map.minX + 1,
                                 map.maxY - map.minY + 1);
            for (int& c : column)
                if (c >= 0) c -= map.minX;
            for (int& v : row)
                if (v >= 0) v -= map.minY;
        }
        // Same-size pages: the valid columns are one run of consecutive mask columns.
        begin = 0;
        while (begin < w && column[begin] < 0) ++begin;
        end = begin;
        while (end < w && column[end] >= 0) ++end;
        first = begin < w ? column[begin] - begin : 0;
        linear = true;
        for (int i = 0; i < w && linear; ++i)
            linear = (i >= begin && i < end) ? column[i] == first + i : column[i] < 0;
        return true;
    }
    // The first texel of the region row for displayed row j, or null.
    const uint8_t* Row(int j) const {
        if (row[j] < 0) return nullptr;
        return region.origin + static_cast<size_t>(row[j]) * region.stride * 4;
    }
};

// Region of a key-mask texel: 2 red, 3 green, 4 blue, 5 yellow, 6 cyan; 0 for anything else.
inline int KeyRegion(const uint8_t* k) {
    static constexpr int regionOfBits[8] = {0, 4, 3, 6, 2, 0, 5, 0};
    return regionOfBits[(k[0] >= 128 ? 4 : 0) | (k[1] >= 128 ? 2 : 0) | (k[2] >= 128 ? 1 : 0)];
}

// "Over" of straight-alpha colours: top over bottom.
inline void Over(const uint8_t* top, const uint8_t* bottom, uint8_t* out) {
    if (top[3] == 255 || bottom[3] == 0) {
        std::memcpy(out, top, 4);
        return;
    }
    if (top[3] == 0) {
        std::memcpy(out, bottom, 4);
        return;
    }
    const float ta = top[3] / 255.0f, ba = bottom[3] / 255.0f;
    const float oa = ta + ba * (1 - ta);
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<uint8_t>((top[c] * ta + bottom[c] * ba * (1 - ta)) / oa + 0.5f);
    out[3] = static_cast<uint8_t>(oa * 255 + 0.5f);
}

#ifdef MIMBREL_X86_KERNELS

// What the vector kernel needs of a colour-variation material, laid out for lane-wise use.
struct VariationLanes {
    // Per luminance level: the scale (multiplier of the region channel) in bits 16..24, and in
    // the low 16 bits either the keep (multiplier of the painted channel) or, with bit 25 set,
    // the lift. Only highlights are lifted, and there the line-art weight is 1, so their keep
    // is 0: one look-up gives all three.
    alignas(32) std::array<int32_t, 256> tone;
    // Per key bits (red, green, blue at or above half: 4, 2, 1): the packed region colour, or
    // colour 1 where the key names no set region; and all ones where it names one.
    alignas(32) std::array<uint32_t, 8> colourOfBits;
    alignas(32) std::array<uint32_t, 8> setOfBits;
    uint32_t colour1 = 0;

    VariationLanes(const ToneTable& t, const std::array<std::array<int, 3>, 7>& regions,
                   const std::array<bool, 7>& regionSet, int r1, int g1, int b1) {
        for (int i = 0; i < 256; ++i) {
            tone[i] = (t.lift[i] ? t.lift[i] | 1 << 25 : t.keep[i]) | t.scale[i] << 16;
        }
        auto pack = [](int r, int g, int b) {
            return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 |
                   static_cast<uint32_t>(b) << 16;
        };
        colour1 = pack(r1, g1, b1);
        static constexpr int regionOfBits[8] = {0, 4, 3, 6, 2, 0, 5, 0};
        for (int bits = 0; bits < 8; ++bits) {
            const int region = regionOfBits[bits];
            const bool set = region && regionSet[region];
            colourOfBits[bits] =
                set ? pack(regions[region][0], regions[region][1], regions[region][2]) : colour1;
            setOfBits[bits] = set ? ~uint32_t{0} : 0;
        }
    }
};

// Mix() on 32-bit lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i MixLanes(__m256i v, __m256i target,
                                                                    __m256i a257) {
    const __m256i d = _mm256_mullo_epi32(_mm256_sub_epi32(target, v), a257);
    return _mm256_add_epi32(v,
                            _mm256_srai_epi32(_mm256_add_epi32(d, _mm256_set1_epi32(32768)), 16));
}

// Each pixel's 16-bit value `x` (a 32-bit lane) in the four 16-bit lanes of its channels, for
// the pixels the low (High false) or high byte unpacking of packed pixels gives.
template <bool High>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i PerChannel(__m256i x) {
    const __m256i twice = _mm256_or_si256(x, _mm256_slli_epi32(x, 16));
    return High ? _mm256_unpackhi_epi32(twice, twice) : _mm256_unpacklo_epi32(twice, twice);
}

// Recolour() of the low (High false) or high half of the channels of packed pixels `m` with
// packed colours, on 16-bit lanes: (painted * keep + colour * scale + lift) >> 8. Each product
// and the lift fit 16 bits, and a sum past them saturates to a result of 255, as the clamp
// gives.
template <bool High>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i RecolourHalf(__m256i m, __m256i colour,
                                                                        __m256i keep, __m256i scale,
                                                                        __m256i lift) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i painted = High ? _mm256_unpackhi_epi8(m, zero) : _mm256_unpacklo_epi8(m, zero);
    const __m256i shade =
        High ? _mm256_unpackhi_epi8(colour, zero) : _mm256_unpacklo_epi8(colour, zero);
    const __m256i sum =
        _mm256_adds_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(painted, PerChannel<High>(keep)),
                                            _mm256_mullo_epi16(shade, PerChannel<High>(scale))),
                          PerChannel<High>(lift));
    return _mm256_srli_epi16(sum, 8);
}

// Recolour() of packed pixels `m` with packed colours; alpha comes out 0.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i RecolourTexels(__m256i m, __m256i colour,
                                                                          __m256i keep,
                                                                          __m256i scale,
                                                                          __m256i lift) {
    const __m256i packed = _mm256_packus_epi16(RecolourHalf<false>(m, colour, keep, scale, lift),
                                               RecolourHalf<true>(m, colour, keep, scale, lift));
    return _mm256_and_si256(packed, _mm256_set1_epi32(0x00FFFFFF));
}

// Packs channel lanes (each 0..255) into pixels with alpha 0.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i PackChannels(__m256i r, __m256i g,
                                                                        __m256i b) {
    return _mm256_or_si256(_mm256_or_si256(r, _mm256_slli_epi32(g, 8)), _mm256_slli_epi32(b, 16));
}

// Channel `c` (0..2) of packed pixels, as 32-bit lanes.
template <int C>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i ChannelLanes(__m256i px) {
    return _mm256_and_si256(_mm256_srli_epi32(px, 8 * C), _mm256_set1_epi32(0xFF));
}

// Eight texels of the masked colour-variation kernel (Colour1: colour 1 is set): mask texels
// `m`, key texels `k` (zero where there is none), as MaskedKernel::Texel computes them.
template <bool Colour1>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i VariationTexels(const VariationLanes& v,
                                                                           __m256i m, __m256i k) {
    // Luminance level: 77 r + 29 b from the even bytes, 150 g from the odd ones.
    const __m256i even = _mm256_and_si256(m, _mm256_set1_epi32(0x00FF00FF));
    const __m256i odd = _mm256_and_si256(_mm256_srli_epi32(m, 8), _mm256_set1_epi32(0xFF));
    const __m256i level = _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(even, _mm256_set1_epi32(77 | 29 << 16)),
                                          _mm256_madd_epi16(odd, _mm256_set1_epi32(150))),
                         _mm256_set1_epi32(128)),
        8);
    const __m256i tone =
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(v.tone.data()), level, 4);
    const __m256i lifted = _mm256_cmpgt_epi32(tone, _mm256_set1_epi32(0x01FFFFFF));
    const __m256i field = _mm256_and_si256(tone, _mm256_set1_epi32(0xFFFF));
    const __m256i keep = _mm256_andnot_si256(lifted, field);
    const __m256i lift = _mm256_add_epi32(_mm256_and_si256(lifted, field), _mm256_set1_epi32(128));
    const __m256i scale = _mm256_and_si256(_mm256_srli_epi32(tone, 16), _mm256_set1_epi32(0x1FF));
    // Region colour of the key: its bits pick one of eight entries.
    const __m256i half = _mm256_and_si256(_mm256_srli_epi32(k, 7), _mm256_set1_epi32(0x010101));
    // 4 r + 2 g + b lands in bits 16..18; the permute reads only the low 3 bits of its index.
    const __m256i bits =
        _mm256_srli_epi32(_mm256_mullo_epi32(half, _mm256_set1_epi32(0x040201)), 16);
    const __m256i regionColour = _mm256_permutevar8x32_epi32(
        _mm256_load_si256(reinterpret_cast<const __m256i*>(v.colourOfBits.data())), bits);
    const __m256i keyAlpha = _mm256_srli_epi32(k, 24);
    __m256i colour = regionColour;
    if constexpr (Colour1) {
        // Colour 1 mixed towards the region colour by the key's alpha; keys are mostly opaque
        // or clear, where the mix is one or the other.
        const __m256i c1 = _mm256_set1_epi32(static_cast<int>(v.colour1));
        const __m256i clear = _mm256_cmpeq_epi32(keyAlpha, _mm256_setzero_si256());
        const __m256i opaque = _mm256_cmpeq_epi32(keyAlpha, _mm256_set1_epi32(0xFF));
        if (_mm256_movemask_epi8(_mm256_or_si256(clear, opaque)) == -1) {
            colour = _mm256_blendv_epi8(regionColour, c1, clear);
        } else {
            const __m256i keyA257 = _mm256_mullo_epi32(keyAlpha, _mm256_set1_epi32(257));
            colour =
                PackChannels(MixLanes(ChannelLanes<0>(c1), ChannelLanes<0>(regionColour), keyA257),
                             MixLanes(ChannelLanes<1>(c1), ChannelLanes<1>(regionColour), keyA257),
                             MixLanes(ChannelLanes<2>(c1), ChannelLanes<2>(regionColour), keyA257));
        }
    }
    __m256i texel = RecolourTexels(m, colour, keep, scale, lift);
    if constexpr (!Colour1) {
        // The painted picture shows through where the key names no set region, and through
        // the key's alpha where it does.
        const __m256i set = _mm256_permutevar8x32_epi32(
            _mm256_load_si256(reinterpret_cast<const __m256i*>(v.setOfBits.data())), bits);
        const __m256i a257 =
            _mm256_and_si256(_mm256_mullo_epi32(keyAlpha, _mm256_set1_epi32(257)), set);
        texel = PackChannels(MixLanes(ChannelLanes<0>(m), ChannelLanes<0>(texel), a257),
                             MixLanes(ChannelLanes<1>(m), ChannelLanes<1>(texel), a257),
                             MixLanes(ChannelLanes<2>(m), ChannelLanes<2>(texel), a257));
    }
    // The mask's alpha; transparent mask texels give transparent black.
    const __m256i alpha = _mm256_andnot_si256(_mm256_set1_epi32(0x00FFFFFF), m);
    return _mm256_andnot_si256(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256()),
                               _mm256_or_si256(texel, alpha));
}

// Eight texels from `row` (texel i at row + 4 i for i in [begin, end)) starting at column i;
// zero outside the range.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i LoadTexels(const uint8_t* row, int begin,
                                                                      int end, int i) {
    if (i >= begin && i + 8 <= end)
        return _mm256_loadu_si256(
            reinterpret_cast<const __m256i*>(row + static_cast<ptrdiff_t>(i) * 4));
    if (!row || i + 8 <= begin || i >= end) return _mm256_setzero_si256();
    alignas(32) uint32_t lanes[8] = {};
    for (int l = std::max(0, begin - i); l < 8 && i + l < end; ++l)
        std::memcpy(&lanes[l], row + static_cast<ptrdiff_t>(i + l) * 4, 4);
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
}

// One row of the masked colour-variation kernel on linear masks, eight texels at a time.
template <bool Colour1>
[[gnu::target("avx2")]] void VariationRowAvx2(const VariationLanes& v, const uint8_t* m1, int b1,
                                              int e1, const uint8_t* k, int b2, int e2, int w,
                                              uint8_t* out) {
    int i = 0;
    for (; i + 8 <= w; i += 8) {
        const __m256i m = LoadTexels(m1, b1, e1, i);
        const __m256i texels =
            _mm256_testz_si256(m, m) ? m : VariationTexels<Colour1>(v, m, LoadTexels(k, b2, e2, i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + static_cast<ptrdiff_t>(i) * 4),
                            texels);
    }
    if (i < w) {
        alignas(32) uint32_t lanes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes),
                           VariationTexels<Colour1>(v, LoadTexels(m1, b1, std::min(e1, w), i),
                                                    LoadTexels(k, b2, std::min(e2, w), i)));
        std::memcpy(out + static_cast<ptrdiff_t>(i) * 4, lanes, static_cast<size_t>(w - i) * 4);
    }
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

// One bake's rows, handed out in bands to whichever thread asks first.
struct RowJob {
    const std::function<void(int, int)>* rows = nullptr;
    int height = 0;
    int band = 0;
    // The first row not handed out yet, and the rows finished.
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
    std::mutex mutex;
    std::condition_variable allFinished;

    // Runs bands until none is left; true when it ran the last one to finish.
    void Work() {
        for (;;) {
            const int j0 = next.fetch_add(band);
            if (j0 >= height) return;
            const int j1 = std::min(height, j0 + band);
            (*rows)(j0, j1);
            if (finished.fetch_add(j1 - j0) + (j1 - j0) == height) {
                std::lock_guard lock(mutex);
                allFinished.notify_all();
            }
        }
    }
};

// Helper threads that wait for bakes and take bands of their rows. The thread that bakes works
// through the bands itself and waits only for bands a helper has begun, never for a helper to
// wake: on a busy machine, where helpers get no processor in time, a bake costs what it costs on
// one thread, and helpers that come late find nothing left. Helpers start with the first bake
// that asks for them and end with the process.
class RowHelpers {
  public:
    static RowHelpers& Instance() {
        static RowHelpers helpers;
        return helpers;
    }
    ~RowHelpers() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
    }

    // Offers `job` to up to `count` helpers.
    void Offer(const std::shared_ptr<RowJob>& job, int count) {
        {
            std::lock_guard lock(mutex);
            while (static_cast<int>(threads.size()) < count) {
                try {
                    threads.emplace_back([this] { Run(); });
                } catch (const std::system_error&) {
                    // No more threads to be had: the bake goes on with those there are.
                    break;
                }
            }
            offered = job;
            wanted = count;
            ++generation;
        }
        if (count >= static_cast<int>(threads.size()))
            wake.notify_all();
        else
            for (int i = 0; i < count; ++i) wake.notify_one();
    }

  private:
    void Run() {
        uint64_t seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || (generation != seen && wanted > 0); });
            if (stopping) return;
            seen = generation;
            --wanted;
            std::shared_ptr<RowJob> job = offered;
            lock.unlock();
            job->Work();
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::thread> threads;
    std::shared_ptr<RowJob> offered;
    int wanted = 0;
    uint64_t generation = 0;
    bool stopping = false;
};

// Runs `rows(j0, j1)` over the rows 0..h of a picture, split between threads when the picture
// is large enough for that to pay.
template <typename Rows>
void ForRows(int h, int w, const Rows& rows) {
    const int threads = MaterialBaker::ThreadsFor(w, h);
    if (threads <= 1) {
        rows(0, h);
        return;
    }
    const std::function<void(int, int)> call = [&rows](int j0, int j1) { rows(j0, j1); };
    auto job = std::make_shared<RowJob>();
    job->rows = &call;
    job->height = h;
    // Four bands a thread, so that a thread that starts late still takes its share.
    job->band = std::max(1, h / (threads * 4));
    RowHelpers::Instance().Offer(job, threads - 1);
    job->Work();
    std::unique_lock lock(job->mutex);
    job->allFinished.wait(lock, [&] { return job->finished.load() == h; });
}

// The packed rectangle (x, y, w, h) of the sprite on its page and where its pixels lie.
struct Source {
    Texture::Region region;
    int x, y, w, h;
    const uint8_t* Row(int j) const {
        return region.origin + static_cast<size_t>(j) * region.stride * 4;
    }
};

// The sprite's packed rectangle, cut to its page.
Source SourceOf(const Sprite& sprite, const Texture& page) {
    const engine::Rect r = sprite.PageRect();
    Source src{{},
               static_cast<int>(r.x),
               static_cast<int>(r.y),
               static_cast<int>(r.width),
               static_cast<int>(r.height)};
    src.x = std::clamp(src.x, 0, page.Width());
    src.y = std::clamp(src.y, 0, page.Height());
    src.w = std::clamp(src.w, 0, page.Width() - src.x);
    src.h = std::clamp(src.h, 0, page.Height() - src.y);
    return src;
}

// Calls f.operator()<flags...>() with the run-time flags turned into template arguments.
template <bool... Done, typename F>
void WithFlags(const F& f) {
    f.template operator()<Done...>();
}
template <bool... Done, typename F, typename... Rest>
void WithFlags(const F& f, bool flag, Rest... rest) {
    if (flag)
        WithFlags<Done..., true>(f, rest...);
    else
        WithFlags<Done..., false>(f, rest...);
}

// The colour-variation kernel with masks over a range of rows.
struct MaskedKernel {
    const Source& src;
    uint8_t* out;
    const Mask& mask1;
    const Mask* mask2;
    std::array<std::array<int, 3>, 7> regions;
    std::array<bool, 7> regionSet;
    int r1, g1, b1;

    // The recoloured texel of mask texel `m1` under key texel `k` (null: none).
    template <bool Colour1, bool Key>
    [[gnu::always_inline]] inline void Texel(const ToneTable& tones, const uint8_t* m1,
                                             const uint8_t* k, uint8_t* recoloured) const {
        int r = r1, g = g1, b = b1;
        int keyAlpha = Colour1 ? 255 : 0;
        if (Key && k && k[3] > 0) {
            const int region = KeyRegion(k);
            if (region && regionSet[region]) {
                const auto& c = regions[region];
                if (!Colour1 || k[3] == 255) {
                    // Without a region 1 colour the painted picture shows through the key's
                    // alpha.
                    r = c[0], g = c[1], b = c[2];
                    keyAlpha = Colour1 ? 255 : k[3];
                } else {
                    r = Mix(r, c[0], k[3]);
                    g = Mix(g, c[1], k[3]);
                    b = Mix(b, c[2], k[3]);
                }
            }
        }
        if (Colour1 || keyAlpha > 0) {
            Recolour(tones, m1, r, g, b, m1[3], recoloured);
            if (!Colour1 && keyAlpha < 255)
                for (int c = 0; c < 3; ++c)
                    recoloured[c] = static_cast<uint8_t>(Mix(m1[c], recoloured[c], keyAlpha));
        } else {
            std::memcpy(recoloured, m1, 4);
        }
    }

    template <bool Colour1, bool Key, bool Base, bool Linear>
    void Rows(int j0, int j1) const {
        const int w = src.w;
        const int* const col1 = mask1.column.data();
        const int* const col2 = Key ? mask2->column.data() : nullptr;
        const ToneTable& tones = Tones();
#ifdef MIMBREL_X86_KERNELS
        if (Linear && vectorKernels && HasAvx2()) {
            const VariationLanes lanes(tones, regions, regionSet, r1, g1, b1);
            for (int j = j0; j < j1; ++j) {
                const uint8_t* const m1Row = mask1.Row(j);
                const uint8_t* const m2Row = Key ? mask2->Row(j) : nullptr;
                const uint8_t* const m1Linear =
                    m1Row ? m1Row + static_cast<ptrdiff_t>(mask1.first) * 4 : nullptr;
                const uint8_t* const m2Linear =
                    m2Row ? m2Row + static_cast<ptrdiff_t>(mask2->first) * 4 : nullptr;
                uint8_t* const o = out + static_cast<size_t>(j) * w * 4;
                VariationRowAvx2<Colour1>(lanes, m1Linear, m1Row ? mask1.begin : 0,
                                          m1Row ? mask1.end : 0, m2Linear, m2Row ? mask2->begin : 0,
                                          m2Row ? mask2->end : 0, w, o);
                if constexpr (Base) {
                    const uint8_t* p = src.Row(j);
                    for (int i = 0; i < w; ++i) {
                        uint8_t recoloured[4];
                        std::memcpy(recoloured, o + i * 4, 4);
                        Over(p + i * 4, recoloured, o + i * 4);
                    }
                }
            }
            return;
        }
#endif
        // The result depends only on the mask and key texels, and painted pictures repeat
        // their texels a lot: a small direct-mapped memo of recent results saves most of the
        // arithmetic.
        // Sized to the work: filling a large memo for a small picture would cost more than it
        // saves.
        const auto chunkPixels = static_cast<uint64_t>(j1 - j0) * static_cast<uint64_t>(w);
        const int memoBits = std::clamp(static_cast<int>(std::bit_width(chunkPixels)) - 3, 8, 14);
        // Key and result side by side, so that a look-up touches one cache line.
        struct MemoEntry {
            uint64_t key;
            uint32_t value;
        };
        std::vector<MemoEntry> memoTable(size_t{1} << memoBits, MemoEntry{~uint64_t{0}, 0});
        MemoEntry* const memo = memoTable.data();
        // Neighbouring texels often repeat: the last result is checked before the memo.
        uint64_t lastKey = ~uint64_t{0};
        uint32_t lastValue = 0;
        for (int j = j0; j < j1; ++j) {
            const uint8_t* p = src.Row(j);
            uint8_t* o = out + static_cast<size_t>(j) * w * 4;
            const uint8_t* const m1Row = mask1.Row(j);
            const uint8_t* const m2Row = Key ? mask2->Row(j) : nullptr;
            // Linear masks: texel i lies at a fixed distance, no column table needed.
            const int b1 = m1Row ? mask1.begin : 0, e1 = m1Row ? mask1.end : 0;
            const int b2 = Key && m2Row ? mask2->begin : 0, e2 = Key && m2Row ? mask2->end : 0;
            const uint8_t* const m1Linear =
                m1Row ? m1Row + static_cast<ptrdiff_t>(mask1.first) * 4 : nullptr;
            const uint8_t* const m2Linear =
                Key && m2Row ? m2Row + static_cast<ptrdiff_t>(mask2->first) * 4 : nullptr;
            for (int i = 0; i < w; ++i, p += 4, o += 4) {
                alignas(4) uint8_t recoloured[4] = {0, 0, 0, 0};
                const uint8_t* m1;
                if constexpr (Linear) {
                    m1 = i >= b1 && i < e1 ? m1Linear + i * 4 : nullptr;
                } else {
                    const int mx = m1Row ? col1[i] : -1;
                    m1 = mx >= 0 ? m1Row + mx * 4 : nullptr;
                }
                if (m1 && m1[3] > 0) {
                    const uint8_t* k = nullptr;
                    if constexpr (Key && Linear)
                        k = i >= b2 && i < e2 ? m2Linear + i * 4 : nullptr;
                    else if constexpr (Key)
                        k = m2Row && col2[i] >= 0 ? m2Row + col2[i] * 4 : nullptr;
                    uint32_t a, bkey = 0;
                    std::memcpy(&a, m1, 4);
                    if (Key && k) std::memcpy(&bkey, k, 4);
                    const uint64_t key = a | (uint64_t{bkey} << 32);
                    if (key != lastKey) {
                        MemoEntry& entry = memo[(key * 0x9E3779B97F4A7C15ull) >> (64 - memoBits)];
                        if (entry.key != key) {
                            Texel<Colour1, Key>(tones, m1, k, recoloured);
                            std::memcpy(&entry.value, recoloured, 4);
                            entry.key = key;
                        }
                        lastKey = key;
                        lastValue = entry.value;
                    }
                    std::memcpy(recoloured, &lastValue, 4);
                }
                if (Base)
                    Over(p, recoloured, o);
                else
                    std::memcpy(o, recoloured, 4);
            }
        }
    }
};

void BakeColorVariation(const Sprite& sprite, const Material& m, RegionReader& reader,
                        const Source& src, uint8_t* out) {
    const bool hasColor1 = m.IsSet("_Color1");
    const Color c1 = m.GetColor("_Color1", {1, 1, 1, 1});
    std::array<std::array<int, 3>, 7> regions{};
    std::array<bool, 7> regionSet{};
    for (int k = 2; k <= 6; ++k) {
        const std::string name = "_Color" + std::to_string(k);
        regionSet[k] = m.IsSet(name);
        const Color c = m.GetColor(name, c1);
        regions[k] = {Channel(c.r), Channel(c.g), Channel(c.b)};
    }
    const float cx = sprite.PageRect().x - sprite.TrimOffset().x;
    const float cy = sprite.PageRect().y - sprite.TrimOffset().y;
    Mask mask1, mask2;
    const bool hasMask1 = mask1.Load(reader, m, "_Color1Tex", src.x, src.y, src.w, src.h, cx, cy);
    const bool hasMask2 = mask2.Load(reader, m, "_Color2Tex", src.x, src.y, src.w, src.h, cx, cy);
    if (!hasMask1) {
        // Hair: the picture itself takes a vertical gradient over the hair band of the figure
        // canvas, so front and back hair match wherever they overlap.
        const Color c2 = regionSet[2] ? m.GetColor("_Color2") : c1;
        const float height = sprite.SourceSize().y > 0 ? sprite.SourceSize().y : src.h;
        const float bandTop = MaterialBaker::HairBandTop * height;
        const float bandHeight =
            (MaterialBaker::HairBandBottom - MaterialBaker::HairBandTop) * height;
        const ToneTable& tones = Tones();
        ForRows(src.h, src.w, [&](int j0, int j1) {
            for (int j = j0; j < j1; ++j) {
                const float t = std::clamp(
                    (sprite.TrimOffset().y + j + 0.5f - bandTop) / bandHeight, 0.0f, 1.0f);
                const Color c = Color::Lerp(c1, c2, t);
                const int r = Channel(c.r), g = Channel(c.g), b = Channel(c.b);
                const uint8_t* p = src.Row(j);
                uint8_t* o = out + static_cast<size_t>(j) * src.w * 4;
                for (int i = 0; i < src.w; ++i, p += 4, o += 4) {
                    if (hasColor1)
                        Recolour(tones, p, r, g, b, p[3], o);
                    else
                        std::memcpy(o, p, 4);
                }
            }
        });
        return;
    }
    const bool base = m.GetFloat("_BaseColor", 0) == 1;
    const bool linear = mask1.linear && (!hasMask2 || mask2.linear);
    MaskedKernel kernel{src,          out,       mask1,         hasMask2 ? &mask2 : nullptr,
                        regions,      regionSet, Channel(c1.r), Channel(c1.g),
                        Channel(c1.b)};
    ForRows(src.h, src.w, [&](int j0, int j1) {
        // One loop per combination, so that the pixel loop carries no invariant branches.
        WithFlags([&]<bool C1, bool K, bool B, bool L>() { kernel.Rows<C1, K, B, L>(j0, j1); },
                  hasColor1, hasMask2, base, linear);
    });
}

void BakeAddColor(const Material& m, const Source& src, uint8_t* out) {
    const Color add = m.GetColor("_AddColor", {0, 0, 0, 0});
    const int ar = static_cast<int>(std::lround(std::clamp(add.r * add.a, 0.0f, 1.0f) * 255));
    const int ag = static_cast<int>(std::lround(std::clamp(add.g * add.a, 0.0f, 1.0f) * 255));
    const int ab = static_cast<int>(std::lround(std::clamp(add.b * add.a, 0.0f, 1.0f) * 255));
    ForRows(src.h, src.w, [&](int j0, int j1) {
        for (int j = j0; j < j1; ++j) {
            const uint8_t* p = src.Row(j);
            uint8_t* o = out + static_cast<size_t>(j) * src.w * 4;
            for (int i = 0; i < src.w; ++i, p += 4, o += 4) {
                o[0] = static_cast<uint8_t>(std::min(255, p[0] + ar));
                o[1] = static_cast<uint8_t>(std::min(255, p[1] + ag));
                o[2] = static_cast<uint8_t>(std::min(255, p[2] + ab));
                o[3] = p[3];
            }
        }
    });
}

// Multiply draws need premultiplied colour: with the multiply blend mode SDL computes
// dst = src * dst + dst * (1 - srcA), which brightens soft edges of straight-alpha pictures.
void BakeMultiply(const Source& src, uint8_t* out) {
    ForRows(src.h, src.w, [&](int j0, int j1) {
        for (int j = j0; j < j1; ++j) {
            const uint8_t* p = src.Row(j);
            uint8_t* o = out + static_cast<size_t>(j) * src.w * 4;
            for (int i = 0; i < src.w; ++i, p += 4, o += 4) {
                for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>((p[c] * p[3] + 127) / 255);
                o[3] = p[3];
            }
        }
    });
}

void BakeGradationHairIcon(const Sprite& sprite, const Material& m, const Source& src,
                           uint8_t* out) {
    static const Color top{0xF2 / 255.0f, 0x9B / 255.0f, 0xB5 / 255.0f, 1};
    static const Color bottom{0x8F / 255.0f, 0xA8 / 255.0f, 0xE8 / 255.0f, 1};
    const Vec4 range = m.GetVector("_TexAtlasMinMaxV", {0, 1, 0, 0});
    const float pageH = sprite.PageSize().y > 0 ? sprite.PageSize().y : 1;
    const float span = range.y - range.x;
    const ToneTable& tones = Tones();
    ForRows(src.h, src.w, [&](int j0, int j1) {
        for (int j = j0; j < j1; ++j) {
            const float v = (src.y + j + 0.5f) / pageH;
            const float t = span > 0 ? std::clamp((v - range.x) / span, 0.0f, 1.0f) : 0;
            const Color c = Color::Lerp(top, bottom, t);
            const int r = Channel(c.r), g = Channel(c.g), b = Channel(c.b);
            const uint8_t* p = src.Row(j);
            uint8_t* o = out + static_cast<size_t>(j) * src.w * 4;
            for (int i = 0; i < src.w; ++i, p += 4, o += 4) {
                Recolour(tones, p, r, g, b, p[3], o);
            }
        }
    });
}

}  // namespace

bool MaterialBaker::Bakes(const Material& material) {
    const std::string& s = material.ShaderName();
    return s == Material::ColorVariation || s == Material::AddColor ||
           s == Material::GradationHairIcon || s == Material::MultiplyDeco;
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

bool MaterialBaker::IsCached(uint64_t key) {
    auto& cache = Cache();
    auto it = cache.find(key);
    return it != cache.end() && !it->second.expired();
}

void MaterialBaker::CollectNeeds(const Sprite& sprite, const Material& material,
                                 std::vector<Texture::Need>& needs) {
    const Texture* page = sprite.GetTexture().get();
    if (!page || !Bakes(material)) return;
    const Source src = SourceOf(sprite, *page);
    if (src.w == 0 || src.h == 0) return;
    needs.push_back({page, src.x, src.y, src.w, src.h});
    if (material.ShaderName() != Material::ColorVariation) return;
    const float cx = sprite.PageRect().x - sprite.TrimOffset().x;
    const float cy = sprite.PageRect().y - sprite.TrimOffset().y;
    for (const char* name : {"_Color1Tex", "_Color2Tex"}) {
        MaskMapping map;
        if (map.Map(material, name, src.x, src.y, src.w, src.h, cx, cy) && map.ReadsAny())
            needs.push_back(
                {map.page, map.minX, map.minY, map.maxX - map.minX + 1, map.maxY - map.minY + 1});
    }
}

std::shared_ptr<Texture> MaterialBaker::Bake(const Sprite& sprite, const Material& material) {
    const Texture* page = sprite.GetTexture().get();
    if (!page || !Bakes(material)) return nullptr;
    Source src = SourceOf(sprite, *page);
    if (src.w == 0 || src.h == 0) return nullptr;
    // Only the sprite's rectangle is read: a page that is not in memory is not decoded whole.
    RegionReader reader;
    src.region = reader.Read(*page, src.x, src.y, src.w, src.h);
    std::vector<uint8_t> pixels(static_cast<size_t>(src.w) * src.h * 4);
    const std::string& shader = material.ShaderName();
    if (shader == Material::ColorVariation)
        BakeColorVariation(sprite, material, reader, src, pixels.data());
    else if (shader == Material::AddColor)
        BakeAddColor(material, src, pixels.data());
    else if (shader == Material::MultiplyDeco)
        BakeMultiply(src, pixels.data());
    else
        BakeGradationHairIcon(sprite, material, src, pixels.data());
    ++bakeCount;
    return std::make_shared<Texture>(sprite.Name() + "#" + shader, src.w, src.h, std::move(pixels));
}

void MaterialBaker::SetVectorKernels(bool enabled) {
    vectorKernels = enabled;
}

void MaterialBaker::SetThreadLimit(int limit) {
    threadLimit = std::max(0, limit);
}

int MaterialBaker::ThreadsFor(int width, int height) {
    const long long pixels = static_cast<long long>(height) * width;
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    const int limit = threadLimit > 0 ? threadLimit.load() : std::clamp(hardware, 1, 8);
    return static_cast<int>(std::clamp<long long>(pixels / 65536, 1, limit));
}

uint64_t MaterialBaker::BakeCount() {
    return bakeCount.load();
}
void MaterialBaker::ResetBakeCount() {
    bakeCount = 0;
}

}  // namespace engine
