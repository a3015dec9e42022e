/*
 * Turns a placed entity into a saved record and back, and applies and lifts the dimming that marks
 * it as selected. The entity's own tint lives in originalColor, while its images may show a darker
 * colour, so saving and recolouring work from originalColor and not from what is on the screen.
 * IsAlphabet, answered through BackgroundRecord, decides both the touch threshold and the way of
 * dimming. It depends on typeId, so the id has to be in place before either is applied.
 */
#include "scene/Entity.h"

#include <cmath>
#include <string>

#include "character/Character.h"
#include "character/SelectionDimming.h"
#include "data/BackgroundData.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(Entity)

namespace {

// Name of the k-th colour-variation colour (k from 0).
std::string ColorName(size_t k) {
    // Slots count from 0 but the material's names count from 1: k = 0 gives "_Color1" and k = 5
    // gives "_Color6".
    return "_Color" + std::to_string(k + 1);
}

// The colour with red, green and blue multiplied or divided by `factor`, alpha kept.
engine::Color ScaleRgb(const engine::Color& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}
engine::Color DivideRgb(const engine::Color& c, float factor) {
    return {c.r / factor, c.g / factor, c.b / factor, c.a};
}

}  // namespace

void Entity::Awake() {
    canvas = GetNode()->GetComponentInParent<engine::Canvas>();
    image = GetNode()->GetComponent<engine::Image>();
    // Counting up before the assignment gives the first entity woken 1, so 0 means that Awake has
    // not run yet.
    editId = ++lastEditId;
}

void Entity::Initialize(int32_t id, const engine::Color& color) {
    typeId = id;
    ChangeColor(color);
    // Reads typeId through IsAlphabet, so it has to come after the id is set.
    ApplyAlphaHitThreshold();
}

void Entity::ChangeColor(const engine::Color& color) {
    const bool wasSelected = isSelected;
    // The dimming is lifted before the new tint goes in. A colour written straight over a dimmed
    // image would be taken for an outside change and divided on deselection: with a factor of 0.5,
    // a red of 0.4 would come back as 0.8.
    if (wasSelected) OnDeselected();
    originalColor = color;
    if (engine::Image* own = image.Get()) own->SetColor(color);
    if (wasSelected) OnSelected();
}

SaveDataEntity Entity::Save() const {
    const engine::RectTransform& rect = GetNode()->Rect();
    SaveDataEntity record;
    record.typeId = typeId;
    record.positionX = rect.AnchoredPosition().x;
    record.positionY = rect.AnchoredPosition().y;
    record.rotateAngle = NormalizeAngle(rect.LocalRotation());
    record.scaleX = rect.LocalScale().x;
    record.scaleY = rect.LocalScale().y;
    // Saves the tint and not the image's current colour, so a record taken while the entity is
    // selected does not carry the dimming.
    if (image.Get()) record.color = SerializableColor(originalColor);
    return record;
}

void Entity::Load(const SaveDataEntity& saveData) {
    typeId = saveData.typeId;
    engine::RectTransform& rect = GetNode()->Rect();
    rect.SetAnchoredPosition({saveData.positionX, saveData.positionY});
    rect.SetLocalRotation(saveData.rotateAngle);
    rect.SetLocalScale({saveData.scaleX, saveData.scaleY});
    if (image.Get()) {
        ChangeColor(saveData.color.ToColor());
        ApplyAlphaHitThreshold();
    }
}

void Entity::Restore(const SaveDataEntity& saveData) {
    engine::RectTransform& rect = GetNode()->Rect();
    // Read before the scale is overwritten, since a negative x scale is the only sign of mirroring
    // kept here.
    const bool wasMirrored = rect.LocalScale().x < 0;
    rect.SetAnchoredPosition({saveData.positionX, saveData.positionY});
    rect.SetLocalRotation(saveData.rotateAngle);
    rect.SetLocalScale({saveData.scaleX, saveData.scaleY});
    if (image.Get()) ChangeColor(saveData.color.ToColor());
    // Runs last, when the new scale is already in place. Going from x scale -1 to 1 calls it,
    // going from 1 to 2 does not.
    if (wasMirrored != (saveData.scaleX < 0)) OnReversed();
}

std::shared_ptr<engine::Sprite> Entity::SelectedSprite() const {
    engine::Image* own = image.Get();
    return own ? own->GetSprite() : nullptr;
}

