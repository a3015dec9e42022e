#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/CommandHistory.h"
#include "data/GameConst.h"
#include "data/PartType.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/SaveDataCharacter.h"

class Parts;
class PartsData;

namespace engine {
class Image;
}

// A layered paper-doll character: the component on the character's root node. It collects the
// part renderers below it, dresses them slot by slot, keeps the body and hair colours, applies
// the arm and underwear rules, and turns itself into a saved character record and back.
class Character : public engine::Component {
  public:
    const char* TypeName() const override { return "Character"; }
    // Sprite name pattern of the arms drawn over outer wear ("arm_outer_" + three digits).
    static constexpr const char* OuterArmPrefix = "arm_outer_";
    // Hair colours of a reset character.
    static constexpr engine::Color DefaultHairMainColor{0.72f, 0.48f, 0.25f, 1.0f};
    static constexpr engine::Color DefaultHairSubColor{0.39f, 0.28f, 0.18f, 1.0f};

    // Skin colour of every body-colour layer and of the outer-wear arm.
    engine::Color BodyColor{1, 1, 1, 1};
    // First hair colour.
    engine::Color HairMainColor{1, 1, 1, 1};
    // Second hair colour, shown by gradient hair only.
    engine::Color HairSubColor{1, 1, 1, 1};
    // The character changed since it was last reset, loaded or saved.
    bool IsDirty = false;

    // Arm drawn over outer wear.
    engine::WeakHandle<engine::Image> outerArm;
    // Sleeve of the current top.
    engine::WeakHandle<engine::Image> topArm;
    // Shown whenever no bottom is worn.
    engine::WeakHandle<engine::Image> underwear;
    // Every part renderer below the node, inactive ones included, in tree order.
    std::vector<Parts*> parts;
    // The slot renderers by part type, in the order they were found.
    std::vector<std::pair<PartType, Parts*>> itemParts;
    // The character's name and memo text.
    std::string characterName;
    std::string description;
    // The steps of the editing session that can be undone; a reset or load starts it afresh.
    CommandHistory history{GameConst::UndoHistorySteps};

    // Collects the renderers and makes itself their owner.
    void Awake() override;
    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // Undresses to the default character: default skin and hair, every slot empty, underwear on.
    void ResetAllParts();
    // Sets the skin colour and tints the body layers and the outer-wear arm with it.
    void ChangeBodyColor(const engine::Color& color);
    // Sets both hair colours and applies them.
    void ChangeHairColor(const engine::Color& mainColor, const engine::Color& subColor);
    // Sets the main hair colour only (the second keeps its value) and applies it to both.
    void ChangeHairColor(const engine::Color& color);
    // Recolours every hair-colour layer that has a material of its own.
    void SetHairColor(const engine::Color& mainColor, const engine::Color& subColor);
    // Puts on (or, on a repeated tap in the same colour, takes off) a part; true when it is
    // shown afterwards.
    bool ChangePartsItem(PartType partType, const PartsData& tableData, int32_t colorVariationId);
    // Empties one slot.
    void ResetPartsItem(PartType partType);
    // The slot renderer of `partType`, or null when the template has none.
    Parts* GetPartItem(PartType partType) const;
    // True when the front or back hair shown takes a two-colour gradient.
    bool IsEquipGradaitionHair() const;
    // Forward to the slot renderer; false and 0 when the template has no such slot.
    bool IsEquipItem(PartType partType, int32_t itemId) const;
    int32_t GetEquipItemColorId(PartType partType, int32_t itemId) const;

    // Shows the arm picture of outer wear `armsType` (0: none) and hides the sleeve and, for
    // outer wear with arms, the bare arms.
    void SetOuterArms(int32_t armsType);
    // Takes the outer-wear arm off: bare arms back, and the sleeve when the top has one.
    void ResetOuterArms();
    // Shows the sleeve picture `spriteName` (hidden while outer wear is shown); empty clears
    // it. Returns the sleeve image.
    engine::Image* SetTopArm(const std::string& spriteName);
    // Hides the underwear (a bottom is worn).
    void SetBottom();
    // Shows the underwear again.
    void ResetBottom();

    // A new record describing the character; its slot id is 0.
    SaveDataCharacter GetSaveData() const;
    // Dresses the character as `saveData` says; parts without a table row are skipped.
    void Load(const SaveDataCharacter& saveData);
    // Sets the name and memo text (not a change of the figure).
    void SetDescription(const std::string& name, const std::string& text);

  private:
    // Shows or hides a plain image of the character.
    static void SetShown(engine::Image* target, bool shown);
};
