/*
 * Fills the contents list from the game's data tables when the list starts. Awake finds the
 * manager that Start later asks about hairs. Start clones the entry template for the parts with
 * colour variations, then for the parts in the box's pool, and gives each entry the same preview
 * to open.
 */
#include "economy/RandomBoxItems.h"

#include <string>
#include <unordered_set>

#include "data/AssetLoader.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "economy/RandomBoxContentsPreview.h"
#include "economy/RandomBoxItem.h"
#include "economy/RandomBoxManager.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(RandomBoxItems)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(RandomBoxItems, "", {{"preview", Node, true}})

void RandomBoxItems::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    preview = binder.Find<RandomBoxContentsPreview>(fields, "preview");
}

void RandomBoxItems::Awake() {
    randomBoxManager = GetNode()->GetComponentInParent<RandomBoxManager>();
}

void RandomBoxItems::Start() {
    const nlohmann::json* layout = AssetLoader::GetUI(ItemTemplate);
    if (!layout) {
        engine::Log::Warning("RandomBoxItems: no entry template");
        return;
    }
    // Clones the template below this node and returns its entry component. The result is null when
    // the clone fails or carries no RandomBoxItem, and the loops below then move on to the next
    // entry.
    const auto add = [&](const std::string& name) -> RandomBoxItem* {
        engine::Node* node = engine::LayoutLoader::Instantiate(*layout, GetNode(), ItemTemplate);
        if (!node) return nullptr;
        node->SetName(name);
        return node->GetComponent<RandomBoxItem>();
    };
    std::unordered_set<int32_t> seen;
    for (int i = 0; i < ColorVariationData::Size(); ++i) {
        const int32_t partTypeId = ColorVariationData::At(i)->PartTypeId;
        // The table has one row per variation, so a part can come up repeatedly: rows for parts 7,
        // 9, 7 give two entries, in the order 7, 9. The set means that a part's rows need not be
        // neighbours.
        if (!seen.insert(partTypeId).second) continue;
        if (RandomBoxItem* item = add("RandomBoxItem_" + std::to_string(partTypeId)))
            item->InitializeColorVariationItem(partTypeId, preview.Get());
    }
    engine::Log::Info("RandomBoxItems - AddColorVariationItem Completed!");
    for (int i = 0; i < PartsData::Size(); ++i) {
        const PartsData* part = PartsData::At(i);
        // Without a manager no hair is listed, while the entries above remain. The first question
        // to the manager also builds the pool if that has not happened yet.
        if (!randomBoxManager || !randomBoxManager->IsInRandomBox(*part)) continue;
        if (RandomBoxItem* item = add("GradationHairItem_" + std::to_string(part->TypeId)))
            item->InitializeGradationHair(part->TypeId, preview.Get());
    }
    engine::Log::Info("RandomBoxItems - AddGradationHair Completed!");
}
