#pragma once
// The choices of an agent who takes the whole booking read into `api`: every
// name as an adult on the single path, every segment, pseudo 1A2B, plating
// carrier CX and the second contract.
#include "agency/AgencyAPI.h"
#include "common/SelectionViews.h"
#include "tests/support/PassengerCodes.h"

namespace tolvik::test {

inline AgentChoices WholeBookingChoices(const AgencyAPI& api)
{
    AgentChoices choices;
    for (int row = 2; row <= api.arrNames.RowCount(); ++row)
        choices.names.rows.push_back({true, kAD});
    for (int row = 2; row <= api.arrFlights.RowCount(); ++row)
        choices.flights.rows.push_back({true, ""});
    choices.names.fmrNo = true;
    choices.quote.pseudo = "1A2B";
    choices.quote.ticketModifiers.platingCarrier.text = "CX";
    choices.quote.contract02 = true;
    return choices;
}

} // namespace tolvik::test
