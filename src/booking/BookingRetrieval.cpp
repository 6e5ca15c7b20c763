/*
 * Asks the host over its XML channel for the current booking and copies it into the booking
 * tables: the record locator, one passenger row per first name paired with its surname group, and
 * one flight row per air segment. RetrieveCurrentBooking sends the request, parses the reply, and
 * then calls AddPassengers and AddSegments. A failed call is reported to the agent through the
 * host session.
 */
#include "booking/BookingRetrieval.h"

#include "booking/TableColumns.h"
#include "common/TextNumbers.h"
#include "common/XmlDom.h"
#include "host/HostConnection.h"

#include <array>

namespace tolvik {

namespace {

constexpr const char* kCurrentBookingRequest =
    "<AgencyPNRBFDisplay_7_0><PNRBFRetrieveMods><CurrentPNR /></PNRBFRetrieveMods></AgencyPNRBFDisplay_7_0>";

// Columns 4 to 23 of a passenger row as retrieval leaves them.
constexpr std::array<const char*, 20> kNameColumnsAtRetrieval = {
    "",        "NOT FINISHED", "UNKNOWN",  "UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN",
    "UNKNOWN", "UNKNOWN",      "RESERVED", "UNKNOWN", "",        "",        "",
    "UNKNOWN", "UNKNOWN",      "UNKNOWN",  "UNKNOWN", "UNKNOWN", "UNKNOWN"};

// Element c is both the child element read from an AirSeg and the column c + 1 it goes into, in
// the order of flights_col.
constexpr std::array<const char*, 10> kFlightColumns = {"SegNum",    "AirV",    "FltNum", "BIC",     "Dt",
                                                        "StartAirp", "EndAirp", "Status", "StartTm", "EndTm"};

// How many first names a surname group claims: the whole part of NumPsgrs,
// none when it is not a number, never more than the first names left.
size_t ClaimedNames(const std::string& numPsgrs, size_t namesLeft)
{
    // NumPsgrs "3" with two first names left gives 2; "0", "abc" or an empty text gives 0. The
    // negated test also turns a NaN into 0.
    const double value = ParseNumber(numPsgrs, '.').value_or(0.0);
    if (!(value >= 1.0))
        return 0;
    if (value >= static_cast<double>(namesLeft))
        return namesLeft;
    return static_cast<size_t>(WholePart(value));
}

void AddPassengers(BookingTables& booking, pugi::xml_node document)
{
    const auto surnames = SelectNodes(document, "AgencyPNRBFDisplay_7_0/PNRBFRetrieve/LNameInfo");
    const auto firstNames = SelectNodes(document, "AgencyPNRBFDisplay_7_0/PNRBFRetrieve/FNameInfo");
    size_t k = 0;
    for (pugi::xml_node surname : surnames) {
        // First names are used up in document order across surname groups. A group claiming 2
        // takes FNameInfo 0 and 1, and the next group starts at 2. The cap in ClaimedNames keeps k
        // within firstNames, so the subtraction never wraps. First names that no group claims get
        // no row.
        const size_t n = ClaimedNames(ChildText(surname, "NumPsgrs"), firstNames.size() - k);
        for (size_t i = 0; i < n; ++i, ++k) {
            const int row = booking.arrNames.AddRow();
            booking.arrNames.at(names_col::kFirstName, row) = ChildText(firstNames[k], "FName");
            booking.arrNames.at(names_col::kLastName, row) = ChildText(surname, "LName");
            booking.arrNames.at(names_col::kAbsNameNum, row) = ChildText(firstNames[k], "AbsNameNum");
            // Index c of the 20 fixed texts goes to column c + 4, which fills columns 4 to 23.
            for (size_t c = 0; c < kNameColumnsAtRetrieval.size(); ++c)
                booking.arrNames.at(static_cast<int>(c) + 4, row) = kNameColumnsAtRetrieval[c];
        }
    }
}

void AddSegments(BookingTables& booking, pugi::xml_node document)
{
    for (pugi::xml_node segment : SelectNodes(document, "AgencyPNRBFDisplay_7_0/PNRBFRetrieve/AirSeg")) {
        const int row = booking.arrFlights.AddRow();
        for (size_t c = 0; c < kFlightColumns.size(); ++c)
            booking.arrFlights.at(static_cast<int>(c) + 1, row) = ChildText(segment, kFlightColumns[c]);
    }
}

} // namespace

std::string RetrieveCurrentBooking(const HostSession& host, BookingTables& booking)
{
    // Without an XML channel the result is "" and no message is shown.
    if (!host.objXmlChannel)
        return "";

    std::string response;
    try {
        response = host.objXmlChannel->SubmitRequest(kCurrentBookingRequest, host.strApplicationHeader);
    } catch (const HostCallError& error) {
        host.Message(DescribeHostCallError(error), kApplicationTitle, MessageIcon::Error);
        return "";
    }

    XmlDocument document;
    if (!document.LoadXml(response)) {
        host.Message("DOM Error: loadXML - ");
        return "";
    }

    const auto recordLocators = ElementsByTagName(document.Document(), "RecLoc");
    // A missing or empty RecLoc leaves the tables unchanged and gives "NO RLOC", which OpenBooking
    // treats as the host not opening the booking.
    if (recordLocators.empty() || ElementText(recordLocators.front()).empty())
        return "NO RLOC";
    booking.strRecordLocator = ElementText(recordLocators.front());

    // Data rows follow the placeholder row that the host connection made.
    if (booking.arrNames.RowCount() == 0)
        booking.arrNames.Reset(1);
    if (booking.arrFlights.RowCount() == 0)
        booking.arrFlights.Reset(1);

    AddPassengers(booking, document.Document());
    AddSegments(booking, document.Document());
    return "OK";
}

} // namespace tolvik
