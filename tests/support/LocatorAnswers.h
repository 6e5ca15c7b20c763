#pragma once
// The agent at the record-locator dialog: gives `given` in turn (nullopt is
// the agent's Cancel), cancels once they run out, and counts in `asked` how
// often the dialog came up.
#include "booking/OpenBooking.h"

#include <deque>
#include <optional>
#include <string>

namespace tolvik::test {

inline RecordLocatorSource LocatorAnswers(std::deque<std::optional<std::string>>& given, int& asked)
{
    return [&given, &asked]() -> std::optional<std::string> {
        ++asked;
        if (given.empty())
            return std::nullopt;
        std::optional<std::string> next = given.front();
        given.pop_front();
        return next;
    };
}

} // namespace tolvik::test
