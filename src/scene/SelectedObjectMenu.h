#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class Entity;

namespace engine {
class Canvas;
}

// The menu of the selected entity, one per background on its own canvas: it holds the entity
// that is shown selected, dims it, and sits just above it in drawing order.
class SelectedObjectMenu : public engine::Component {
  public:
    const char* TypeName() const override { return "SelectedObjectMenu"; }

    // Takes the menu's canvas.
    void Awake() override;
    // Shows `target` as the selected entity: the one shown before loses its dimming, the new one
    // is dimmed, and the menu is drawn just above it.
    void Initialize(Entity* target);
    // Undims the entity shown and forgets it.
    void Deselected();

    // The entity shown, or null.
    Entity* GetEntity() const { return entity.Get(); }
    // The menu's canvas.
    engine::Canvas* GetCanvas() const { return canvas.Get(); }

  private:
    engine::WeakHandle<Entity> entity;
    engine::WeakHandle<engine::Canvas> canvas;
};
