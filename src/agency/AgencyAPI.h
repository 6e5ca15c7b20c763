#pragma once
// The module state of AgencyAPI: one object, owned by the window, that every
// routine of the host link, booking, settings, quote and confirm layers works on.
// It is made of sections by what they hold; every field is still reached as
// api.<field>, and a routine that needs only some sections may take just those:
// the host code takes a HostSession (the workstation and the host link).
#include "booking/TableColumns.h"
#include "common/TextTable.h"
#include "host/HostConnection.h"
#include "settings/DefaultSettings.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tolvik {

// Booking tables
struct BookingTables {
    TextTable arrNames{names_col::kCount};
    TextTable arrFlights{flights_col::kCount};
    std::string strRecordLocator;
};

// Default settings
struct SettingsState {
    DefaultSettings settings;
};

// Fare quote entries, runs, stored quote currencies and receivable splitting
struct QuoteState {
    // Fare quote entries
    std::string strPrivateQuoteCommand;
    std::string strPublishedQuoteCommand;

    // Fare quote runs
    std::string strPrivateFareNum = "UNKNOWN";
    std::string strPublishedFareNum = "UNKNOWN";
    std::vector<std::string> arrPrivateQuoteLines;
    bool isPrivateQuoteRead = false;
    std::vector<std::string> arrPublishedQuoteLines;
    bool isPublishedQuoteRead = false;
    std::string strNettAi;
    std::string strNettVc;

    // Stored quote currencies and decimal places
    std::string strPrivateCurrency;
    int32_t intPrivateDecPos = 0;
    std::string strPublishedCurrency;
    int32_t intPublishedDecPos = 0;
    int32_t intPublishedBaseDecPos = 0;

    // Receivable splitting
    std::string strReceivableRest;

    // Multi confirmation: the passengers (table rows) that a Confirm which then
    // failed had completed in the booking, each with the receivable entry it
    // was given there; emptied when a Confirm goes through.
    std::map<int, std::string> arrCompletedReceivables;
};

struct AgencyAPI : HostSession, BookingTables, SettingsState, QuoteState {};

// Opens the host session (see OpenHostSession) and, when it is "OK", starts the
// booking tables and the quote state afresh: "OK", "FAIL", "SIGN IN" or "".
std::string OpenHostConnection(AgencyAPI& api);

} // namespace tolvik
