#pragma once
#include "host/AgencyAPI.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tolvik {

// The number of the fare the host stored for `entry`, asked right after the
// quote; asked once more when the answer is missing. When it is still
// unknown the agent is told that the fare may remain in the booking.
std::optional<int32_t> TakeRunFareNumber(AgencyAPI& api, const std::string& entry);

} // namespace tolvik