int Entity::SortingOrder() const {
    engine::Canvas* c = canvas.Get();
    return c ? c->SortingOrder() : 0;
}

const BackgroundData* Entity::BackgroundRecord() const {
    // A placed character's id is its slot id, which may equal a background item's id.
    if (GetNode() && GetNode()->GetComponent<Character>()) return nullptr;
    return BackgroundData::Find(typeId);
}

bool Entity::IsBackground() const {
    return BackgroundRecord() != nullptr;
}

bool Entity::IsAlphabet() const {
    const BackgroundData* record = BackgroundRecord();
    return record && record->BackgroundType == BackgroundType::Alphabet;
}

void Entity::OnSelected() {
    // A second call would store the dimmed colours as the originals and darken them again.
    if (isSelected) return;
    const auto images = GetNode()->GetComponentsInChildren<engine::Image>(true);
    if (IsAlphabet()) {
        for (engine::Image* each : images) {
            // Letters are dimmed from originalColor, so no colours need storing; each image keeps
            // only its own alpha.
            const engine::Color dimmed = ScaleRgb(originalColor, SelectionDimming::Factor);
            each->SetColor({dimmed.r, dimmed.g, dimmed.b, each->GetColor().a});
        }
    } else {
        dimmedImages.clear();
        for (engine::Image* each : images) {
            DimmedImage entry;
            entry.image = each;
            entry.tint = each->GetColor();
            entry.dimmedTint = ScaleRgb(entry.tint, SelectionDimming::Factor);
            each->SetColor(entry.dimmedTint);
            engine::Material* material = each->GetMaterial();
            if (material && material->ShaderName() == engine::Material::ColorVariation) {
                for (size_t k = 0; k < entry.colors.size(); ++k) {
                    // Slots the material does not set stay empty in the entry, which tells
                    // OnDeselected to leave them alone.
                    if (!material->IsSet(ColorName(k))) continue;
                    entry.colors[k] = material->GetColor(ColorName(k));
                    entry.dimmedColors[k] = *entry.colors[k] * SelectionDimming::Factor;
                    material->SetColor(ColorName(k), entry.dimmedColors[k]);
                }
            }
            dimmedImages.push_back(entry);
        }
    }
    isSelected = true;
}

void Entity::OnDeselected() {
    if (!isSelected) return;
    if (IsAlphabet()) {
        for (engine::Image* each : GetNode()->GetComponentsInChildren<engine::Image>(true))
            each->SetColor(originalColor);
    } else {
        // Colours still as dimming left them come back exactly; a colour changed meanwhile is
        // divided back instead, so the change survives undimmed.
        for (const DimmedImage& entry : dimmedImages) {
            engine::Image* each = entry.image.Get();
            // The handles are weak, so an image destroyed during the selection is passed over.
            if (!each) continue;
            const engine::Color now = each->GetColor();
            // With a factor of 0.5, a red of 0.8 is shown as 0.4. If it is still 0.4 the stored
            // 0.8 returns without rounding; if something set it to 0.3 meanwhile, it becomes 0.6.
            each->SetColor(now == entry.dimmedTint ? entry.tint
                                                   : DivideRgb(now, SelectionDimming::Factor));
            engine::Material* material = each->GetMaterial();
            if (!material || material->ShaderName() != engine::Material::ColorVariation) continue;
            for (size_t k = 0; k < entry.colors.size(); ++k) {
                if (!entry.colors[k] || !material->IsSet(ColorName(k))) continue;
                const engine::Color value = material->GetColor(ColorName(k));
                material->SetColor(ColorName(k), value == entry.dimmedColors[k]
                                                     ? *entry.colors[k]
                                                     : value / SelectionDimming::Factor);
            }
        }
        dimmedImages.clear();
    }
    isSelected = false;
}

float Entity::NormalizeAngle(float degrees) {
    // fmod keeps the sign of its input: 450 gives 90, while -90 stays -90 and needs the turn added
    // to become 270.
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0) angle += 360.0f;
    // Adding 360 to a tiny negative angle such as -0.000001 rounds to exactly 360 in a float,
    // which would break the upper bound, so it becomes 0.
    return angle >= 360.0f ? 0.0f : angle;
}

void Entity::ApplyAlphaHitThreshold() {
    if (engine::Image* own = image.Get())
        own->SetAlphaHitTestMinimumThreshold(IsAlphabet() ? AlphabetAlphaHitThreshold
                                                          : DefaultAlphaHitThreshold);
}
