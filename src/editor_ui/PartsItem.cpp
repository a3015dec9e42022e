/*
 * Binds a catalogue widget to a part's table row and turns clicks on it into purchases or outfit
 * changes. Initialize sets the row and the variation manager that the other methods read. A click
 * on a part not yet owned leads to a purchase question, while a click on an owned one changes the
 * editing character inside a recorded step. For parts with colour variations the colour strip then
 * opens, and its picks come back through OnSelectedVariationColor. The chosen variation is kept in
 * selectedColorVariationId, which both paths hand to the character.
 */
#include "editor_ui/PartsItem.h"

#include "app/MainScene.h"
#include "app/MessageBoxYesNo.h"
#include "character/Character.h"
#include "character/CharacterSlotStep.h"
#include "character/ColorVariationManager.h"
#include "character/GradationHairIcon.h"
#include "data/AssetLoader.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "editor_ui/PartsColorSelector.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/SaveData.h"

namespace {
// Scale of a part icon in the reward popup.
constexpr float RewardIconScale = 1.5f;

}  // namespace

// False until Initialize has found the manager. The test is for the presence of a list, not for
// its length.
bool PartsItem::IsColorVariation() const {
    return tableData && colorVariationManager && colorVariationManager->GetData(tableData->TypeId);
}

void PartsItem::Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                           bool isGradationColor) {
    Initialize(enumType, id, spriteName, isGradationColor, PartsData::Find(id));
}

void PartsItem::Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                           bool isGradationColor, const PartsData* row) {
    Item::Initialize(enumType, id, spriteName, isGradationColor);
    tableData = row;
    // ResetStatus reads tableData, so the row has to be set first, or a widget initialized again
    // would show the price and new marks of its former part.
    ResetStatus();
    if (image) {
        image->SetEnabled(true);
        image->SetSprite(AssetLoader::GetItemIconSprite(spriteName));
        // The plain branch clears the material explicitly, so that a widget initialized again for
        // another part does not keep the one it had.
        if (isGradationColor)
            GradationHairIcon::Apply(*image);
        else
            image->SetMaterial(nullptr);
        // Hair art is drawn grey and takes the hair colour when worn; its icon shows it in the
        // default hair colour so as not to look colourless. A two-colour icon draws its own
        // colours.
        const bool plainHair =
            row && !isGradationColor &&
            (row->PartType == PartType::HairFront || row->PartType == PartType::HairBack);
        // The colour is written in both cases, so that the hair tint does not stay on a widget
        // that later shows another kind of part.
        image->SetColor(plainHair ? Character::DefaultHairMainColor : engine::Color{1, 1, 1, 1});
    }
    // A choice belongs to the former row. With 0, OnClicked looks for the first owned variation
    // again.
    selectedColorVariationId = 0;
    MainScene* mainScene = MainScene::Instance();
    colorVariationManager =
        mainScene ? mainScene->GetNode()->GetComponent<ColorVariationManager>() : nullptr;
    // IsColorVariation reads colorVariationManager, so this test has to come after the assignment
    // above.
    if (IsColorVariation() && ColorMark()) ColorMark()->SetActive(true);
}

void PartsItem::ResetStatus() {
    Item::ResetStatus();
    if (tableData)
        ShowPriceAndNewMarks(tableData->TypeId, tableData->RequireCookie, tableData->IsNewItem);
}

// The list of newly obtained items mixes part ids and variation ids, told apart by
// ColorVariationItemIndexStart. A variation is traced back to its part: if its row has PartTypeId
// 40, part 40 counts as not viewed even when 40 itself is not in the list. Variation ids without a
// row are passed over.
bool PartsItem::IsViewedItem(int32_t id, bool isNewItem) const {
    if (const SaveData* saveData = SaveData::Instance()) {
        for (int32_t obtained : saveData->NewObtainedItems.Members()) {
            if (obtained <= GameConst::ColorVariationItemIndexStart) {
                if (obtained == id) return false;
            } else if (const ColorVariationData* row = ColorVariationData::Find(obtained);
                       row && row->PartTypeId == id) {
                return false;
            }
        }
    }
    return Item::IsViewedItem(id, isNewItem);
}

