#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class Character;
class PartsData;

namespace engine {
struct Color;
class Image;
class Sprite;
}  // namespace engine

// One image layer of a character: the base of the slot renderers (SingleParts, MultiParts) and
// of the fixed body layers. Also holds the shading operations that recolour a part picture with
// a colour variation.
class Parts : public engine::Component {
  public:
    // What a slot renderer shows, enough to show it again exactly: the parts in the order they
    // were put on, and the (part id, colour-variation id) pairs in the order the colours were
    // given (a single-part slot keeps its last chosen colour even with nothing worn, part id 0).
    struct SlotState {
        std::vector<int32_t> partIds;
        std::vector<std::pair<int32_t, int32_t>> colors;
        bool operator==(const SlotState&) const = default;
    };

    // Shader parameter names of the colour-variation program.
    static constexpr const char* Color1TexProperty = "_Color1Tex";
    static constexpr const char* Color2TexProperty = "_Color2Tex";
    static constexpr const char* BaseColorProperty = "_BaseColor";
    static constexpr const char* Color1Property = "_Color1";
    static constexpr const char* Color2Property = "_Color2";
    // Suffixes of a part picture's companions: the picture shown under a variation, and the
    // mask of the further colour regions.
    static constexpr const char* BaseSuffix = "_base";
    static constexpr const char* SubSuffix = "_sub";

    // The layer is a bare arm, hidden while outer wear with its own arms is worn.
    bool isArms = false;
    // The layer takes the character's body colour as its tint and keeps its template picture.
    bool isBodyColor = false;
    // The layer takes the hair colours through its material.
    bool isHairColor = false;
    // The owner, set by the character when it wakes.
    engine::WeakHandle<Character> character;
    // The layer's own image, taken when the layer wakes.
    engine::WeakHandle<engine::Image> image;

    // The colour-variation ids in use.
    virtual std::vector<int32_t> ColorVariationIds() const = 0;
    // The TypeIds of the parts shown.
    virtual std::vector<int32_t> PartsIds() const = 0;
    // True when the part shown is two-colour gradient hair.
    virtual bool IsGradaitionColor() const { return false; }

    // Takes the layer's image; a layer that is not a body layer starts without a picture.
    void Awake() override;
    // Shows `partsData` in `colorVariationId` (0: its painted colours), or takes it off when it
    // is shown in that colour already; true when the part is shown afterwards.
    virtual bool SetParts(const PartsData& partsData, int32_t colorVariationId) = 0;
    // Removes every part of the slot.
    virtual void ResetParts() = 0;
    // True when the part with TypeId `itemId` is shown.
    virtual bool IsEquipItem(int32_t itemId) const = 0;
    // The colour-variation id the part `itemId` is shown in.
    virtual int32_t GetEquipItemColorId(int32_t itemId) const = 0;
    // What the slot shows now, and showing that again (parts without a table row are skipped).
    virtual SlotState GetSlotState() const = 0;
    virtual void SetSlotState(const SlotState& state) = 0;

    // The sprite of `image`, or none.
    std::shared_ptr<engine::Sprite> SpriteImage() const;
    // Sets the owner.
    void Initialize(Character* owner);
    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // Colours `itemImage`, which shows the part picture `resourceName`, with the colour
    // variation `colorVariationId`; 0 returns the image to plain drawing. With a "_base"
    // companion the image shows that picture afterwards.
    static void SetVariationColor(engine::Image& itemImage, const std::string& resourceName,
                                  int32_t colorVariationId);
    // Sets the colour parameter `name` of the image's material from hexadecimal text without
    // "#"; empty or unparsable text changes nothing.
    static void SetVariationColor(engine::Image& itemImage, const std::string& name,
                                  const std::string& colorString);
    // Puts the mask `sprite` into the image's material under `texturePropertyName`, with its
    // placement relative to the sprite the image shows ("AtlasOffset") and its texture bounds
    // ("AtlasRect").
    static void SetTextureAtlasOffsetAndRect(engine::Image& itemImage, const engine::Sprite& sprite,
                                             const std::string& texturePropertyName);
    // Gives a hair image a new colour-variation material without masks: "_Color1" = main,
    // "_Color2" = sub.
    static void SetHairMaterial(engine::Image& itemImage, const engine::Color& mainColor,
                                const engine::Color& subColor);
};
