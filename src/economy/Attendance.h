#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Popup.h"
#include "core/Subscription.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/LocalDateTime.h"

class AttendanceDailySlot;
class Character;
class PartsData;
class UIButton;

namespace engine {
class Image;
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// The daily attendance popup: the current set's 28 days with today's check mark, the set's
// number, a preview character wearing the whole set and its bonus part. It opens when the main
// scene starts on a day after the last one taken; one tap anywhere on it takes the day's reward
// (cookies, or the week's parts and on the last day the bonus) and closes it.
//
// Layout fields (node names): "character" (a Character), "bonusIcon" (an image), "setName"
// (a text), "dailySlots" (the parent of the day slots), "acceptButton" (a UIButton, the popup's
// own).
class Attendance : public Popup<Attendance> {
  public:
    // Phrase keys of the set's number ("{0}" stands for it) and of the reward popup.
    static constexpr const char* SetNameKey = "Text/AttendanceSetName";
    static constexpr const char* RewardTextKey = "Text/GotAttendanceReward";
    // Name of the day slot template.
    static constexpr const char* SlotTemplate = "AttendanceDailySlot";
    // Suffix of the one icon that shows a day's two parts together.
    static constexpr const char* PlusIconSuffix = "_plus";
    // Scale of the part pictures in the reward popup.
    static constexpr float RewardItemScale = 1.25f;

    // The reward rows of one set index: the main part and the back hair paid with it.
    struct RewardRows {
        const PartsData* main = nullptr;
        const PartsData* backHair = nullptr;
    };

    const char* TypeName() const override { return "Attendance"; }

    Character* character = nullptr;
    engine::Image* bonusIcon = nullptr;
    engine::Text* setName = nullptr;
    engine::Node* dailySlots = nullptr;
    UIButton* acceptButton = nullptr;
    // The current set's rows in table order, read when the popup opens.
    std::vector<const PartsData*> setItems;
    // The rows being paid.
    const PartsData* rewardItemData1 = nullptr;
    const PartsData* rewardItemData2 = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Popup wake, then listens for the start of the main scene.
    void Awake() override;
    // Wires the accept button.
    void InitializeSelf() override;

    // True when a reward is due now: today's date is later than the date of the last one.
    bool CanAttendance() const;
    // True when a reward taken at `last` makes one due at `now` (calendar dates, local time).
    static bool CanAttendance(LocalDateTime last, LocalDateTime now);

    // Reads the set, then closes at once when it has no rows, else builds the calendar.
    void OnOpened() override;
    // Takes the day's reward and closes the popup.
    void OnClickAccept();

    // The rows of `items` (in order) for set index `setIndex`: a later row replaces an earlier
    // one of the same role.
    static RewardRows ChooseRewardRows(const std::vector<const PartsData*>& items, int setIndex);
    // The icon names the reward popup shows for `rows`: a "_plus" icon alone when one exists
    // (the main part's first), else the icon of each row that is set. `iconExists` answers
    // whether an item icon of that name ships.
    static std::vector<std::string> RewardIconNames(
        const RewardRows& rows, const std::function<bool(const std::string&)>& iconExists);
    // The phrase `key` with "{0}" filled by `value`.
    static std::string Format(std::string_view key, int value);

  private:
    // An index outside 1 to 28 (damaged or merged data) is moved into range: above 28 the
    // next set's first day, below 1 the first day.
    static void MendAttendanceIndex();
    // Pays `rows` (the ones not owned when `skipOwned`) and shows them in the reward popup of
    // day `dayIndex`, whose close runs `closed`; false when nothing was paid.
    bool PayParts(const RewardRows& rows, int dayIndex, bool skipOwned,
                  std::function<void()> closed);
    // Pays an ordinary day's cookies and records the day, flushed together.
    void PayCookies(int dayIndex);
    // After a parts day's rows: records the day, on day 28 with the bonus paid.
    void CheckBonus(int dayIndex);
    // Sends "attendance" with the values before the change, moves to the next day (past 28 the
    // next set's first) and stores today's date.
    static void RecordDay();
    // Creates the 28 slots once and sets each up for today.
    void BuildCalendar();

    // The day slots, created on the first opening with a set.
    std::vector<engine::WeakHandle<AttendanceDailySlot>> slots;
    // Opens the popup when the main scene starts and a reward is due.
    Subscription mainSceneStarted;
};
