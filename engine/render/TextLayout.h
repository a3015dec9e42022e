#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/RichText.h"

namespace engine {

class Texture;

// Lays rich-text runs out in lines (word wrap, forced breaks, line spacing, baselines of mixed
// sizes) and renders them into one picture, all in pixels.
class TextLayout {
  public:
    // The label's own style; runs override colour, size, boldness and slant.
    struct Style {
        std::string fontPath;
        std::string boldFontPath;
        // Fonts tried in order, glyph by glyph, for what the label's font does not have (another
        // script, symbols); a glyph none has is drawn by the label's font.
        std::vector<std::string> fallbackFontPaths;
        std::vector<std::string> boldFallbackFontPaths;
        int pixelSize = 32;
        // Pixels per unit of a <size=N> tag (the label's pixel size over its font size).
        float sizeUnit = 1;
        Color color{1, 1, 1, 1};
        bool bold = false;
        // Width at which lines wrap; 0 or less: no wrapping.
        float wrapWidth = 0;
        float lineSpacing = 1;
        // Horizontal place of each line in the picture: 0 left, 0.5 centre, 1 right.
        float alignX = 0;
        // Lines whose bottom falls below this height are dropped; 0 or less: none dropped.
        float maxHeight = 0;
    };
    // Size of laid-out text in pixels.
    struct Metrics {
        float width = 0;
        float height = 0;
        int lines = 0;
    };

    // Where one laid-out line lies in the rendered picture (pixels, top-left origin), and where
    // each of its characters ends: a typed line's start can be drawn from the picture of the
    // whole line.
    struct LineExtent {
        float top = 0;
        float bottom = 0;
        // Where the line starts.
        float left = 0;
        // Each character's index in the text without tags (code points) and the x where it
        // ends, in order.
        std::vector<std::pair<size_t, float>> ends;
    };

    // Lays out without rendering.
    static Metrics Measure(const std::vector<RichText::Run>& runs, const Style& style);
    // The text of each laid-out line, as it is shown (spaces at wrap points dropped).
    static std::vector<std::string> LineTexts(const std::vector<RichText::Run>& runs,
                                              const Style& style);
    // Renders the laid-out text (colours as given by the style and runs); null when there is
    // nothing to show or the font is missing. With `extents`, also where each line and each
    // character lies in the picture.
    static std::shared_ptr<Texture> Render(const std::vector<RichText::Run>& runs,
                                           const Style& style,
                                           std::vector<LineExtent>* extents = nullptr);
};

}  // namespace engine
