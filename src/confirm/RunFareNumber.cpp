/*
 * Reads the latest stored fare number at most twice and accepts only a positive whole number. When
 * both reads fail, it warns the agent that the fare may remain in the booking and returns nullopt.
 */
#include "confirm/RunFareNumber.h"

#include "host/TextNumbers.h"
#include "quote/FareQuoteRun.h"
#include "quote/QuoteSupport.h"

namespace tolvik {

std::optional<int32_t> TakeRunFareNumber(AgencyAPI& api, const std::string& entry)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<int32_t> number = quote_detail::NearestInt32(Trim(GetLatestStoredFareNum(api)));
        if (number && *number > 0)
            return number;
    }
    api.Message("The host stored a fare for " + entry
                    + " but its number could not be read. That stored fare may remain in the booking: please "
                      "check the booking's stored fares.",
                kApplicationTitle, MessageIcon::Error);
    return std::nullopt;
}

} // namespace tolvik
