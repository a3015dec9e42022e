/*
 * Draws a text label as a picture that is rendered again only when something it depends on
 * changes. Setters mark the label dirty; Draw compares the font generation, canvas scale and
 * rectangle size as well and calls Refresh when needed. Refresh lays out the text in pixels,
 * hashes the inputs into a key and either takes a picture from a cache shared by the labels or
 * renders one. Text without colour tags is rendered white and tinted while drawing. A line being
 * typed out is rendered once as a whole, outside the cache, and DrawTyped shows the part reached
 * so far.
 */
#include "engine/render/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Utf8Text.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Canvas.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// A static inside a function is built on first use, so a provider can be set even while other
// globals are still being constructed.
std::function<std::string(bool)>& Provider() {
    static std::function<std::string(bool)> provider;
    return provider;
}

std::function<std::vector<std::string>(bool)>& FallbackProvider() {
    static std::function<std::vector<std::string>(bool)> provider;
    return provider;
}

// Rendered pictures by a hash of everything that went into them, shared while in use.
std::map<uint64_t, std::weak_ptr<Texture>>& RenderedCache() {
    // Weak pointers leave ownership with the labels: a picture dies with its last user, and its
    // expired entry stays until Refresh sweeps or replaces it.
    static std::map<uint64_t, std::weak_ptr<Texture>> cache;
    return cache;
}

// The FNV-1a step: each byte is xored in and then multiplied, so the order of the mixed values
// matters.
void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

// Hashes the object's raw bytes, so it suits only plain types without padding or pointers.
template <typename T>
void MixValue(uint64_t& h, const T& v) {
    Mix(h, &v, sizeof v);
}

void MixString(uint64_t& h, const std::string& s) {
    Mix(h, s.data(), s.size());
    // The length keeps neighbouring strings apart: "ab" then "c" would otherwise hash like "a"
    // then "bc".
    MixValue(h, s.size());
}

