/*
 * Places a white text box on the editing background, selects it, and records its arrival as a step
 * once its position is final.
 */
#include "editor_ui/TextBoxItem.h"

#include "data/BackgroundData.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/EntityPresenceStep.h"
#include "scene/ManipulationSetting.h"

void TextBoxItem::OnClicked() {
    Background* background = EditingBackground();
    if (!tableData || !background) return;
    Entity* entity = background->AddTextBox(*tableData, {1, 1, 1, 1});
    if (!entity) return;
    background->OnEntitySelected(entity);
    float y = entity->Rect().AnchoredPosition().y;
    // The canvas's rectangle already holds the screen in canvas units (pixels over its scale).
    if (const engine::Canvas* canvas = entity->GetNode()->GetComponentInParent<engine::Canvas>())
        y = (canvas->Rect().Size().y - entity->Rect().SizeDelta().y) * 0.5f;
    entity->Rect().SetAnchoredPosition({static_cast<float>(background->LastPlacedItemOffset), y});
    ManipulationSetting::Record(
        std::make_unique<EntityPresenceStep>(ManipulationSetting::Target(), *entity, true));
}
