/*
 * Adds a white text box to the background being edited, selects it, then sets its position.
 */
#include "editor_ui/TextBoxItem.h"

#include "data/BackgroundData.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "scene/Background.h"
#include "scene/Entity.h"

void TextBoxItem::OnClicked() {
    Background* background = EditingBackground();
    if (!tableData || !background) return;
    Entity* entity = background->AddTextBox(*tableData, {1, 1, 1, 1});
    if (!entity) return;
    background->OnEntitySelected(entity);
    float y = entity->Rect().AnchoredPosition().y;
    if (const engine::Canvas* canvas = entity->GetNode()->GetComponentInParent<engine::Canvas>()) {
        const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
        // Dividing by the scale turns the canvas height into layout units. A height of 1920 at
        // scale 2 with a box 160 high gives (960 - 160) / 2 = 400.
        y = (canvas->Rect().Size().y / scale - entity->Rect().SizeDelta().y) * 0.5f;
    }
    entity->Rect().SetAnchoredPosition({static_cast<float>(background->LastPlacedItemOffset), y});
}
