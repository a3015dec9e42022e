#pragma once

#include <array>
#include <string>

#include "tools/src/Image.h"

class ColorVariationData;

namespace tools {

// Recolours an icon's part picture with a colour variation through the engine's own
// "Mimbrel/ColorVariation" kernel, its material set up the way the game sets up a part image,
// so a reward icon shows the part exactly as a character wears it.
class VariationBaker {
  public:
    // The six colour texts of a variation (hexadecimal without "#"; empty when unset).
    using Colours = std::array<std::string, 6>;

    // The colour texts of a ColorVariationData row.
    static Colours ColoursOf(const ColorVariationData& variation);

    // `picture` recoloured with `colours`, with the "_sub" key mask and the "_base" picture
    // when given. The three are rasterised on one canvas (same size, same framing); the result
    // has that canvas too.
    static Image Bake(const Image& picture, const Image* sub, const Image* base,
                      const Colours& colours);

    // A hash of the kernel's results on a fixed test picture (every shade, every key region,
    // soft keys and a base): it changes whenever the engine's kernel does, so icons cached
    // from an earlier kernel are baked again.
    static const std::string& KernelKey();
};

}  // namespace tools
