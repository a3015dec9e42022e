#pragma once

#include <cstdint>
#include <functional>

class SaveData;

// How the random box's result popups show the pieces of a boutique purchase: prices 50 and 500
// on the more-buttons, no clover or rare marks, nothing paid on top. The popups only show the
// pieces; the purchase gives them (Give, staged with its charge and flushed once) before it
// opens a popup. The more-buttons close the popup and then run `purchase` or `multiPurchase`;
// they are hidden when `soldOut` is set.
struct BoutiqueShowing {
    // True when the boutique item has nothing left to win.
    bool soldOut = false;
    // Buys one more piece from the same boutique item (an empty action is skipped).
    std::function<void()> purchase;
    // Buys up to ten more pieces from the same boutique item (an empty action is skipped).
    std::function<void()> multiPurchase;

    // Gives one boutique piece without flushing: a background item or a part becomes owned and
    // new, a colour variation is obtained with its part. False (logged) for an id that names no
    // row.
    static bool Give(SaveData& saveData, int32_t id);
};
