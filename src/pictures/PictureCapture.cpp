#include "pictures/PictureCapture.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "pictures/RatioButton.h"

PictureCapture::Cut PictureCapture::For(int ratioIndex, int screenWidth, int screenHeight,
                                        int scale) {
    Cut cut;
    cut.targetWidth = screenWidth * scale;
    cut.targetHeight = screenHeight * scale;
    const RatioButton::PixelSize size =
        RatioButton::TextureSize(ratioIndex, cut.targetWidth, cut.targetHeight);
    cut.width = size.width;
    cut.height = size.height;
    cut.x = (cut.targetWidth - cut.width) / 2;
    return cut;
}

std::shared_ptr<engine::Texture> PictureCapture::Studio(const engine::Canvas& studio,
                                                        const Cut& cut, int scale) {
    if (scale < 1 || cut.width <= 0 || cut.height <= 0) {
        engine::Log::ErrorF("PictureCapture: no picture of {}x{} at {}x", cut.width, cut.height,
                            scale);
        return nullptr;
    }
    engine::Renderer::CaptureRequest request;
    request.width = cut.width;
    request.height = cut.height;
    // World units are the screen's pixels: the target's pixels divided by the scale. Only the
    // cut is drawn, which gives the same pixels as drawing the whole target and copying it.
    const float s = float(scale);
    request.source = engine::Rect{float(cut.x) / s, 0, float(cut.width) / s, float(cut.height) / s};
    request.only = {&studio};
    return engine::Renderer::Capture(request);
}
