// Debug actions for automation scripts about saved pictures:
//   "character-picture-expect-over-white NAME [TOLERANCE]"
//       the character picture NAME of the album, laid over white, matches the edited character
//       drawn over white now, at the picture scale, within TOLERANCE (default 2) per channel

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "engine/services/Services.h"
#include "pictures/CharacterPicture.h"
#include "pictures/ScreenShotOrShare.h"

namespace {

using Args = std::vector<std::string>;

// Flattens the saved picture onto white by arithmetic and compares it, channel by channel, with a
// fresh drawing made on white. The worst difference decides, so a single bad pixel is enough to
// fail.
bool CharacterPictureExpectOverWhite(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    int32_t tolerance = 2;
    if (!in.Count(1, 2, "character-picture-expect-over-white takes NAME [TOLERANCE]") ||
        (in.Has(1) && !in.ReadInt(1, tolerance)))
        return false;
    const std::string path = (engine::Services::Get().folders.AlbumDir() / in[0]).string();
    std::shared_ptr<engine::Texture> saved = engine::Texture::FromFile(path);
    if (!saved) return in.Fail("the album has no picture " + in[0]);
    // Opaque white must be the backdrop here because the blend below assumes 255 in each channel.
    std::shared_ptr<engine::Texture> drawn =
        CharacterPicture::Draw({1, 1, 1, 1}, ScreenShotOrShare::PictureScale());
    if (!drawn) return in.Fail("no character is being edited");
    // The loop below uses the offsets of one pixel array in the other, so the sizes have to agree
    // first.
    if (drawn->Width() != saved->Width() || drawn->Height() != saved->Height())
        return in.Fail("the picture is " + std::to_string(saved->Width()) + "x" +
                       std::to_string(saved->Height()) + ", the character drawn now " +
                       std::to_string(drawn->Width()) + "x" + std::to_string(drawn->Height()));
    const std::vector<uint8_t>& a = saved->Pixels();
    const std::vector<uint8_t>& b = drawn->Pixels();
    int worst = 0;
    size_t worstAt = 0, seen = 0;
    // Each pixel takes four bytes, with alpha last. The drawn picture's alpha is not compared.
    for (size_t i = 0; i < a.size(); i += 4) {
        // Colour 100 at alpha 128 gives (12800 + 32385 + 127) / 255 = 177; at alpha 0 the result
        // is 255 whatever the colour.
        const int alpha = a[i + 3];
        if (alpha > 0) ++seen;
        for (int c = 0; c < 3; ++c) {
            // The saved colour over white, rounded as a blend would.
            const int over = (a[i + c] * alpha + 255 * (255 - alpha) + 127) / 255;
            const int d = std::abs(over - b[i + c]);
            // Strictly greater, so the first of several equally bad pixels is the one reported.
            if (d > worst) {
                worst = d;
                worstAt = i / 4;
            }
        }
    }
    // A fully transparent picture flattens to plain white and could pass against a white drawing,
    // so it is refused separately.
    if (seen == 0) return in.Fail("the picture is empty");
    // The pixel index is split into column and row: index 250 at width 100 is (50, 2).
    if (worst > tolerance)
        return in.Fail("over white the picture differs by " + std::to_string(worst) + " at (" +
                       std::to_string(worstAt % size_t(saved->Width())) + ", " +
                       std::to_string(worstAt / size_t(saved->Width())) + ")");
    return true;
}

const bool registered = [] {
    DebugActions::Register("character-picture-expect-over-white", CharacterPictureExpectOverWhite);
    return true;
}();

}  // namespace
