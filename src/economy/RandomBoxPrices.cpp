/*
 * Decides how the next single draw is paid, trying the free draw, then star tickets, then cookies,
 * and works out the cookies for a multiple draw.
 */
#include "economy/RandomBoxPrices.h"

#include "data/GameConst.h"
#include "persistence/LocalDateTime.h"
#include "persistence/SaveData.h"

RandomBoxPrice RandomBoxPrices::Single(bool freeDue, int32_t starTickets, int32_t cookies) {
    // The order sets the priority: a user with enough of both pays with star tickets and keeps the
    // cookies.
    if (freeDue) return RandomBoxPrice::Free;
    if (starTickets >= GameConst::ConsumeStarTicketForOnce) return RandomBoxPrice::StarTicket;
    if (cookies >= GameConst::ConsumeCookieForRandomBox) return RandomBoxPrice::Cookie;
    return RandomBoxPrice::NotEnough;
}

RandomBoxPrice RandomBoxPrices::Single(const SaveData& saveData) {
    return Single(CanUseFree(saveData), saveData.StarTicket.Value(), saveData.Cookie.Value());
}

bool RandomBoxPrices::CanUseFree(const SaveData& saveData) {
    // Day numbers are compared, not elapsed hours, so a second draw on the same day is not free.
    return LocalDateTime::Now().DayNumber() > saveData.LastFreeRandomBoxDate.DayNumber();
}

bool RandomBoxPrices::CanUseStarTicket(const SaveData& saveData) {
    return saveData.StarTicket.Value() >= GameConst::ConsumeStarTicketForOnce;
}

int32_t RandomBoxPrices::MultipleCookies() {
    return GameConst::ConsumeCookieForRandomBox * GameConst::MultiRandomBoxCount;
}
