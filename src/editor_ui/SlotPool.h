#pragma once

#include <vector>

#include "data/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"

// The pooling rule of the slot lists: widget i shows record i, in the records' order; missing
// widgets come from a user-interface template, surplus ones are hidden and kept for reuse.
class SlotPool {
  public:
    // Shows `records` in `pool` under `parent`; `set(widget, record)` puts a record into a
    // widget of class Slot made from template `templateName`.
    template <typename Slot, typename Records, typename Set>
    static void Refresh(std::vector<Slot*>& pool, engine::Node* parent, const char* templateName,
                        const Records& records, Set set) {
        size_t shown = 0;
        for (const auto& record : records) {
            if (shown == pool.size()) {
                const nlohmann::json* layout = AssetLoader::GetUI(templateName);
                engine::Node* node =
                    layout ? engine::LayoutLoader::Instantiate(*layout, parent, templateName)
                           : nullptr;
                Slot* slot = node ? node->GetComponent<Slot>() : nullptr;
                if (!slot) {
                    engine::Log::ErrorF("Slot list: the template '{}' is missing", templateName);
                    break;
                }
                pool.push_back(slot);
            }
            Slot* slot = pool[shown++];
            slot->GetNode()->SetActive(true);
            slot->GetNode()->SetAsLastSibling();
            set(*slot, record);
        }
        for (size_t i = shown; i < pool.size(); ++i) pool[i]->GetNode()->SetActive(false);
    }
};
