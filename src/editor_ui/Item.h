#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

class MessageBoxYesNo;

namespace engine {
class Image;
class Node;
class Sprite;
}  // namespace engine

// One catalogue widget's behaviour for one item kind: finds the widget's marks, shows the price
// and new marks from the save data and answers the widget's tap. Exactly one behaviour of a
// widget is enabled at a time.
class Item : public engine::Component {
  public:
    // Names of the widget's children.
    static constexpr const char* SelectedName = "Selected";
    static constexpr const char* ColorMarkName = "ColorMark";
    static constexpr const char* CookieMark01Name = "CookieMark_01";
    static constexpr const char* CookieMark02Name = "CookieMark_02";
    static constexpr const char* IconName = "Icon";
    static constexpr const char* NewMarkName = "NewMark";

    const char* TypeName() const override { return "Item"; }

    // The selection mark.
    engine::Node* Selected() const { return Mark(&Marks::selected); }
    // The mark of an item with colour variations.
    engine::Node* ColorMark() const { return Mark(&Marks::colorMark); }
    // The price marks for prices up to 50 cookies and above.
    engine::Node* CookieMark_01() const { return Mark(&Marks::cookieMark01); }
    engine::Node* CookieMark_02() const { return Mark(&Marks::cookieMark02); }
    // The icon's node and the new mark.
    engine::Node* Icon() const { return Mark(&Marks::icon); }
    engine::Node* NewMark() const { return Mark(&Marks::newMark); }

    // The icon's image, on which the icon sprite and material are set.
    engine::Image* image = nullptr;
    // Set by the list that owns the widget: run after the widget was applied, so that the list
    // keeps its selection marks.
    std::function<void()> onSelected;
    // The category the widget was listed under.
    int32_t enumTypeValue = 0;
    // The listed row's id (a skin's index for skins).
    int32_t typeId = 0;

    // Stores the listing, finds the marks, hides the colour mark, names the widget after the
    // item and makes the widget's tap call OnClicked.
    virtual void Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                            bool isGradationColor);
    // Hides the selection, price and new marks.
    virtual void ResetStatus();
    // The widget was tapped.
    virtual void OnClicked() {}
    // True when no new mark shows: the row is not flagged new, or the user has viewed it.
    virtual bool IsViewedItem(int32_t id, bool isNewItem) const;
    // Starts buying the item with cookies.
    virtual void PurchaseItemWithCookie() {}
    // Pays the price and takes the item.
    virtual void GetItemWithCookie() {}
    // Records the purchase and announces it.
    virtual void OnPurchase() {}

    // Shows or hides the selection mark.
    void SetSelectedShown(bool shown);
    // The user owns the item: it is free, or it was bought.
    static bool HasItem(int32_t id, int32_t requireCookie);
    // True when the balance covers `requireCookie`; otherwise opens the not-enough-cookie box and
    // returns false. The follow-up action is for the box's rewarded advertisement, which runs it
    // after paying; this build has no advertisements, so the box's yes only logs.
    static bool CheckEnoughCookie(int32_t requireCookie, std::function<void()> onNextEarnedReward);

  protected:
    // Starts buying for `price` cookies: with too few, the not-enough-cookie box; otherwise the
    // price token is set and `openBox` opens the yes/no box with the question, whose yes should
    // run GetItemWithCookie.
    void AskToBuy(int32_t price,
                  const std::function<void(MessageBoxYesNo&, const std::string&)>& openBox);
    // Takes `price` from the balance, then OnPurchase and ResetStatus (the price mark goes).
    void PayAndTake(int32_t price);
    // Opens the single-item reward popup with `sprite` at `scale`.
    static void ShowReward(std::shared_ptr<engine::Sprite> sprite, float scale,
                           bool isGradationColor);
    // Clears the newly-obtained state of `id`, or else its never-viewed state; true on a change.
    static bool MarkViewed(int32_t id);
    // Shows the price mark of `requireCookie` when the item is not owned and the new mark when
    // it is not viewed.
    void ShowPriceAndNewMarks(int32_t id, int32_t requireCookie, bool isNewItem);
    // Shows or hides a mark that may be missing from the template.
    static void SetShown(engine::Node* node, bool shown);

  private:
    // The widget's children found by name; none of them before the first Initialize.
    struct Marks {
        engine::Node* selected = nullptr;
        engine::Node* colorMark = nullptr;
        engine::Node* cookieMark01 = nullptr;
        engine::Node* cookieMark02 = nullptr;
        engine::Node* icon = nullptr;
        engine::Node* newMark = nullptr;
    };

    // One of the marks, looked up again first when any node was destroyed since they were
    // found (a pooled widget keeps its children, so this is rare).
    engine::Node* Mark(engine::Node* Marks::*mark) const;
    // Looks the marks up among the widget's children.
    void FindMarks() const;

    mutable Marks marks;
    // Nodes destroyed before the marks were looked up; empty until the first Initialize.
    mutable std::optional<uint64_t> marksFoundAt;
};
