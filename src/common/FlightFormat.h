#pragma once
// Display texts of the booking's date and time fields
// for the Flights list.
#include <string>

namespace tolvik {

// "20031029" -> "29OCT". The day is the last two characters as they stand;
// a month outside 1..12, or no two digits at positions 5 and 6, gives the day alone.
std::string FormatFlightDate(const std::string& date);

// Left-pads HMM or HHMM with zeros to four characters: "930" -> "0930", "" -> "0000".
std::string FormatFlightTime(const std::string& time);

} // namespace tolvik
