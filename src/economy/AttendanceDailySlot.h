#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

class PartsData;

namespace engine {
class Image;
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// One day of the attendance calendar: its number, whether it is taken, and what it pays (cookies
// or the parts of its week).
//
// Layout fields (node names): "check", "cookie" (objects), "partsIcon1", "partsIcon2" (images),
// "day" (a text).
class AttendanceDailySlot : public engine::Component {
  public:
    // Phrase key of the day number; "{0}" stands for the day.
    static constexpr const char* DayTextKey = "Text/AttendanceSlotDay";
    // The pop-in of today's check mark: pause, grow, settle (seconds), and the overshoot.
    static constexpr float CheckPopDelay = 0.5f;
    static constexpr float CheckPopGrowSeconds = 0.2f;
    static constexpr float CheckPopSettleSeconds = 0.1f;
    static constexpr float CheckPopOvershoot = 1.2f;

    const char* TypeName() const override { return "AttendanceDailySlot"; }

    // Shown when the day is taken (or its parts are owned).
    engine::Node* check = nullptr;
    // Shown when the day pays cookies.
    engine::Node* cookie = nullptr;
    // The day's part pictures.
    engine::Image* partsIcon1 = nullptr;
    engine::Image* partsIcon2 = nullptr;
    engine::Text* day = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Stops the check mark's pop-in.
    void OnDestroy() override;

    // Sets up the slot of day `index` while `currDate` is the day the next reward pays; a
    // parts day shows the icons of the rows of `setItems` for its week.
    void Initialize(int index, int currDate, const std::vector<const PartsData*>& setItems);

  private:
    // Shows `image` with the item icon `iconName`.
    static void ShowIcon(engine::Image* image, const std::string& iconName);
};
