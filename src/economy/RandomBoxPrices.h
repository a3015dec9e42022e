#pragma once

#include <cstdint>

class SaveData;

// What the next single draw of the random box costs, chosen from the balances: the daily free
// draw when it is due, else 10 star tickets when 10 or more are held, else 40 cookies, else it
// cannot be paid (the not-enough-cookie box).
enum class RandomBoxPrice {
    Free,
    StarTicket,
    Cookie,
    NotEnough,
};

// Chooses prices of random-box draws.
class RandomBoxPrices {
  public:
    // The price of a single draw with these facts.
    static RandomBoxPrice Single(bool freeDue, int32_t starTickets, int32_t cookies);
    // The price of a single draw with the save data's balances and today's date.
    static RandomBoxPrice Single(const SaveData& saveData);
    // True when the daily free draw is due: today is later than the day of the last one.
    static bool CanUseFree(const SaveData& saveData);
    // True when star tickets pay for a single draw (at least 10 held).
    static bool CanUseStarTicket(const SaveData& saveData);
    // Cookies a multiple draw needs before it starts (40 for each of 10 prizes).
    static int32_t MultipleCookies();
};