void PartsItem::OnClicked() {
    if (!tableData) return;
    // Marking comes before the ownership test, so a click on a part that is not owned counts as a
    // look at it too.
    if (MarkViewed(tableData->TypeId)) ResetStatus();
    // The purchase branch ends here: the part is not put on and onSelected is not called.
    if (!HasItem(tableData->TypeId, tableData->RequireCookie)) {
        PurchaseItemWithCookie();
        return;
    }
    Character* character = MainScene::EditingCharacter();
    if (!character) return;
    if (IsColorVariation()) {
        const auto rows = Variations();
        // An earlier choice is kept. Otherwise the first owned row in list order is taken, and the
        // id stays 0 when no colour is owned.
        if (selectedColorVariationId == 0) {
            for (const ColorVariationData* row : rows) {
                if (!ColorVariationManager::HasColor(*row)) continue;
                selectedColorVariationId = row->ColorVariationId;
                break;
            }
        }
        // The lambda writes this by reference, so it holds the result of ChangePartsItem once
        // Record has run it. The strip opens only when that result is true.
        bool worn = false;
        CharacterSlotStep::Record(*character, static_cast<PartType>(enumTypeValue), [&] {
            worn = character->ChangePartsItem(static_cast<PartType>(enumTypeValue), *tableData,
                                              selectedColorVariationId);
        });
        if (worn) OpenColorSelector(selectedColorVariationId, rows);
    } else {
        CharacterSlotStep::Record(*character, static_cast<PartType>(enumTypeValue), [&] {
            character->ChangePartsItem(static_cast<PartType>(enumTypeValue), *tableData,
                                       selectedColorVariationId);
        });
        // The strip may still show the colours of a part clicked earlier, and this part has none
        // to offer.
        if (PartsColorSelector* selector = PartsColorSelector::Instance()) selector->Close(true);
    }
    if (onSelected) onSelected();
}

// The purchase goes through two callbacks: AskToBuy supplies the box and its text, and the box is
// given GetItemWithCookie as its action, which pays the row's price.
void PartsItem::PurchaseItemWithCookie() {
    if (!tableData) return;
    AskToBuy(tableData->RequireCookie, [this](MessageBoxYesNo& box, const std::string& text) {
        box.Open(text, *tableData, [this] { GetItemWithCookie(); });
    });
}

void PartsItem::GetItemWithCookie() {
    if (tableData) PayAndTake(tableData->RequireCookie);
}

// Ownership is stored first, then the colour of the first variation row if there is one, so that a
// part with variations comes with a colour. No other row's colour is granted here.
void PartsItem::OnPurchase() {
    SaveData* saveData = SaveData::Instance();
    if (!tableData || !saveData) return;
    saveData->PurchaseItem(tableData->TypeId, true);
    const auto rows = Variations();
    if (!rows.empty())
        saveData->ObtainVariationColor(rows.front()->ColorVariationId, tableData->TypeId);
    ShowReward(AssetLoader::GetItemIconSprite(tableData->IconName), RewardIconScale,
               tableData->GradationColor);
}

// Picking the current colour again does nothing, so no step is recorded for it: with 5 selected, 5
// is ignored, while 7 is stored and put on. The choice is stored even without an editing
// character, and a later click uses it.
void PartsItem::OnSelectedVariationColor(int32_t colorVariationId) {
    if (colorVariationId == selectedColorVariationId || !tableData) return;
    selectedColorVariationId = colorVariationId;
    if (Character* character = MainScene::EditingCharacter())
        CharacterSlotStep::Record(*character, static_cast<PartType>(enumTypeValue), [&] {
            character->ChangePartsItem(static_cast<PartType>(enumTypeValue), *tableData,
                                       colorVariationId);
        });
}

// The id is stored before the strip opens, so that picking the colour already worn is recognised
// as no change.
void PartsItem::OpenColorSelector(int32_t colorVariationId) {
    selectedColorVariationId = colorVariationId;
    OpenColorSelector(colorVariationId, Variations());
}

void PartsItem::OpenColorSelector(int32_t colorVariationId,
                                  const std::vector<const ColorVariationData*>& rows) {
    PartsColorSelector* selector = PartsColorSelector::Instance();
    if (!selector) return;
    // The strip may call back after this widget is gone. The weak handle then gives null and the
    // pick is dropped, where a captured `this` would dangle.
    engine::WeakHandle<PartsItem> self(this);
    selector->Open(
        colorVariationId, IsShopItem(),
        [self](int32_t picked) {
            if (PartsItem* item = self.Get()) item->OnSelectedVariationColor(picked);
        },
        image ? image->GetSprite() : nullptr, rows);
}

bool PartsItem::IsShopItem() const {
    return tableData && tableData->ShopIndex != 0;
}

// Copies the list of pointers, not the rows they point to. A missing list becomes an empty one, so
// callers need no null check.
std::vector<const ColorVariationData*> PartsItem::Variations() const {
    if (!tableData || !colorVariationManager) return {};
    const auto* rows = colorVariationManager->GetData(tableData->TypeId);
    return rows ? *rows : std::vector<const ColorVariationData*>{};
}
