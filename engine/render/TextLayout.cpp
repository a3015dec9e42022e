/*
 * Turns styled text runs into measured lines and, for Render, into one RGBA picture. Runs are cut
 * into words, spaces and line breaks, with words split further by the font that has their glyphs.
 * Layout then fills lines up to the wrap width, gives each its ascent and height, and drops lines
 * beyond the height limit. Measure, LineTexts and Render all go through this same Layout, so
 * sizes, texts and picture agree for equal runs and style. Fonts are asked of FontCache on each
 * call.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontCache.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// A piece of one line in one font and colour.
struct Piece {
    std::string text;
    TTF_Font* font;
    Color color;
    // Offset from the line's own start; Render adds the aligned position of the line.
    float x;
};

struct Line {
    std::vector<Piece> pieces;
    // Running end of the placed text, and so the x at which the next piece starts.
    float width = 0;
    // Distance from the line's top to the baseline that its pieces of different fonts share.
    float ascent = 0;
    float height = 0;
    // With character tracking: each character's index in the untagged text and its end x.
    std::vector<std::pair<size_t, float>> ends;
};

// A word, a run of spaces or a line break, in the style of its run.
struct Token {
    std::string text;
    TTF_Font* font;
    Color color;
    bool space;
    bool newline;
    // Index of its first character in the text without tags (code points).
    size_t source = 0;
};

// Measures the string as a whole, so with kerning the widths of two parts need not add up to the
// width of both joined. Empty text and a failed measurement give 0.
float Width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Length in bytes of the UTF-8 sequence starting with byte c.
size_t Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    // For example 0xE2, the first byte of the euro sign, shifts to 0xE and gives 3.
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // Stray continuation bytes and invalid lead bytes count as one byte, so a scan over malformed
    // text still moves forward.
    return 1;
}

// Code points of UTF-8 text.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // A sequence cut short at the end counts as one; the step past the end just stops the loop.
    for (size_t i = 0; i < s.size(); i += Utf8Length(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

// The code point of the UTF-8 sequence of `length` bytes at `s` (0xFFFD when ill-formed).
uint32_t CodePoint(const char* s, size_t length) {
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended where char is
    // signed.
    const auto byte = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(s[i]));
    };
    switch (length) {
        case 1:
            return byte(0);
        case 2:
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3:
            // The bytes E2 82 AC give 0x2000 | 0x80 | 0x2C = 0x20AC.
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        case 4:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
        default:
            return 0xFFFD;
    }
}

// True for code points that belong to the character before them and are drawn with its font:
// combining marks, joiners, variation selectors, skin tones.
bool Joins(uint32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x200C || c == 0x200D ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Splits a word into pieces by the font that has their glyphs: `font` first, then the
// fallbacks in order; `source` counts the code points passed.
void SplitByFont(const std::string& word, TTF_Font* font, const std::vector<TTF_Font*>& fallbacks,
                 const Color& color, size_t& source, std::vector<Token>& tokens) {
    // Font of the open piece, which reaches from start up to i; null only before the first
    // character.
    TTF_Font* current = nullptr;
    size_t start = 0;
    for (size_t i = 0; i < word.size();) {
        // A sequence cut off by the end of the word is shortened, so CodePoint reads no byte
        // beyond it.
        const size_t length =
            std::min(Utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
        const uint32_t c = CodePoint(word.data() + i, length);
        TTF_Font* chosen = font;
        // A joining character keeps the font of the one before it even if that font lacks it,
        // since a split here would tear the two apart.
        if (current && Joins(c)) {
            chosen = current;
        } else if (!TTF_GlyphIsProvided32(font, c)) {
            for (TTF_Font* fallback : fallbacks)
                if (fallback && TTF_GlyphIsProvided32(fallback, c)) {
                    chosen = fallback;
                    break;
                }
        }
        if (current && chosen != current) {
            // The piece takes the index of its first character before source moves past it: two
            // characters from index 10 on leave the next piece starting at 12.
            tokens.push_back({word.substr(start, i - start), current, color, false, false, source});
            source += CodePoints(tokens.back().text);
            start = i;
        }
        current = chosen;
        i += length;
    }
    if (current) {
        // The last piece is still open when the loop ends; an empty word leaves current null and
        // adds nothing.
        tokens.push_back({word.substr(start), current, color, false, false, source});
        source += CodePoints(tokens.back().text);
    }
}

// Resolves font, size and colour per run and cuts its text into tokens. baseFont returns the font
// of the label's own style, which sets the minimum line height. source counts on across runs, line
// ends and skipped text, so a token's index refers to the whole untagged text.
std::vector<Token> Tokenise(const std::vector<RichText::Run>& runs, const TextLayout::Style& st,
                            TTF_Font*& baseFont) {
    std::vector<Token> tokens;
    size_t source = 0;
    baseFont = FontCache::Get(st.bold && !st.boldFontPath.empty() ? st.boldFontPath : st.fontPath,
                              st.pixelSize);
    for (auto& run : runs) {
        const bool isBold = run.bold || st.bold;
        const std::string& path =
            isBold && !st.boldFontPath.empty() ? st.boldFontPath : st.fontPath;
        // A size tag is scaled to pixels and kept at 1 or more: size 20 with a sizeUnit of 1.5
        // gives 30.
        const int px = run.size
                           ? std::max(1, static_cast<int>(std::lround(*run.size * st.sizeUnit)))
                           : st.pixelSize;
        TTF_Font* font = FontCache::Get(path, px, run.italic);
        std::vector<TTF_Font*> fallbacks;
        // The run's own font is left out, as SplitByFont tries it first anyway; null entries may
        // get in and are skipped there.
        if (font)
            for (const std::string& fallback : isBold && !st.boldFallbackFontPaths.empty()
                                                   ? st.boldFallbackFontPaths
                                                   : st.fallbackFontPaths)
                if (fallback != path) fallbacks.push_back(FontCache::Get(fallback, px, run.italic));
        const Color color = run.color ? *run.color : st.color;
        const std::string& t = run.text;
        // A run without a font is not shown, but its characters still count, so the indexes of
        // later runs stay right.
        if (!font) {
            source += CodePoints(t);
            continue;
        }
        for (size_t i = 0; i < t.size();) {
            if (t[i] == '\r') {  // Windows line ends: the '\n' breaks the line
                ++i;
                ++source;
                continue;
            }
            if (t[i] == '\n') {
                tokens.push_back({"", font, color, false, true, source});
                ++i;
                ++source;
                continue;
            }
            const bool space = t[i] == ' ';
            // j runs to the end of a stretch of only spaces or only other characters; a tab counts
            // as part of a word.
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && t[j] != '\r' && (t[j] == ' ') == space) ++j;
            if (space || fallbacks.empty()) {
                tokens.push_back({t.substr(i, j - i), font, color, space, false, source});
                source += CodePoints(tokens.back().text);
            } else {
                SplitByFont(t.substr(i, j - i), font, fallbacks, color, source, tokens);
            }
            i = j;
        }
    }
    return tokens;
}

// With `trackCharacters`, each line also lists where its characters end.
std::vector<Line> Layout(const std::vector<RichText::Run>& runs, const TextLayout::Style& st,
                         bool trackCharacters = false) {
    TTF_Font* baseFont = nullptr;
    std::vector<Token> tokens = Tokenise(runs, st, baseFont);
    std::vector<Line> lines;
    // Without the label's own font there are no lines at all, even if runs have fonts of their
    // own.
    if (!baseFont) return lines;
    lines.emplace_back();
    // Appends text to the last line at its current width. Neighbours in the same font and colour
    // join into one piece, which Render then draws in one call.
    auto place = [&](const Token& tk, float w) {
        Line& line = lines.back();
        if (trackCharacters) {
            size_t k = 0;
            // Each end is measured over a growing prefix of the token: at line width 40, prefixes
            // of 9 and 17 pixels give ends at 49 and 57.
            for (size_t i = 0; i < tk.text.size(); ++k) {
                i += Utf8Length(static_cast<unsigned char>(tk.text[i]));
                line.ends.emplace_back(tk.source + k,
                                       line.width + Width(tk.font, tk.text.substr(0, i)));
            }
        }
        if (!line.pieces.empty() && line.pieces.back().font == tk.font &&
            line.pieces.back().color == tk.color)
            line.pieces.back().text += tk.text;
        else
            line.pieces.push_back({tk.text, tk.font, tk.color, line.width});
        line.width += w;
    };
    const bool wrapping = st.wrapWidth > 0;
    for (const Token& tk : tokens) {
        if (tk.newline) {
            lines.emplace_back();
            continue;
        }
        const float w = Width(tk.font, tk.text);
        Line& line = lines.back();
        // Half a pixel of slack keeps text that just fits on its line: 100 pixels still fit a wrap
        // width of 99.6.
        if (!wrapping || line.width + w <= st.wrapWidth + 0.5f) {
            // When wrapping, spaces that would open a line are dropped, after a forced break too;
            // only the first line keeps its indent.
            if (!(tk.space && wrapping && line.pieces.empty() && lines.size() > 1)) place(tk, w);
            continue;
        }
        // It gets no entry in the ends either, so the listed indexes can skip characters.
        if (tk.space) continue;  // a space at a wrap point disappears
        if (!line.pieces.empty()) {
            // Trailing spaces of the wrapped line do not count towards its width.
            Piece& last = line.pieces.back();
            while (!last.text.empty() && last.text.back() == ' ') last.text.pop_back();
            line.width = last.x + Width(last.font, last.text);
            // This may move the lines in memory and leave `line` dangling, so the code below goes
            // through lines.back().
            lines.emplace_back();
        }
        if (w <= st.wrapWidth) {
            place(tk, w);
            continue;
        }
        // A word longer than a whole line breaks between characters.
        std::string chunk;
        size_t chunkSource = tk.source;
        // chunk grows by one code point at a time and is placed when the next would not fit. A
        // single character wider than the line still gets placed, so the loop cannot stall. At
        // wrap width 25, five characters of 10 pixels make lines of 2, 2 and 1.
        for (size_t i = 0; i < tk.text.size();) {
            const size_t n = Utf8Length(static_cast<unsigned char>(tk.text[i]));
            const std::string next = chunk + tk.text.substr(i, n);
            if (!chunk.empty() && lines.back().width + Width(tk.font, next) > st.wrapWidth) {
                place({chunk, tk.font, tk.color, false, false, chunkSource}, Width(tk.font, chunk));
                lines.emplace_back();
                chunkSource += CodePoints(chunk);
                chunk = tk.text.substr(i, n);
            } else {
                chunk = next;
            }
            i += n;
        }
        // The rest stays on an open line, where the next token can follow it.
        if (!chunk.empty())
            place({chunk, tk.font, tk.color, false, false, chunkSource}, Width(tk.font, chunk));
    }
    for (Line& line : lines) {
        // Starting from the base font gives empty lines a height and keeps lines of small type
        // from shrinking.
        float ascent = static_cast<float>(TTF_FontAscent(baseFont));
        float skip = static_cast<float>(TTF_FontLineSkip(baseFont));
        for (auto& p : line.pieces) {
            ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(p.font)));
            skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(p.font)));
        }
        line.ascent = ascent;
        // Spacing scales the height but not the ascent, so added space falls below the text.
        line.height = skip * st.lineSpacing;
    }
    if (st.maxHeight > 0) {
        float y = 0;
        size_t keep = 0;
        for (; keep < lines.size(); ++keep) {
            // The first line stays even if it is too tall. With a limit of 100 and lines of 40,
            // two lines stay (80) and the third (120) goes.
            if (keep > 0 && y + lines[keep].height > st.maxHeight + 0.5f) break;
            y += lines[keep].height;
        }
        lines.resize(keep);
    }
    return lines;
}

}  // namespace

TextLayout::Metrics TextLayout::Measure(const std::vector<RichText::Run>& runs,
                                        const Style& style) {
    Metrics m;
    for (const Line& line : Layout(runs, style)) {
        m.width = std::max(m.width, line.width);
        m.height += line.height;
        ++m.lines;
    }
    // Layout gives one empty line even for no runs, which must not count as text here.
    if (runs.empty()) m = {};
    return m;
}

// A blank line gives an empty string, so positions in the result match the laid-out lines.
std::vector<std::string> TextLayout::LineTexts(const std::vector<RichText::Run>& runs,
                                               const Style& style) {
    std::vector<std::string> out;
    if (runs.empty()) return out;
    for (const Line& line : Layout(runs, style)) {
        std::string text;
        for (const Piece& p : line.pieces) text += p.text;
        out.push_back(std::move(text));
    }
    return out;
}

std::shared_ptr<Texture> TextLayout::Render(const std::vector<RichText::Run>& runs,
                                            const Style& style, std::vector<LineExtent>* extents) {
    if (extents) extents->clear();
    if (runs.empty()) return nullptr;
    // Character ends cost a measurement for each character, so they are tracked only on request.
    std::vector<Line> lines = Layout(runs, style, extents != nullptr);
    if (lines.empty()) return nullptr;
    float width = 0, height = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
        height += line.height;
    }
    // Rounded up and at least 1, so that blank text still yields a valid picture.
    const int w = std::max(1, static_cast<int>(std::ceil(width)));
    const int h = std::max(1, static_cast<int>(std::ceil(height)));
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    float top = 0;
    for (Line& line : lines) {
        // The free width is shared out by alignX: a line of 120 in a picture of 200 starts at 40
        // when centred.
        const float lineX = (w - line.width) * style.alignX;
        // The ends stay measured from the line's own start; lineX is passed beside them as left.
        if (extents) extents->push_back({top, top + line.height, lineX, std::move(line.ends)});
        for (const Piece& p : line.pieces) {
            if (p.text.empty()) continue;
            // Drawn in white, as only the alpha is used, as coverage; the piece's colour comes in
            // with the blend below.
            const SDL_Color c{255, 255, 255, 255};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), c);
            if (!glyphs) continue;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(glyphs);
            if (!rgba) continue;
            const int ox = static_cast<int>(std::lround(lineX + p.x));
            // A smaller font moves down until its baseline meets the line's: ascent 30 against a
            // font ascent of 20 starts it 10 pixels lower.
            const int oy =
                static_cast<int>(std::lround(top + line.ascent - TTF_FontAscent(p.font)));
            const uint8_t cr = static_cast<uint8_t>(std::clamp(p.color.r, 0.f, 1.f) * 255 + 0.5f);
            const uint8_t cg = static_cast<uint8_t>(std::clamp(p.color.g, 0.f, 1.f) * 255 + 0.5f);
            const uint8_t cb = static_cast<uint8_t>(std::clamp(p.color.b, 0.f, 1.f) * 255 + 0.5f);
            const float ca = std::clamp(p.color.a, 0.f, 1.f);
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y) {
                const int ty = oy + y;
                // Glyphs can reach beyond the picture sized from text widths; what lies outside is
                // cut off.
                if (ty < 0 || ty >= h) continue;
                const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; x < rgba->w; ++x) {
                    const int tx = ox + x;
                    if (tx < 0 || tx >= w) continue;
                    const float a = src[x * 4 + 3] / 255.0f * ca;
                    if (a <= 0) continue;
                    uint8_t* d = &px[(static_cast<size_t>(ty) * w + tx) * 4];
                    const float da = d[3] / 255.0f;
                    // Blends "over" with straight alpha: dividing by oa takes the coverage back
                    // out of the colour, and a above 0 keeps oa above 0. An a of 0.5 over an empty
                    // pixel keeps the full colour and stores alpha 128.
                    const float oa = a + da * (1 - a);
                    auto blend = [&](uint8_t s, uint8_t dst) {
                        return static_cast<uint8_t>((s * a + dst * da * (1 - a)) / oa + 0.5f);
                    };
                    d[0] = blend(cr, d[0]);
                    d[1] = blend(cg, d[1]);
                    d[2] = blend(cb, d[2]);
                    d[3] = static_cast<uint8_t>(oa * 255 + 0.5f);
                }
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
        top += line.height;
    }
    return std::make_shared<Texture>("Text", w, h, std::move(px));
}

}  // namespace engine
