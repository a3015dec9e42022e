#pragma once

#include <optional>
#include <string_view>

#include "persistence/LocalDateTime.h"

// The yearly sale window of a boutique item: an open and a close day written "MM/dd", the close
// day included. A window whose close month comes before its open month spans the new year. Empty
// days mean always on sale; a day that does not read as a calendar date takes the item off sale.
// "02/29" stands for the last day of February, so that a window ending then is not missed in
// the three years of four without that day.
class BoutiqueSaleWindow {
  public:
    // True when an item with this window is on sale at `now`.
    static bool IsOpenDate(std::string_view openDate, std::string_view closeDate,
                           LocalDateTime now);

  private:
    // The first moment of day "MM/dd" of `year` as days since the zero date; none when the text
    // is not exactly two digits, "/", two digits naming a day of that year.
    static std::optional<int64_t> DayOf(int year, std::string_view monthDay);
};
