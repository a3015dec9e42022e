#pragma once

#include <algorithm>
#include <vector>

#include "data/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/RectMask2D.h"
#include "engine/scene/Node.h"

// The pooling rule of the slot lists: widget i shows record i, in the records' order; missing
// widgets come from a user-interface template, surplus ones are hidden and kept for reuse. A
// widget builds its picture of the record (a character preview, a background thumbnail) only
// once it lies in the list's viewport, so that a long list costs no more than the few slots seen.
class SlotPool {
  public:
    // True when `widget` overlaps the clipping viewport of its list (the nearest masking
    // ancestor), or when it lies in none.
    static bool IsInView(const engine::Node& widget) {
        const engine::Node* parent = widget.Parent();
        const auto* mask = parent ? parent->GetComponentInParent<engine::RectMask2D>() : nullptr;
        if (!mask) return true;
        engine::Vec2 corners[4];
        widget.Rect().WorldCorners(corners);
        const engine::Rect view = mask->WorldRect();
        float low = corners[0].y, high = corners[0].y;
        for (const engine::Vec2& corner : corners) {
            low = std::min(low, corner.y);
            high = std::max(high, corner.y);
        }
        return high >= view.y && low <= view.y + view.height;
    }

    // Shows `records` in `pool` under `parent`; `set(widget, record)` puts a record into a
    // widget of class Slot made from template `templateName`.
    template <typename Slot, typename Records, typename Set>
    static void Refresh(std::vector<Slot*>& pool, engine::Node* parent, const char* templateName,
                        const Records& records, Set set) {
        size_t shown = 0;
        const size_t before = pool.size();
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
        if (pool.size() > before)
            engine::Log::InfoF("Slot list: {} {} widgets in the pool", pool.size(), templateName);
    }
};
