/*
 * Builds the passenger-type quote lists behind the net price entry and the confirmation, and
 * attaches the published stored fare's segment details to them. CollectTypeQuotes tries each
 * passenger type in a fixed order and keeps one record per type for which a fare quote entry could
 * be built. It then finds the first passenger named in that entry and copies that row's figures
 * into the record. ReadSegmentFareInfo later loads the published stored fare and hangs each
 * SegRelatedInfo element on the records whose unique key matches. Both list types keep index 0 as
 * a placeholder, so every loop runs from 1 to the usable count.
 */
#include "quote/PassengerTypeQuotes.h"

#include "booking/TableColumns.h"
#include "common/TextNumbers.h"
#include "common/XmlDom.h"
#include "quote/FareQuoteCommand.h"
#include "quote/FareQuoteRun.h"
#include "quote/QuoteSupport.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

namespace tolvik {

using namespace quote_detail;

// Shrinks back to the placeholder alone, so the next Append lands at index 1 again.
void SegmentFareInfoList::Clear()
{
    arrSegments.resize(1);
    intSegmentCount = 0;
}

void SegmentFareInfoList::Append(SegmentFareInfo info)
{
    // A full list of 32767 segments ignores further entries without a word, since the count cannot
    // grow past int16_t.
    if (intSegmentCount == std::numeric_limits<int16_t>::max())
        return;
    // Cutting the vector to count + 1 before push_back puts the new segment at index count + 1
    // even if the vector held stray entries. With count 2 the vector becomes size 3 and the
    // segment goes to index 3.
    arrSegments.resize(static_cast<size_t>(intSegmentCount) + 1);
    arrSegments.push_back(std::move(info));
    ++intSegmentCount;
}

void PassengerTypeQuoteList::Append(PassengerTypeQuote item)
{
    // Storage is cut to the usable records plus the placeholder first, so the new record follows
    // the last usable one and lngCount ends as its index.
    arrItems.resize(static_cast<size_t>(UsableCount()) + 1);
    arrItems.push_back(std::move(item));
    lngCount = static_cast<int32_t>(arrItems.size()) - 1;
}

int32_t PassengerTypeQuoteList::UsableCount() const
{
    // The highest index that holds a record; an empty vector with no placeholder counts as 0. With
    // lngCount 5 and four records after the placeholder, the result is 4.
    const int32_t stored = arrItems.empty() ? 0 : static_cast<int32_t>(arrItems.size()) - 1;
    return std::clamp(lngCount, 0, stored);
}

namespace {

enum class Collector { Private, Confirm };

// Types are tried in this order, which is also the order of the records in the list.
constexpr const char* kTypeOrder[] = {"AD", "CH", "IN", "SC", "CD", "ZZ"};

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The passenger row of the first name in an "FQP" entry, 0 when none matches.
// nullopt when the entry does not begin with "FQP" and a digit.
std::optional<int> FirstPassengerRow(const BookingTables& booking, const std::string& entry)
{
    if (entry.compare(0, 3, "FQP") != 0 || entry.size() < 4 || !IsDigit(entry[3]))
        return std::nullopt;
    // The digits right after "FQP" are read as one number: for "FQP12.3" the scan stops at "." and
    // gives 12.
    size_t end = 3;
    while (end < entry.size() && IsDigit(entry[end]))
        ++end;
    const std::optional<int64_t> n = WholeNumberOf(entry.substr(3, end - 3));
    // The search starts at row 2. A number that could not be read skips the loop and gives 0, and
    // the cells are compared as whole numbers.
    for (int row = 2; n && row <= booking.arrNames.RowCount(); ++row)
        if (WholeNumberOf(booking.arrNames.at(names_col::kAbsNameNum, row)) == n)
            return row;
    return 0;
}

void FillRecord(const Workstation& workstation, const BookingTables& booking, Collector collector, int row,
                PassengerTypeQuote& record)
{
    const TextTable& names = booking.arrNames;
    // The fare number is reset for both collectors; only the Confirm collector goes past the
    // private fare.
    record.lngFareNum = 0;
    record.strUniqueKey = names.at(names_col::kUniqueKey, row);
    if (collector == Collector::Private) {
        record.dblFare = NumberOrZero(names.at(names_col::kPrivateFare, row));
        return;
    }
    // The net fare is what the agent typed, in the workstation's notation.
    record.dblFare = ParseNumber(names.at(names_col::kNetFare, row), workstation.decimalSeparator)
                         .value_or(NumberOrZero(names.at(names_col::kNetFare, row)));
    record.dblPublishedFare = NumberOrZero(names.at(names_col::kPublishedFare, row));
    record.strAsf = names.at(names_col::kAsf, row);
    record.strIf = names.at(names_col::kIf, row);
    record.strFareConstruction = names.at(names_col::kFareConstruction, row);
    record.strBaseCurrency = names.at(names_col::kBaseCurrency, row);
    record.dblBaseFare = NumberOrZero(names.at(names_col::kBaseFare, row));
}

PassengerTypeQuoteList CollectTypeQuotes(const Workstation& workstation, const BookingTables& booking,
                                         QuoteState& quote, const AgentChoices& choices, Collector collector)
{
    PassengerTypeQuoteList list;
    for (const char* code : kTypeOrder) {
        // The entry is built as a private quote for either collector.
        std::string entry = FormatFareQuoteCommand(workstation, booking, quote, choices, "Private", code);
        // A type with no passenger in the quote gets no record.
        if (entry == kNoPassengerTypeMatched)
            continue;
        PassengerTypeQuote record;
        record.strPsgrType = code;
        record.strQuoteCommand = std::move(entry);
        list.Append(std::move(record));
    }
    for (int32_t i = 1; i <= list.UsableCount(); ++i) {
        PassengerTypeQuote& record = list.arrItems[static_cast<size_t>(i)];
        const std::optional<int> row = FirstPassengerRow(booking, record.strQuoteCommand);
        // An entry without the "FQP" and digit start is reported, and its record stays in the list
        // with only the type and entry set.
        if (!row) {
            workstation.Message("Error");
            continue;
        }
        // Row 0 means no passenger row carries that number, and the record is then kept unfilled.
        if (*row > 0)
            FillRecord(workstation, booking, collector, *row, record);
    }
    return list;
}

} // namespace

PassengerTypeQuoteList GetPrivateTypeQuotes(const Workstation& workstation, const BookingTables& booking,
                                            QuoteState& quote, const AgentChoices& choices)
{
    return CollectTypeQuotes(workstation, booking, quote, choices, Collector::Private);
}

PassengerTypeQuoteList GetConfirmTypeQuotes(const Workstation& workstation, const BookingTables& booking,
                                            QuoteState& quote, const AgentChoices& choices)
{
    return CollectTypeQuotes(workstation, booking, quote, choices, Collector::Confirm);
}

bool ReadSegmentFareInfo(QuoteWork work, const AgentChoices& choices, PassengerTypeQuoteList& list)
{
    XmlDocument doc;
    // An unusable published fare number makes LoadStoredFare run the published quote before
    // loading.
    if (!LoadStoredFare(work, choices, work.quote.strPublishedFareNum, &RunPublishedQuote, doc))
        return false;

    // Every record's segments are cleared before reading, so a record whose key no longer appears
    // ends with none.
    const int32_t count = list.UsableCount();
    for (int32_t i = 1; i <= count; ++i)
        list.arrItems[static_cast<size_t>(i)].segmentList.Clear();

    for (pugi::xml_node info :
         SelectNodes(doc.Document(), "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote/SegRelatedInfo")) {
        const std::string key = ChildText(info, "UniqueKey");
        // RelSegNum is rounded to the nearest whole number with halves going to even, so "2.5"
        // gives 2.
        const std::optional<int32_t> relSegNum = NearestInt32(Trim(ChildText(info, "RelSegNum")));
        const pugi::xml_node fic = FirstChildElement(info, "FIC");
        // An entry is skipped when its segment number is unreadable, it has no FIC element, or the
        // number does not fit int16_t.
        if (!relSegNum || !fic || *relSegNum < std::numeric_limits<int16_t>::min()
            || *relSegNum > std::numeric_limits<int16_t>::max())
            continue;
        for (int32_t i = 1; i <= count; ++i) {
            PassengerTypeQuote& record = list.arrItems[static_cast<size_t>(i)];
            // A key can match several records, and each one gets its own copy of the segment.
            if (SameUniqueKey(record.strUniqueKey, key))
                record.segmentList.Append(SegmentFareInfo{static_cast<int16_t>(*relSegNum), Trim(ElementText(fic))});
        }
    }
    return true;
}

} // namespace tolvik
