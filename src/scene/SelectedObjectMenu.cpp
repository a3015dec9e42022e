/*
 * Keeps one entity at a time shown as selected, undimming the last before dimming the next.
 */
#include "scene/SelectedObjectMenu.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "scene/Entity.h"

MIMBREL_REGISTER_COMPONENT(SelectedObjectMenu)

void SelectedObjectMenu::Awake() {
    canvas = GetNode()->GetComponent<engine::Canvas>();
}

void SelectedObjectMenu::Initialize(Entity* target) {
    // Runs even when target is already shown, which is then undimmed and dimmed again; a null
    // target just clears the selection.
    Deselected();
    entity = target;
    if (!target) return;
    target->OnSelected();
    if (engine::Canvas* own = canvas.Get()) own->SetSortingOrder(target->SortingOrder() + 1);
}

void SelectedObjectMenu::Deselected() {
    if (Entity* shown = entity.Get()) shown->OnDeselected();
    entity = nullptr;
}
