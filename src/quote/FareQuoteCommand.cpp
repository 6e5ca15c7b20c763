/*
 * Builds the private and published fare-quote entries from the ticked Names and Flights rows and
 * the Quote tab. Both share a head of "FQP", the names, "/C" and the plating carrier. The private
 * entry then adds the private-fare piece, ":" and the contract letter; the published one adds
 * ":N". Both end with "/S", the segments and a currency modifier. Both entries are stored in
 * QuoteState before the requested one is returned.
 */
#include "quote/FareQuoteCommand.h"

#include "booking/TableColumns.h"
#include "common/TextNumbers.h"
#include "quote/QuoteSupport.h"

namespace tolvik {

using namespace quote_detail;

namespace {

constexpr const char* kSelectNameAndFlight = "Please select at least one customer name and one flight";
constexpr const char* kAdultEntry = "AD - Adult normal/excursion fares";

std::string CurrencyModifier(const QuoteTabView& quote, bool forPrivate)
{
    if (quote.quoteInUsd == 1) {
        int16_t box = forPrivate ? quote.quoteInUsdPrivate : quote.quoteInUsdPublished;
        return box == 1 ? "/*USD" : "";
    }
    if (quote.alternativeCurrency == 1) {
        // The published box counts whenever it is not clear (a greyed box too).
        bool on = forPrivate ? quote.alternativeCurrencyPrivate == 1 : quote.alternativeCurrencyPublished != 0;
        return on ? "/:USD" : "";
    }
    return {};
}

// contract01 gives "C"; otherwise contract02 or contract03 gives "P". With none set, the ":" is
// followed straight by "/S".
std::string ContractLetter(const QuoteTabView& quote)
{
    if (quote.contract01)
        return "C";
    if (quote.contract02 || quote.contract03)
        return "P";
    return {};
}

} // namespace

std::string PrivateFarePiece(const QuoteTabView& quote)
{
    const std::string pseudo = Trim(quote.pseudo);
    // The account is tested trimmed but appended as typed. Account "" with pseudo " P1 " gives
    // "-PRI*P1"; account "AC" with pseudo "" gives "-AC"; both empty give "".
    if (Trim(quote.account).empty())
        return pseudo.empty() ? std::string() : "-PRI*" + pseudo;
    return "-" + quote.account + (pseudo.empty() ? std::string() : "*" + pseudo);
}

std::string FormatFareQuoteCommand(const Workstation& workstation, const BookingTables& booking, QuoteState& quote,
                                   const AgentChoices& choices, const std::string& strQuoteType,
                                   const std::string& strPsgrTypeFilter)
{
    const NamesTabView& names = choices.names;
    std::string strTmpName;
    bool anyNameTicked = false, anyNamePassed = false;
    const std::string scnn = Trim(names.scnn);
    // The counter is 1-based; the name number is read from row i + 1 of the names table.
    for (size_t i = 1; i <= names.rows.size(); ++i) {
        const NameRowView& row = names.rows[i - 1];
        if (!row.ticked)
            continue;
        anyNameTicked = true;
        const std::string code = row.passengerCode.substr(0, 2);
        // A filtered-out passenger still counts as ticked. A filter that matches nobody returns
        // kNoPassengerTypeMatched with no message.
        if (!strPsgrTypeFilter.empty() && strPsgrTypeFilter != code)
            continue;
        anyNamePassed = true;
        if (!strTmpName.empty())
            strTmpName += ".";
        strTmpName += CellOrEmpty(booking.arrNames, names_col::kAbsNameNum, static_cast<int>(i) + 1);
        // Adult fares carry no type. Names "1" and "2", the second with a code starting "SC" and
        // SC nn "65", give "1.2*SC65".
        if (row.passengerCode != kAdultEntry) {
            strTmpName += "*" + code;
            if (code == "SC" && !scnn.empty())
                strTmpName += scnn;
        }
    }
    if (!anyNameTicked) {
        workstation.Message(kSelectNameAndFlight);
        return {};
    }
    if (!anyNamePassed)
        return kNoPassengerTypeMatched;

    const FlightsTabView& flights = choices.flights;
    std::string strTmpFlight;
    bool anyFlightTicked = false;
    for (size_t i = 1; i <= flights.rows.size(); ++i) {
        const FlightRowView& row = flights.rows[i - 1];
        if (!row.ticked)
            continue;
        anyFlightTicked = true;
        if (!strTmpFlight.empty())
            strTmpFlight += ".";
        strTmpFlight += CellOrEmpty(booking.arrFlights, flights_col::kSegNum, static_cast<int>(i) + 1);
        const std::string fareBasis = Trim(row.ticketingFareBasis);
        // Only the published entry carries a fare basis, as "@" plus the basis after its segment
        // number.
        if (strQuoteType == "Published" && !fareBasis.empty())
            strTmpFlight += "@" + fareBasis;
    }

    const QuoteTabView& quoteTab = choices.quote;
    const std::string contract = ContractLetter(quoteTab);
    if (!anyFlightTicked) {
        workstation.Message(kSelectNameAndFlight);
        return {};
    }

    const std::string plating = Trim(quoteTab.ticketModifiers.platingCarrier.text);
    const std::string head = "FQP" + strTmpName + "/C" + plating;

    const std::string privateEntry = head + PrivateFarePiece(quoteTab) + ":" + contract + "/S" + strTmpFlight
                                     + CurrencyModifier(quoteTab, true);

    quote.strPrivateQuoteCommand = privateEntry;
    quote.strPublishedQuoteCommand = head + ":N/S" + strTmpFlight + CurrencyModifier(quoteTab, false);

    if (strQuoteType == "Private")
        return quote.strPrivateQuoteCommand;
    if (strQuoteType == "Published")
        return quote.strPublishedQuoteCommand;
    // An unknown quote type returns "" but leaves both freshly built entries stored.
    workstation.Message("Error");
    return {};
}

} // namespace tolvik
