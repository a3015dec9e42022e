#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Popup.h"

class UIButton;

namespace engine {
class Image;
class Node;
class Sprite;
class Text;
}  // namespace engine

// The reward popup: announces one item, the items of an attendance day, or a cookie amount
// (with the attendance day when there is one). Its callback runs after every close, the back
// key included.
//
// Layout fields (node names): "attendanceDay", "cookie" (groups), "item1", "item2" (images),
// "cookieCount", "dayText", "message" (texts), "closeButton" (a UIButton).
class GetItemPopup : public Popup<GetItemPopup> {
  public:
    // A parameterless callback; an empty one is skipped.
    using Action = std::function<void()>;
    // Phrase key of the day line; "{0}" stands for the day number.
    static constexpr const char* DayTextKey = "Text/AttendanceDay";

    const char* TypeName() const override { return "GetItemPopup"; }

    // The group showing the attendance day, with its text.
    engine::Node* attendanceDay = nullptr;
    engine::Text* dayText = nullptr;
    // The group showing a cookie amount, with its text.
    engine::Node* cookie = nullptr;
    engine::Text* cookieCount = nullptr;
    // The first and second item pictures.
    engine::Image* item1 = nullptr;
    engine::Image* item2 = nullptr;
    engine::Text* message = nullptr;
    UIButton* closeButton = nullptr;
    // Runs after the popup has closed, for the current opening.
    Action onClosed;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the close button.
    void InitializeSelf() override;

    using Popup<GetItemPopup>::Open;
    // Single item: `sprite` at `scale`; closing reports the part-getting mission's progress.
    void Open(std::shared_ptr<engine::Sprite> sprite, float scale, const std::string& messageText,
              bool isGradationColor);
    // Day items: the first two of `sprites` at `scale` under "DAY {0}" filled with `dayIndex`.
    void Open(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, float scale,
              int32_t dayIndex, const std::string& messageText, bool isGradationColor,
              Action closed);
    // Cookies: the amount, under the day line when `dayIndex` is above 0.
    void Open(int32_t cookieCountValue, int32_t dayIndex, const std::string& messageText,
              Action closed);

    // The base bookkeeping, then onClosed.
    void OnClosed() override;

  private:
    // Shows the day line with `dayIndex`.
    void ShowDay(int32_t dayIndex);
    // Shows or hides a node that may be missing from the layout.
    static void SetShown(engine::Node* node, bool shown);
};
