/*
 * Decides whether a date falls in a yearly window by turning both its ends into day numbers and
 * comparing them with today's. IsOpenDate first works out which year each end belongs to, and
 * DayOf then converts and validates the text.
 */
#include "economy/BoutiqueSaleWindow.h"

#include <chrono>

namespace {

// Days from the zero date to 1970-01-01.
constexpr int64_t UnixEpochDay = LocalDateTime::UnixEpochTicks / LocalDateTime::TicksPerDay;

// A two-digit decimal number, or -1.
int TwoDigits(std::string_view text) {
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
        return -1;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

std::optional<int64_t> BoutiqueSaleWindow::DayOf(int year, std::string_view monthDay) {
    if (monthDay.size() != 5 || monthDay[2] != '/') return std::nullopt;
    const int month = TwoDigits(monthDay.substr(0, 2));
    int day = TwoDigits(monthDay.substr(3, 2));
    // Text that is not digits gives -1 and is refused here too.
    if (month < 1 || month > 12 || day < 1) return std::nullopt;
    const std::chrono::year y{year};
    if (month == 2 && day == 29 && !y.is_leap()) day = 28;
    const std::chrono::year_month_day date{y, std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // Refuses days the month lacks, such as "04/31" or "02/30".
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count() + UnixEpochDay;
}

bool BoutiqueSaleWindow::IsOpenDate(std::string_view openDate, std::string_view closeDate,
                                    LocalDateTime now) {
    if (openDate.empty() || closeDate.empty()) return true;
    const int openMonth = TwoDigits(openDate.substr(0, openDate.find('/')));
    const int closeMonth = TwoDigits(closeDate.substr(0, closeDate.find('/')));
    if (openMonth < 0 || closeMonth < 0) return false;
    const std::chrono::year_month_day today{
        std::chrono::sys_days(std::chrono::days(now.DayNumber() - UnixEpochDay))};
    const int year = int(today.year());
    const int month = int(unsigned(today.month()));
    int openYear = year;
    int closeYear = year;
    // For "11/15" to "01/10", December 2024 looks at a close in 2025, January 2025 at an open in
    // 2024, and June lies between the two months and is closed.
    if (closeMonth < openMonth) {
        if (month >= openMonth)
            closeYear = year + 1;
        else if (month > closeMonth)
            return false;
        else
            openYear = year - 1;
    }
    const std::optional<int64_t> open = DayOf(openYear, openDate);
    const std::optional<int64_t> close = DayOf(closeYear, closeDate);
    if (!open || !close) return false;
    // Adding one day to the close keeps the item on sale through the whole close day.
    return *open <= now.DayNumber() && now.DayNumber() < *close + 1;
}
