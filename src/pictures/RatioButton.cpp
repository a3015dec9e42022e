/*
 * Keeps the index of the chosen picture shape and derives from it both the on-screen guides and
 * the pixel size of the picture. The two static formulas must agree, or the guides would frame
 * something other than what is saved.
 */
#include "pictures/RatioButton.h"

#include <cstdint>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

MIMBREL_REGISTER_COMPONENT(RatioButton)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(RatioButton, "", {{"canvasTransform", Node, true}})

void RatioButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    canvasTransform = binder.FindNode(fields, "canvasTransform");
}

void RatioButton::SetNext() {
    currIndex = GetNextIndex();
    Refresh();
}

void RatioButton::Refresh() {
    engine::Node* node = GetNode();
    for (size_t i = 0; i < node->ChildCount(); ++i) node->Child(i)->SetActive(int(i) == currIndex);
}

int RatioButton::GetNextIndex() const {
    const int count = int(GetNode()->ChildCount());
    // Wraps by the number of indicator children, not RatioCount, so the layout must hold one per
    // shape; without children it stays at 0.
    return count > 0 ? (currIndex + 1) % count : 0;
}

engine::Vec2 RatioButton::CanvasSize() const {
    if (engine::Node* canvas = canvasTransform.Get()) return canvas->Rect().Size();
    return {float(engine::Screen::Width()), float(engine::Screen::Height())};
}

float RatioButton::GetGuideWidth() const {
    return GuideWidth(currIndex, CanvasSize());
}

RatioButton::PixelSize RatioButton::GetTextureSize(int scale) const {
    return TextureSize(currIndex, engine::Screen::Width() * scale,
                       engine::Screen::Height() * scale);
}

// Each guide covers half of what the shape leaves free. On 1920 x 1080, square gives (1920 - 1080)
// / 2 = 420 and portrait (1920 - 607.5) / 2 = 656.25.
float RatioButton::GuideWidth(int index, engine::Vec2 canvas) {
    switch (index) {
        case Square:
            return (canvas.x - canvas.y) / 2;
        case Portrait:
            return canvas.x > 0 ? (canvas.x - canvas.y * canvas.y / canvas.x) / 2 : 0;
        default:
            return 0;
    }
}

// On 1920 x 1080, portrait gives 1166400 / 1920 = 607.5, cut to 607 x 1080.
RatioButton::PixelSize RatioButton::TextureSize(int index, int width, int height) {
    switch (index) {
        case Square:
            return {height, height};
        case Portrait:
            // In 64 bits: an 8192-pixel side squared does not fit in an int.
            return {width > 0 ? int(int64_t(height) * height / width) : 0, height};
        default:
            return {width, height};
    }
}
