#pragma once
// What the quote runs keep between clicks: the fare quote entries, the stored
// fare numbers and display lines, the stored quotes' currencies and decimal
// places, and the receivable splitting. A section of the module state AgencyAPI.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tolvik {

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
    // Of those passengers, the ones whose entries after the receivable (the
    // "NP." remarks, then the received-from entry) did not all go out, with
    // the entries still to send.
    std::map<int, std::vector<std::string>> arrUnsentAfterReceivable;
};

} // namespace tolvik
