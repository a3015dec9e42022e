#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "data/AssetLoader.h"
#include "editor_ui/SlotWindow.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/RectMask2D.h"
#include "engine/scene/Node.h"

// The pooling rule of the slot lists: only the records whose rows can lie in the list's viewport
// have widgets (a SlotWindow, with spacers for the rows above and below), in the records' order.
// A widget keeps the record it showed while that record stays in the window, so that scrolling
// by a row rebinds one widget and not all of them; missing widgets come from a user-interface
// template, surplus ones are hidden and kept for reuse. A widget builds its picture of the record
// (a character preview, a background thumbnail) only once it lies in the viewport.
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

    // Shows the records of `window` in `pool` under `parent`; `set(widget, record)` puts a
    // record into a widget of class Slot made from template `templateName`. A widget's record is
    // told by its `saveData.slotId`.
    template <typename Slot, typename Records, typename Set>
    static void Refresh(std::vector<Slot*>& pool, SlotWindow& window, engine::Node* parent,
                        const char* templateName, const Records& records, Set set) {
        const size_t before = pool.size();
        if (pool.empty() && !records.empty() && !Make(pool, parent, templateName)) return;
        const float rowHeight = pool.empty() ? 0 : pool.front()->GetNode()->Rect().Size().y;
        window.Update(records.size(), rowHeight);
        const size_t first = window.First(), count = window.Count();
        // Widgets that show a record of the window keep it; the others are free.
        std::unordered_map<int32_t, size_t> places;
        for (size_t i = 0; i < count; ++i) places.emplace((records.begin() + first + i)->slotId, i);
        std::vector<Slot*> placed(count, nullptr);
        std::vector<Slot*> spare;
        for (Slot* slot : pool) {
            auto place = places.find(slot->saveData.slotId);
            if (place != places.end() && !placed[place->second])
                placed[place->second] = slot;
            else
                spare.push_back(slot);
        }
        for (size_t i = 0; i < count; ++i) {
            Slot*& slot = placed[i];
            if (!slot && !spare.empty()) {
                slot = spare.back();
                spare.pop_back();
            }
            if (!slot && !(slot = Make(pool, parent, templateName))) break;
            slot->GetNode()->SetActive(true);
            slot->GetNode()->SetAsLastSibling();
            set(*slot, *(records.begin() + first + i));
        }
        for (Slot* slot : spare) slot->GetNode()->SetActive(false);
        window.PlaceSpacers(records.size(), rowHeight);
        if (pool.size() > before)
            engine::Log::InfoF("Slot list: {} {} widgets in the pool", pool.size(), templateName);
    }

  private:
    // Adds a widget made from `templateName` to `pool`; null (logged) when the template is
    // missing.
    template <typename Slot>
    static Slot* Make(std::vector<Slot*>& pool, engine::Node* parent, const char* templateName) {
        const nlohmann::json* layout = AssetLoader::GetUI(templateName);
        engine::Node* node =
            layout ? engine::LayoutLoader::Instantiate(*layout, parent, templateName) : nullptr;
        Slot* slot = node ? node->GetComponent<Slot>() : nullptr;
        if (!slot) {
            engine::Log::ErrorF("Slot list: the template '{}' is missing", templateName);
            return nullptr;
        }
        pool.push_back(slot);
        return slot;
    }
};
