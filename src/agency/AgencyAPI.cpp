/*
 * Opens the host session, and only on "OK" resets the booking tables to one row, clears the nett
 * fields and sets both fare numbers to "UNKNOWN".
 */
#include "agency/AgencyAPI.h"

namespace tolvik {

std::string OpenHostConnection(AgencyAPI& api)
{
    const std::string status = OpenHostSession(api);
    if (status == "OK") {
        api.arrNames.Reset(1);
        api.arrFlights.Reset(1);
        api.strNettAi.clear();
        api.strNettVc.clear();
        api.strPrivateFareNum = "UNKNOWN";
        api.strPublishedFareNum = "UNKNOWN";
    }
    return status;
}

} // namespace tolvik
