#pragma once
// The booking tables: the passengers and flights of the booking retrieved at
// start-up, and its record locator. A section of the module state AgencyAPI.
#include "booking/TableColumns.h"
#include "common/TextTable.h"

#include <string>

namespace tolvik {

struct BookingTables {
    TextTable arrNames{names_col::kCount};
    TextTable arrFlights{flights_col::kCount};
    std::string strRecordLocator;
};

} // namespace tolvik