// Horizontal and vertical place in the rectangle: 0 left/top .. 1 right/bottom.
void AlignFactors(Text::Alignment a, float& x, float& y) {
    // Relies on the enum running row by row, three to a row, from 0. Index 7 gives x = 1 * 0.5 and
    // y = 2 * 0.5, the bottom centre.
    const int i = static_cast<int>(a);
    x = (i % 3) * 0.5f;
    y = (i / 3) * 0.5f;
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;

void Text::SetText(const std::string& t) {
    // Leaving typed mode must force a render by itself: once typing is complete the new text often
    // equals `text`, and Change would then see no difference.
    if (!typedWhole.empty()) {
        typedWhole.clear();
        typedExtents.clear();
        dirty = true;
    }
    Change(text, t);
}

void Text::SetTypedText(const std::string& shown, const std::string& whole) {
    const std::string shownPlain = richText ? RichText::Strip(shown) : shown;
    const std::string wholePlain = richText ? RichText::Strip(whole) : whole;
    // The plain forms are compared because `shown` closes its tags early: "<b>He</b>" is no prefix
    // of "<b>Hello</b>", but "He" is one of "Hello".
    if (shown.empty() || wholePlain.compare(0, shownPlain.size(), shownPlain) != 0) {
        SetText(shown);
        return;
    }
    if (whole != typedWhole) {
        typedWhole = whole;
        typedExtents.clear();
        dirty = true;
    }
    // Assigned directly, since Change would mark the label dirty and render at every typing step.
    text = shown;
    typedShown = 0;
    // Counts UTF-8 characters by their lead byte: bytes of length 1, 2 and 3 in "aé…" make
    // typedShown 3. An invalid lead byte advances by one, so the loop always ends.
    for (size_t i = 0; i < shownPlain.size(); ++typedShown) {
        const unsigned char c = static_cast<unsigned char>(shownPlain[i]);
        i += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    }
}

size_t Text::CachedPictureCount() {
    return RenderedCache().size();
}
void Text::SetFontSize(int s) {
    Change(fontSize, s);
}
void Text::SetAlignment(Alignment a) {
    Change(alignment, a);
}
void Text::SetEllipsis(bool e) {
    Change(ellipsis, e);
}

void Text::SetWrap(bool w) {
    Change(wrap, w);
}
void Text::SetVerticalOverflow(VerticalOverflow o) {
    Change(verticalOverflow, o);
}
void Text::SetLineSpacing(float s) {
    Change(lineSpacing, s);
}
void Text::SetBold(bool b) {
    Change(bold, b);
}
void Text::SetRichText(bool r) {
    Change(richText, r);
}
void Text::SetColor(const Color& c) {
    if (c != color) {
        color = c;
        // Only pictures that carry their own colours depend on the tint.
        if (renderedColoured) dirty = true;
    }
}

std::string Text::PlainText() const {
    return richText ? RichText::Strip(text) : text;
}

void Text::SetFontPathProvider(std::function<std::string(bool bold)> provider) {
    Provider() = std::move(provider);
    InvalidateAllFonts();
}

std::string Text::FontPath(bool bold) {
    if (Provider()) {
        // An empty path from the provider falls through to DejaVu Sans, unlike FallbackFontPaths,
        // which takes its provider's answer as it is, even an empty list.
        std::string path = Provider()(bold);
        if (!path.empty()) return path;
    }
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

void Text::SetFallbackFontsProvider(std::function<std::vector<std::string>(bool bold)> provider) {
    FallbackProvider() = std::move(provider);
    InvalidateAllFonts();
}

std::vector<std::string> Text::FallbackFontPaths(bool bold) {
    if (FallbackProvider()) return FallbackProvider()(bold);
    return {bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                 : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

void Text::InvalidateAllFonts() {
    FontCache::Clear();
    // Labels still hold their own pictures; each finds out in Draw, by comparing font generations.
    RenderedCache().clear();
}

bool Text::ParseAlignment(const std::string& name, Alignment& out) {
    static const std::map<std::string, Alignment> names = {
        {"upper-left", Alignment::UpperLeft},       {"upper-center", Alignment::UpperCenter},
        {"upper-right", Alignment::UpperRight},     {"middle-left", Alignment::MiddleLeft},
        {"middle-center", Alignment::MiddleCenter}, {"middle-right", Alignment::MiddleRight},
        {"lower-left", Alignment::LowerLeft},       {"lower-center", Alignment::LowerCenter},
        {"lower-right", Alignment::LowerRight}};
    auto it = names.find(name);
    // `out` is untouched for an unknown name, which lets Configure pass the member itself and keep
    // the current alignment.
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

float Text::CanvasScale() const {
    float scale = 1;
    // The walk goes up to the root and each canvas overwrites the last, so the outermost one
    // decides.
    for (const Node* n = GetNode(); n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>()) scale = c->ScaleFactor();
    // Never zero or negative, because callers divide by it.
    return scale > 0 ? scale : 1;
}

TextLayout::Style Text::BaseStyle(float pixelScale) const {
    TextLayout::Style st;
    st.fontPath = FontPath(false);
    st.boldFontPath = FontPath(true);
    st.fallbackFontPaths = FallbackFontPaths(false);
    st.boldFallbackFontPaths = FallbackFontPaths(true);
    // Font sizes are whole pixels: size 15 at scale 1.5 is 22.5 and rounds to 23. sizeUnit then is
    // 23 / 15, the ratio really used, not 1.5.
    st.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
    st.sizeUnit = st.pixelSize / static_cast<float>(std::max(1, fontSize));
    st.bold = bold;
    st.lineSpacing = lineSpacing;
    return st;
}

float Text::PreferredWidth() {
    const float scale = CanvasScale();
    TextLayout::Style st = BaseStyle(scale);
    return TextLayout::Measure(RichText::Parse(text, richText), st).width / scale;
}

float Text::PreferredHeight() {
    const float scale = CanvasScale();
    TextLayout::Style st = BaseStyle(scale);
    // A label without a node has no rectangle to wrap at and is measured unwrapped.
    st.wrapWidth = wrap && GetNode() ? Rect().Size().x * scale : 0;
    return TextLayout::Measure(RichText::Parse(text, richText), st).height / scale;
}

std::vector<std::string> Text::ShownLines() {
    const float scale = CanvasScale();
    const Vec2 size = GetNode() ? Rect().Size() : Vec2{};
    TextLayout::Style st = BaseStyle(scale);
    // Zero stands for no wrapping, so a rectangle of no width is raised to one pixel to keep
    // wrapping on.
    st.wrapWidth = wrap ? std::max(1.0f, size.x * scale) : 0;
    st.maxHeight = verticalOverflow == VerticalOverflow::Truncate ? size.y * scale : 0;
    return TextLayout::LineTexts(RichText::Parse(text, richText), st);
}

std::vector<RichText::Run> Text::Shortened(const TextLayout::Style& style, float width) const {
    static const std::string Mark = "\u2026";
    // Cutting the plain text avoids splitting a tag or leaving one open. The result is parsed with
    // tags off, so a literal "<" stays a character.
    const std::vector<std::string> characters = Utf8Text::Characters(PlainText());
    auto fits = [&](size_t kept) {
        std::string shown;
        for (size_t i = 0; i < kept; ++i) shown += characters[i];
        return TextLayout::Measure(RichText::Parse(shown + Mark, false), style).width <= width;
    };
    // The most characters that fit, found by halving.
    size_t low = 0, high = characters.size();
    while (low < high) {
        // Rounds up so that low = mid always advances; with low 3 and high 4, rounding down would
        // repeat 3 for ever. For 10 characters of which 6 fit, mid goes 5, 8, 6, 7 and low ends at
        // 6. If none fit, only the mark remains.
        const size_t mid = (low + high + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    std::string shown;
    for (size_t i = 0; i < low; ++i) shown += characters[i];
    // Spaces before the mark would leave a gap before it.
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return RichText::Parse(shown + Mark, false);
}

void Text::Refresh(float pixelScale) {
    const Vec2 size = Rect().Size();
    // Recorded before any return, or Draw would see a difference and call Refresh on every frame.
    refreshedRectSize = size;
    refreshedScale = pixelScale;
    const std::string& source = typedWhole.empty() ? text : typedWhole;
    std::vector<RichText::Run> runs = RichText::Parse(source, richText);
    bool coloured = false;
    for (auto& r : runs) coloured = coloured || r.color.has_value();
    float ax, ay;
    AlignFactors(alignment, ax, ay);
    TextLayout::Style st = BaseStyle(pixelScale);
    st.wrapWidth = wrap ? std::max(1.0f, size.x * pixelScale) : 0;
    st.alignX = ax;
    st.maxHeight = verticalOverflow == VerticalOverflow::Truncate ? size.y * pixelScale : 0;
    // With colour tags the label's colour is baked in for untagged runs, but opaque, because Draw
    // applies the alpha. Otherwise the picture is white, and labels that differ only in tint can
    // share it.
    st.color = coloured ? Color{color.r, color.g, color.b, 1} : Color{1, 1, 1, 1};
    const float fitWidth = ellipsis && !wrap ? std::max(1.0f, size.x * pixelScale) : 0;
    if (fitWidth > 0 && TextLayout::Measure(runs, st).width > fitWidth) {
        // The shortened runs carry no tags, so the picture goes back to white and tinted.
        runs = Shortened(st, fitWidth);
        coloured = false;
        st.color = Color{1, 1, 1, 1};
    }

    // Whatever affects the picture must go into this key; a setting left out would let labels
    // share a picture that is wrong for one of them.
    uint64_t key = 1469598103934665603ull;
    MixString(key, source);
    // Keeps typed and ordinary pictures of the same text apart, so a label that switches to typing
    // renders again and fills typedExtents.
    MixValue(key, typedWhole.empty());
    MixString(key, st.fontPath);
    MixString(key, st.boldFontPath);
    for (const std::string& path : st.fallbackFontPaths) MixString(key, path);
    for (const std::string& path : st.boldFallbackFontPaths) MixString(key, path);
    MixValue(key, richText);
    MixValue(key, st.pixelSize);
    MixValue(key, st.bold);
    MixValue(key, st.wrapWidth);
    MixValue(key, st.lineSpacing);
    MixValue(key, st.alignX);
    MixValue(key, st.maxHeight);
    MixValue(key, fitWidth);
    MixValue(key, st.color);
    const uint64_t generation = FontCache::Generation();
    MixValue(key, generation);
    renderedFontGeneration = generation;
    dirty = false;
    // Dirty does not always mean different: resizing an unwrapped label without ellipsis or
    // truncation leaves the key alone, and its picture stays.
    if (rendered && key == renderedKey) return;
    renderedKey = key;
    renderedColoured = coloured;
    auto& cache = RenderedCache();
    // A typed line keeps where its characters lie, so its picture is its own.
    const bool typed = !typedWhole.empty();
    if (auto it = cache.find(key); !typed && it != cache.end()) {
        if (auto shared = it->second.lock()) {
            rendered = shared;
            renderedSize = {rendered->Width() / pixelScale, rendered->Height() / pixelScale};
            return;
        }
    }
    rendered = TextLayout::Render(runs, st, typed ? &typedExtents : nullptr);
    // A failed render is not retried every frame: dirty is already off, and Draw skips the null
    // picture until something changes.
    if (!rendered) {
        renderedSize = {};
        return;
    }
    renderedSize = {rendered->Width() / pixelScale, rendered->Height() / pixelScale};
    if (typed) return;
    // Pictures no text uses any more leave the cache once it has doubled since the last sweep,
    // so that a stream of changing texts does not grow it.
    static size_t sweepAt = 64;
    if (cache.size() >= sweepAt) {
        std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
        // If 50 entries survive, the next sweep waits for 100; if 10 survive, it waits for the
        // minimum of 64.
        sweepAt = std::max<size_t>(64, cache.size() * 2);
    }
    cache[key] = rendered;
}

void Text::Draw(RenderContext& context) {
    if (text.empty()) return;
    const float scale = CanvasScale();
    // Scale and rectangle size change without any setter of this class being called, so they are
    // compared at each draw.
    if (dirty || renderedFontGeneration != FontCache::Generation() || scale != refreshedScale ||
        Rect().Size() != refreshedRectSize)
        Refresh(scale);
    if (!rendered) return;
    const engine::Rect r = Rect().LocalRect();
    float ax, ay;
    AlignFactors(alignment, ax, ay);
    const float x0 = r.x + (r.width - renderedSize.x) * ax;
    // Layout y grows upwards while the vertical factor counts from the top: factor 0 puts the
    // picture's top at the rectangle's top, and 1 puts its bottom at the rectangle's bottom.
    const float top = r.y + r.height - (r.height - renderedSize.y) * ay;
    const Affine2D& m = Rect().WorldMatrix();
    const Vec2 corners[4] = {m.Apply({x0, top - renderedSize.y}), m.Apply({x0, top}),
                             m.Apply({x0 + renderedSize.x, top}),
                             m.Apply({x0 + renderedSize.x, top - renderedSize.y})};
    Color tint = DrawColor();
    // The colours are already in the picture, so only the alpha of the tint still applies.
    if (renderedColoured) tint = {1, 1, 1, tint.a};
    if (!typedWhole.empty()) {
        DrawTyped(context, {x0, top}, tint);
        return;
    }
    context.DrawQuad(rendered.get(), SDL_BLENDMODE_BLEND, corners, 0, 1, 0, 1, tint);
}

void Text::DrawTyped(RenderContext& context, const Vec2& origin, const Color& tint) {
    const float pixelsW = static_cast<float>(rendered->Width());
    const float pixelsH = static_cast<float>(rendered->Height());
    const float toUnitsX = renderedSize.x / pixelsW;
    const float toUnitsY = renderedSize.y / pixelsH;
    const Affine2D& m = Rect().WorldMatrix();
    for (const TextLayout::LineExtent& line : typedExtents) {
        if (line.ends.empty()) continue;
        // Lines come in reading order, so the first one starting beyond the shown characters ends
        // the loop. Lines without characters are passed over above, having no index to compare.
        if (line.ends.front().first >= typedShown) break;
        float right = line.left;
        // Ends are measured from the line's left: with left 10, ends 8, 15 and 24 for characters 0
        // to 2, and two shown, `right` is 25.
        for (const auto& [index, end] : line.ends) {
            if (index >= typedShown) break;
            right = line.left + end;
        }
        // The line's shown part: from the picture's left edge (its start may be indented by
        // the alignment) to the end of its last shown character.
        const float u1 = std::min(1.0f, std::ceil(right) / pixelsW);
        const float v0 = line.top / pixelsH, v1 = std::min(1.0f, line.bottom / pixelsH);
        const float x1 = origin.x + u1 * pixelsW * toUnitsX;
        // Picture rows count down from the top, layout units count up, hence the subtraction.
        const float yTop = origin.y - line.top * toUnitsY;
        const float yBottom = origin.y - std::min(pixelsH, line.bottom) * toUnitsY;
        const Vec2 corners[4] = {m.Apply({origin.x, yBottom}), m.Apply({origin.x, yTop}),
                                 m.Apply({x1, yTop}), m.Apply({x1, yBottom})};
        context.DrawQuad(rendered.get(), SDL_BLENDMODE_BLEND, corners, 0, u1, v0, v1, tint);
    }
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(Text, "Graphic",
                      {{"text", Text},
                       {"key", Text},
                       {"fontSize", Integer},
                       {"align", Text},
                       {"wrap", Bool},
                       {"ellipsis", Bool},
                       {"bold", Bool},
                       {"lineSpacing", Number},
                       {"richText", Bool},
                       {"overflow", Text}})

void Text::Configure(const nlohmann::json& fields, LayoutBinder& binder) {
    Graphic::Configure(fields, binder);
    // The current value serves as the default for each field, so a layout that names only some
    // fields leaves the others as they were.
    SetText(LayoutBinder::String(fields, "text", text));
    key = LayoutBinder::String(fields, "key", key);
    SetFontSize(LayoutBinder::Int(fields, "fontSize", fontSize));
    const std::string align = LayoutBinder::String(fields, "align", "");
    if (!align.empty() && !ParseAlignment(align, alignment))
        Log::WarningF("{}: unknown text alignment '{}'", binder.Source(), align);
    SetWrap(LayoutBinder::Bool(fields, "wrap", wrap));
    SetEllipsis(LayoutBinder::Bool(fields, "ellipsis", ellipsis));
    SetBold(LayoutBinder::Bool(fields, "bold", bold));
    SetLineSpacing(LayoutBinder::Float(fields, "lineSpacing", lineSpacing));
    SetRichText(LayoutBinder::Bool(fields, "richText", richText));
    const std::string overflow = LayoutBinder::String(fields, "overflow", "");
    if (overflow == "truncate")
        verticalOverflow = VerticalOverflow::Truncate;
    else if (overflow == "overflow")
        verticalOverflow = VerticalOverflow::Overflow;
    else if (!overflow.empty())
        Log::WarningF("{}: unknown text overflow '{}'", binder.Source(), overflow);
    // Alignment and overflow are written above without going through Change, so the label has to
    // be marked here.
    dirty = true;
}

MIMBREL_REGISTER_COMPONENT(Text)

}  // namespace engine
