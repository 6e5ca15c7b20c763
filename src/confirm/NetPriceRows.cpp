/*
 * Builds and stores the net price rows of the single-payment path. PrepareNetPriceRows reads the
 * private figures of the ticked passengers, then rebuilds each row's visibility and fares from the
 * private type quotes while keeping the ASF and IF already typed. StoreNetPrices checks the shown
 * rows, copies each row's figures into the passenger table for every ticked passenger whose type
 * has a row, and returns the payment list. Both find a row by its two-letter type code through
 * NetPriceRowOf.
 */
#include "confirm/NetPriceRows.h"

#include "booking/TableColumns.h"
#include "common/EntryText.h"
#include "common/TextNumbers.h"
#include "confirm/MultiPaymentNumbers.h"
#include "quote/PassengerTypeQuotes.h"
#include "quote/PrivateFigures.h"

namespace tolvik {

int NetPriceRowOf(const std::string& typeCode)
{
    // An exact, case-sensitive match against the six codes: "CH" gives row 1, "ch" gives -1.
    for (int row = 0; row < kNetPriceRowCount; ++row)
        if (typeCode == kNetPriceRowTypes[static_cast<size_t>(row)])
            return row;
    return -1;
}

std::optional<NetPriceRowsView> PrepareNetPriceRows(QuoteWork work, const AgentChoices& choices,
                                                    const NetPriceRowsView& current)
{
    // When the read fails, nothing is rebuilt and the caller keeps its rows.
    if (!ReadPrivateFiguresOfTicked(work, choices))
        return std::nullopt;

    // Starting from the current rows keeps ASF and IF. Clearing visibility and both fares hides
    // any type that is no longer quoted.
    NetPriceRowsView rows = current;
    for (NetPriceRowView& row : rows) {
        row.visible = false;
        row.netFare.clear();
        row.privatePrice.clear();
    }
    const PassengerTypeQuoteList list = GetPrivateTypeQuotes(work.host, work.booking, work.quote, choices);
    // Items 1 to UsableCount are read, both ends included. When two records share a type, the
    // later one overwrites the row.
    for (int32_t i = 1; i <= list.UsableCount(); ++i) {
        const PassengerTypeQuote& record = list.arrItems[static_cast<size_t>(i)];
        const int index = NetPriceRowOf(record.strPsgrType);
        // Passenger types outside the six rows are skipped.
        if (index < 0)
            continue;
        NetPriceRowView& row = rows[static_cast<size_t>(index)];
        row.visible = true;
        row.privatePrice = PlainNumberText(record.dblFare, work.host.decimalSeparator);
        // Without contract01 the net fare stays empty for the agent to type.
        if (choices.quote.contract01)
            row.netFare = row.privatePrice;
    }
    return rows;
}

namespace {

// The first refusal of the shown rows, or "" when all pass.
std::string CheckNetPriceRows(const NetPriceRowsView& rows, char separator)
{
    // Every text of a visible row is named by its field and type, for example "Net Fare (CH)". A
    // forbidden character is therefore reported before any number check.
    std::vector<AgentText> texts;
    for (int index = 0; index < kNetPriceRowCount; ++index) {
        const NetPriceRowView& row = rows[static_cast<size_t>(index)];
        if (!row.visible)
            continue;
        const std::string type = std::string(" (") + kNetPriceRowTypes[static_cast<size_t>(index)] + ")";
        texts.push_back({"Net Fare" + type, row.netFare});
        texts.push_back({"ASF" + type, row.asf});
        texts.push_back({"IF" + type, row.ifAmount});
    }
    if (const std::optional<std::string> refusal = RefuseAgentTexts(texts))
        return *refusal;
    // Visible rows are checked in row order. The net fare is required and must be numeric, while
    // ASF and IF may be blank. The first failure ends the check.
    for (const NetPriceRowView& row : rows) {
        if (!row.visible)
            continue;
        if (Trim(row.netFare).empty() || !IsNumeric(row.netFare, separator))
            return "Please fill in Net Price for all passenger types";
        // ASF and IF reach the host as typed: a number in exponent form would go out as such.
        if (!Trim(row.asf).empty() && !IsPaymentNumeric(row.asf, separator))
            return "ASF must be numeric";
        if (!Trim(row.ifAmount).empty() && !IsPaymentNumeric(row.ifAmount, separator))
            return "IF must be numeric";
    }
    return {};
}

std::string WithCurrency(const std::string& currency, const std::string& amount)
{
    // A blank amount gives "" rather than a bare currency. The amount itself is not trimmed: "EUR"
    // and "120.5" give "EUR 120.5".
    return Trim(amount).empty() ? std::string() : currency + " " + amount;
}

} // namespace

StoreNetPricesResult StoreNetPrices(const Workstation& workstation, BookingTables& booking, const QuoteState& quote,
                                    const NetPriceRowsView& rows, const NamesTabView& names)
{
    StoreNetPricesResult result;
    // On a refusal, stored stays false and nothing is written to the table.
    if (const std::string refusal = CheckNetPriceRows(rows, workstation.decimalSeparator); !refusal.empty()) {
        workstation.Message(refusal, kApplicationTitle, MessageIcon::Error);
        return result;
    }
    TextTable& table = booking.arrNames;
    // Table row r matches names-list position r - 1: row 2 is position 1 and names.rows[0].
    for (int row = 2; row <= table.RowCount(); ++row) {
        const size_t position = static_cast<size_t>(row - 1);
        // Table rows beyond the names list and unticked passengers are skipped.
        if (position > names.rows.size() || !names.rows[position - 1].ticked)
            continue;
        SinglePaymentListRow listRow;
        listRow.key = "n" + std::to_string(position);
        listRow.name = table.at(names_col::kFirstName, row) + "," + table.at(names_col::kLastName, row);
        // The first two characters of the passenger code pick the net price row.
        listRow.type = names.rows[position - 1].passengerCode.substr(0, 2);
        const int index = NetPriceRowOf(listRow.type);
        // A passenger whose type has no row keeps its table values, and its list row still shows
        // them.
        if (index >= 0) {
            const NetPriceRowView& prices = rows[static_cast<size_t>(index)];
            table.at(names_col::kNetFare, row) = Trim(prices.netFare);
            table.at(names_col::kAsf, row) = Trim(prices.asf);
            table.at(names_col::kIf, row) = Trim(prices.ifAmount);
        }
        // The list shows the table values as they are after the write. Private fare, net fare and
        // ASF carry the private currency; IF is shown without it.
        listRow.privateFare = WithCurrency(quote.strPrivateCurrency, table.at(names_col::kPrivateFare, row));
        listRow.netFare = WithCurrency(quote.strPrivateCurrency, table.at(names_col::kNetFare, row));
        listRow.asf = WithCurrency(quote.strPrivateCurrency, table.at(names_col::kAsf, row));
        listRow.ifAmount = table.at(names_col::kIf, row);
        result.listRows.push_back(std::move(listRow));
    }
    result.stored = true;
    return result;
}

} // namespace tolvik
