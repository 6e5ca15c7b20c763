#pragma once
#include "agency/AgencyAPI.h"

#include <string>

namespace tolvik {

// "OK", "NO RLOC" or "" (response not parseable).
std::string RetrieveCurrentBooking(AgencyAPI& api);

} // namespace tolvik
