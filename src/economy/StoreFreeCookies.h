#pragma once

#include "persistence/LocalDateTime.h"

class SaveData;

// The store's free daily cookies as a save-data operation: 10 cookies once per calendar day, the
// cookies and the day taken staged and flushed once.
class StoreFreeCookies {
  public:
    // True when cookies taken at `last` make new ones due at `now` (calendar dates, local time;
    // a clock set back waits).
    static bool IsDue(LocalDateTime last, LocalDateTime now);
    // True when the save data's cookies are due now.
    static bool IsDue(const SaveData& saveData);
    // Pays the cookies and records today; false (nothing changed) when they are not due.
    static bool Take(SaveData& saveData);
};
