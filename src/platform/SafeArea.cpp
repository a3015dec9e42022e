/*
 * Fits a panel horizontally into the screen's safe area, once, when it starts.
 */
#include "platform/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(SafeArea)

void SafeArea::Start() {
    const engine::Rect area = engine::Screen::SafeArea();
    Apply(area.x, area.width, static_cast<float>(engine::Screen::Width()));
}

void SafeArea::Apply(float xMin, float width, float screenWidth) {
    // Also keeps the divisions below from dividing by zero.
    if (screenWidth <= 0 || width <= 0) {
        engine::Log::WarningF("SafeArea '{}': no usable safe area ({} wide of {})",
                              GetNode()->Name(), width, screenWidth);
        return;
    }
    engine::RectTransform& rect = GetNode()->Rect();
    // A left inset clears the panel's horizontal offset; without one the offset stays.
    if (xMin > 0) rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
    // With xMin 120, width 2160 and a screen 2400 wide, the anchors become 0.05 and 0.95.
    rect.SetAnchorMin({xMin / screenWidth, rect.AnchorMin().y});
    rect.SetAnchorMax({(xMin + width) / screenWidth, rect.AnchorMax().y});
}
