/*
 * Formats the booking's date and time texts for the Flights list. FormatFlightDate turns a
 * YYYYMMDD text into the day followed by the month's abbreviation, and FormatFlightTime left-pads
 * a time to four characters.
 */
#include "common/FlightFormat.h"

#include <array>

namespace tolvik {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string FormatFlightDate(const std::string& date)
{
    static constexpr std::array<const char*, 12> kMonths{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // "20031029" gives day "29" and month 10, so "29OCT". A five-character text gives back only
    // its last two characters.
    std::string day = date.size() < 2 ? date : date.substr(date.size() - 2);
    if (date.size() < 6 || !IsDigit(date[4]) || !IsDigit(date[5]))
        return day;
    int month = (date[4] - '0') * 10 + (date[5] - '0');
    if (month < 1 || month > 12)
        return day;
    return day + kMonths[static_cast<size_t>(month - 1)];
}

std::string FormatFlightTime(const std::string& time)
{
    // Texts of four characters or more are returned unchanged, so "12345" stays as it is.
    if (time.size() >= 4)
        return time;
    return std::string(4 - time.size(), '0') + time;
}

} // namespace tolvik
