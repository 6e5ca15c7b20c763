/*
 * Reads the private or the published stored fare as structured data and writes each passenger's
 * amounts into the passenger table. Each reader first resets its own columns and its currency and
 * places, then loads the stored fare. If the load fails it returns with them reset. Each
 * GenQuoteDetails entry is tied to AgntEnteredPsgrDescInfo by UniqueKey, and through that entry's
 * AbsNameNum elements to passenger rows, matched on the whole-number part. Fare constructions are
 * attached through the UniqueKey column, which only the private read fills, so the private read
 * has to run first for them to land.
 */
#include "quote/StoredQuoteReader.h"

#include "booking/TableColumns.h"
#include "common/TextNumbers.h"
#include "common/XmlDom.h"
#include "quote/FareQuoteRun.h"
#include "quote/QuoteSupport.h"

#include <optional>
#include <vector>

namespace tolvik {

using namespace quote_detail;

namespace {

constexpr const char* kGenQuoteDetailsPath = "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote/GenQuoteDetails";
constexpr const char* kPsgrDescInfoPath = "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote/AgntEnteredPsgrDescInfo";
constexpr const char* kFareConstructionPath = "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote/FareConstruction";

// Searches the whole document by tag name and takes the first match, wherever it sits.
std::string FirstElementText(const XmlDocument& doc, const char* name)
{
    std::vector<pugi::xml_node> found = ElementsByTagName(doc.Document(), name);
    return found.empty() ? std::string() : ElementText(found.front());
}

int32_t PlacesOf(const std::string& text)
{
    // Text that is not a number gives 0 places.
    return NearestInt32(text).value_or(0);
}

// The whole-number part of each passenger row's AbsNameNum; index = table row.
std::vector<std::optional<int64_t>> PassengerNumbers(const BookingTables& booking)
{
    // Sized RowCount + 1 so a table row can index it directly; slots 0 and 1 stay empty.
    std::vector<std::optional<int64_t>> numbers(static_cast<size_t>(booking.arrNames.RowCount()) + 1);
    for (int row = 2; row <= booking.arrNames.RowCount(); ++row)
        numbers[static_cast<size_t>(row)] = WholeNumberOf(booking.arrNames.at(names_col::kAbsNameNum, row));
    return numbers;
}

// Every passenger row whose AbsNameNum has the same whole-number part as one
// of the entry's AbsNameNum elements.
std::vector<int> RowsNamedBy(const std::vector<std::optional<int64_t>>& passengerNumbers, pugi::xml_node psgrDescInfo)
{
    // A row is listed once for each element that names it, so it can appear more than once.
    std::vector<int> rows;
    for (pugi::xml_node absNameNum : SelectNodes(psgrDescInfo, "ApplesToAry/AppliesTo/AbsNameNum")) {
        const std::optional<int64_t> wanted = WholeNumberOf(ElementText(absNameNum));
        if (!wanted)
            continue;
        for (size_t row = 2; row < passengerNumbers.size(); ++row)
            if (passengerNumbers[row] == wanted)
                rows.push_back(static_cast<int>(row));
    }
    return rows;
}

// The first AgntEnteredPsgrDescInfo entry with the key, or a null node.
pugi::xml_node FirstDescriptionOf(const std::vector<pugi::xml_node>& descs, const std::string& key)
{
    for (pugi::xml_node desc : descs)
        if (SameUniqueKey(ChildText(desc, "UniqueKey"), key))
            return desc;
    return {};
}

// The published columns of every passenger as retrieval leaves them, and no
// published currency or places: what a published read leaves is that read's
// alone, never figures of an earlier read that a failed or partial read let stand.
void ForgetPublishedFigures(BookingTables& booking, QuoteState& quote)
{
    // Currency and places are cleared first, so a load that fails leaves none.
    quote.strPublishedCurrency.clear();
    quote.intPublishedDecPos = 0;
    quote.intPublishedBaseDecPos = 0;
    for (int row = 2; row <= booking.arrNames.RowCount(); ++row) {
        booking.arrNames.at(names_col::kPublishedFare, row) = kUnknown;
        booking.arrNames.at(names_col::kPublishedTotal, row) = kUnknown;
        // Fare construction is cleared to empty rather than set to kUnknown like the other
        // columns.
        booking.arrNames.at(names_col::kFareConstruction, row).clear();
        booking.arrNames.at(names_col::kBaseCurrency, row) = kUnknown;
        booking.arrNames.at(names_col::kBaseFare, row) = kUnknown;
    }
}

// The private columns of every passenger as retrieval leaves them, and no
// private currency or places; the private counterpart of the above.
void ForgetPrivateFigures(BookingTables& booking, QuoteState& quote)
{
    quote.strPrivateCurrency.clear();
    quote.intPrivateDecPos = 0;
    for (int row = 2; row <= booking.arrNames.RowCount(); ++row) {
        booking.arrNames.at(names_col::kPrivateFare, row) = kUnknown;
        booking.arrNames.at(names_col::kPrivateTotal, row) = kUnknown;
        // Resetting UniqueKey also detaches any fare construction a later published read would
        // match on it.
        booking.arrNames.at(names_col::kUniqueKey, row) = kUnknown;
    }
}

// The text of the host's error block, or "" when the answer has none.
std::string HostErrorText(const XmlDocument& doc)
{
    const std::vector<pugi::xml_node> errors = ElementsByTagName(doc.Document(), "ErrText");
    return errors.empty() ? std::string() : Trim(ChildText(errors.front(), "Text"));
}

} // namespace

PrivateStoredQuoteRead ReadPrivateStoredQuote(QuoteWork work, const AgentChoices& choices)
{
    PrivateStoredQuoteRead read;
    // Reset before the load, so every return below leaves no figures from an earlier read.
    ForgetPrivateFigures(work.booking, work.quote);
    XmlDocument doc;
    if (!LoadStoredFare(work, choices, work.quote.strPrivateFareNum, &RunPrivateQuote, doc))
        return read;
    // The error text is recorded, but any detail entries that are present are still read.
    read.hostError = HostErrorText(doc);

    work.quote.strPrivateCurrency = FirstElementText(doc, "BaseFareCurrency");
    work.quote.intPrivateDecPos = PlacesOf(FirstElementText(doc, "BaseDecPos"));

    const auto passengerNumbers = PassengerNumbers(work.booking);
    const std::vector<pugi::xml_node> descs = SelectNodes(doc.Document(), kPsgrDescInfoPath);

    for (pugi::xml_node details : SelectNodes(doc.Document(), kGenQuoteDetailsPath)) {
        // These places can already have been changed by an earlier entry's equivalent.
        std::string fare = TableAmount(Trim(ChildText(details, "BaseFareAmt")), work.quote.intPrivateDecPos);
        std::string total = TableAmount(Trim(ChildText(details, "TotAmt")), work.quote.intPrivateDecPos);
        const std::string equivAmt = Trim(ChildText(details, "EquivAmt"));
        // An equivalent amount above zero replaces the fare and the places and currency for the
        // total. The quote keeps those of the last entry that had an equivalent.
        if (NumberOrZero(equivAmt) > 0) {
            const int32_t places = PlacesOf(ChildText(details, "EquivDecPos"));
            work.quote.intPrivateDecPos = places;
            work.quote.strPrivateCurrency = Trim(ChildText(details, "EquivCurrency"));
            fare = TableAmount(equivAmt, places);
            // With an equivalent the host gives the total in the equivalent's currency.
            total = TableAmount(Trim(ChildText(details, "TotAmt")), places);
        }
        const std::string key = ChildText(details, "UniqueKey");
        const pugi::xml_node desc = FirstDescriptionOf(descs, key);
        // An entry with no matching description names no passengers and is skipped.
        if (!desc)
            continue;
        for (int row : RowsNamedBy(passengerNumbers, desc)) {
            work.booking.arrNames.at(names_col::kPrivateFare, row) = fare;
            work.booking.arrNames.at(names_col::kPrivateTotal, row) = total;
            // The key is stored so the published read can attach fare constructions to this row.
            work.booking.arrNames.at(names_col::kUniqueKey, row) = UniqueKeyText(key);
        }
    }
    return read;
}

void ReadPublishedStoredQuote(QuoteWork work, const AgentChoices& choices)
{
    ForgetPublishedFigures(work.booking, work.quote);
    XmlDocument doc;
    if (!LoadStoredFare(work, choices, work.quote.strPublishedFareNum, &RunPublishedQuote, doc))
        return;

    work.quote.strPublishedCurrency = FirstElementText(doc, "BaseFareCurrency");
    const std::vector<pugi::xml_node> descs = SelectNodes(doc.Document(), kPsgrDescInfoPath);
    const auto passengerNumbers = PassengerNumbers(work.booking);

    for (pugi::xml_node details : SelectNodes(doc.Document(), kGenQuoteDetailsPath)) {
        // Currency and places are overwritten by every entry, so the quote ends up with those of
        // the last entry.
        work.quote.intPublishedDecPos = PlacesOf(ChildText(details, "BaseDecPos"));
        work.quote.strPublishedCurrency = ChildText(details, "BaseFareCurrency");
        const std::string base = TableAmount(Trim(ChildText(details, "BaseFareAmt")), work.quote.intPublishedDecPos);
        std::string total = TableAmount(Trim(ChildText(details, "TotAmt")), work.quote.intPublishedDecPos);
        const std::string equivAmt = Trim(ChildText(details, "EquivAmt"));
        // Without an equivalent the fare is the base fare and there is no separate base amount.
        std::string fare = base, baseCurrency, baseAmount(1, '0');
        if (NumberOrZero(equivAmt) > 0) {
            const int32_t places = PlacesOf(ChildText(details, "EquivDecPos"));
            fare = TableAmount(equivAmt, places);
            // With an equivalent the host gives the total in the equivalent's currency.
            total = TableAmount(Trim(ChildText(details, "TotAmt")), places);
            baseCurrency = ChildText(details, "BaseFareCurrency");
            work.quote.strPublishedCurrency = Trim(ChildText(details, "EquivCurrency"));
            // The base places are saved before the equivalent's places replace them.
            work.quote.intPublishedBaseDecPos = work.quote.intPublishedDecPos;
            work.quote.intPublishedDecPos = places;
            baseAmount = base;
        } else {
            // Without an equivalent there are no separate base places, which is 0.
            work.quote.intPublishedBaseDecPos = 0;
        }
        const pugi::xml_node desc = FirstDescriptionOf(descs, ChildText(details, "UniqueKey"));
        if (!desc)
            continue;
        for (int row : RowsNamedBy(passengerNumbers, desc)) {
            work.booking.arrNames.at(names_col::kPublishedFare, row) = fare;
            work.booking.arrNames.at(names_col::kPublishedTotal, row) = total;
            work.booking.arrNames.at(names_col::kBaseCurrency, row) = baseCurrency;
            work.booking.arrNames.at(names_col::kBaseFare, row) = baseAmount;
        }
    }

    for (pugi::xml_node construction : SelectNodes(doc.Document(), kFareConstructionPath)) {
        const std::string key = ChildText(construction, "UniqueKey");
        const std::string text = ChildText(construction, "FareConstructText");
        // Matches on the UniqueKey column filled by the private read; a row that read left at
        // kUnknown gets a construction only if SameUniqueKey accepts that value.
        for (int row = 2; row <= work.booking.arrNames.RowCount(); ++row)
            if (SameUniqueKey(work.booking.arrNames.at(names_col::kUniqueKey, row), key))
                work.booking.arrNames.at(names_col::kFareConstruction, row) = text;
    }
}

} // namespace tolvik
