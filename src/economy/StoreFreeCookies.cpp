/*
 * Decides by calendar day whether free cookies are due, pays them and records the day.
 */
#include "economy/StoreFreeCookies.h"

#include "data/GameConst.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"

bool StoreFreeCookies::IsDue(LocalDateTime last, LocalDateTime now) {
    // Days count, not hours: cookies taken at 23:59 are due again at 00:01.
    return now.DayNumber() > last.DayNumber();
}

bool StoreFreeCookies::IsDue(const SaveData& saveData) {
    return IsDue(saveData.LastStoreFreeCookieDate, LocalDateTime::Now());
}

bool StoreFreeCookies::Take(SaveData& saveData) {
    if (!IsDue(saveData)) return false;
    SaveBatch operation;
    saveData.Cookie.SetValue(saveData.Cookie.Value() + GameConst::DailyFreeCookieCount);
    saveData.SaveLastStoreFreeCookieDate();
    return true;
}
