#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/SaveDataEntity.h"

namespace engine {
class Canvas;
class Image;
class Material;
class RectTransform;
class Sprite;
}  // namespace engine

class BackgroundData;

// A thing placed on a background or on the studio: an object, a letter, a text box or a saved
// character. Keeps its own tint apart from the dimmed colour it shows while selected, and turns
// itself into a saved entity record and back.
class Entity : public engine::Component {
  public:
    // Pictures catch touches where their alpha is at least this; letters everywhere in their
    // rectangle so that thin strokes are easy to touch.
    static constexpr float AlphabetAlphaHitThreshold = 0.0f;
    static constexpr float DefaultAlphaHitThreshold = 0.5f;

    const char* TypeName() const override { return "Entity"; }

    // Takes the nearest canvas above, the own image and the rectangle transform.
    void Awake() override;
    // Sets the id and tint and the touch threshold that suits the kind.
    virtual void Initialize(int32_t typeId, const engine::Color& color);
    // Sets the own tint; a selected entity stays dimmed in the new colour.
    virtual void ChangeColor(const engine::Color& color);
    // A record of the id, anchored position, rotation (0 up to 360), scale and tint.
    virtual SaveDataEntity Save() const;
    // Takes id, position, rotation, scale and (with an image) the tint from a record.
    virtual void Load(const SaveDataEntity& saveData);
    // The entity was mirrored; nothing to do for a plain picture.
    virtual void OnReversed() {}
    // Gives the entity, as it stands, the position, rotation, scale and (with an image) tint of
    // a record, turning it over when its mirroring changes (an undone or redone step).
    virtual void Restore(const SaveDataEntity& saveData);

    // Names the entity in the edit history while the app runs; an entity brought back after
    // its deletion is given its old number again.
    int64_t EditId() const { return editId; }
    void SetEditId(int64_t id) { editId = id; }

    // The entity's own tint.
    engine::Color OriginalColor() const { return originalColor; }
    // The sprite of the own image, or null.
    std::shared_ptr<engine::Sprite> SelectedSprite() const;
    // The sorting order of the canvas the entity is drawn on.
    int SortingOrder() const;
    // BackgroundData id of a background item, or the slot id of a placed character.
    int32_t TypeId() const { return typeId; }
    // True when a background record has this id (objects, letters, text boxes) and the entity
    // is not a placed character.
    bool IsBackground() const;
    // True when that record is a letter.
    bool IsAlphabet() const;
    // True while the selection dimming is applied.
    bool IsSelected() const { return isSelected; }
    // The own image, or null.
    engine::Image* GetImage() const { return image.Get(); }

    // Dims the entity to mark it selected; OnDeselected gives back exactly what it showed.
    void OnSelected();
    void OnDeselected();

    // Normalises an angle in degrees to 0 up to (not including) 360.
    static float NormalizeAngle(float degrees);

  protected:
    // The own tint.
    engine::Color originalColor{1, 1, 1, 1};
    int32_t typeId = 0;
    // The own image, or none (a placed character has none on its root).
    engine::WeakHandle<engine::Image> image;
    // The nearest canvas above.
    engine::WeakHandle<engine::Canvas> canvas;
    bool isSelected = false;

  private:
    // The number the last entity woken got.
    static inline int64_t lastEditId = 0;
    int64_t editId = 0;
    // The background item this entity shows; none for a placed character.
    const BackgroundData* BackgroundRecord() const;
    // Sets the touch threshold of the own image for this entity's kind.
    void ApplyAlphaHitThreshold();

    // What a dimmed image showed before and what dimming set, so that undimming restores the
    // exact colours unless something else changed them meanwhile.
    struct DimmedImage {
        engine::WeakHandle<engine::Image> image;
        engine::Color tint;
        engine::Color dimmedTint;
        // The six colour-variation colours before and after dimming; none when not set.
        std::array<std::optional<engine::Color>, 6> colors;
        std::array<engine::Color, 6> dimmedColors;
    };
    std::vector<DimmedImage> dimmedImages;
};
