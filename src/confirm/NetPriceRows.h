#pragma once
// The net price screen of the single-payment path: one row per quoted
// passenger type where the agent types net fare, ASF and IF, and the write of
// those figures into the passenger table for every ticked passenger.
#include "booking/BookingTables.h"
#include "common/SelectionViews.h"
#include "common/Workstation.h"
#include "quote/QuoteState.h"
#include "quote/QuoteWork.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tolvik {

inline constexpr int kNetPriceRowCount = 6;
inline constexpr std::array<const char*, kNetPriceRowCount> kNetPriceRowTypes = {"AD", "CH", "IN", "SC", "CD", "ZZ"};
inline constexpr std::array<const char*, kNetPriceRowCount> kNetPriceRowCaptions = {
    "AD - Adult normal/excursion", "CH - Children", "IN - Inflant", "SC - Seaman", "CD - Senior Citizen", "ZZ - Youth"};

// The row of a passenger type code; -1 for a code outside the six.
int NetPriceRowOf(const std::string& typeCode);

// One row as it stands on the screen: its frame shown or not, and its four boxes.
struct NetPriceRowView {
    bool visible = false;
    std::string privatePrice;
    std::string netFare;
    std::string asf;
    std::string ifAmount;
};
using NetPriceRowsView = std::array<NetPriceRowView, kNetPriceRowCount>;

// Next on the private quote screen: reads the stored private quote, then
// rebuilds the rows from its passenger types. Private and net fares are
// rebuilt (the net fare preset to the private one for "Net (:C)"); the ASF
// and IF typed earlier stay. nullopt when the read gave no private figures
// for a ticked passenger (the agent has been told): the screen stays.
std::optional<NetPriceRowsView> PrepareNetPriceRows(QuoteWork work, const AgentChoices& choices,
                                                    const NetPriceRowsView& current);

// One row of the payment screen's passenger list.
struct SinglePaymentListRow {
    std::string key; // "n" + Names-list position
    std::string name;
    std::string type;
    std::string privateFare;
    std::string netFare;
    std::string asf;
    std::string ifAmount;
};

struct StoreNetPricesResult {
    bool stored = false; // false: refused with a message, nothing written
    std::vector<SinglePaymentListRow> listRows;
};

// Next on the net price screen: checks the shown rows, writes net fare, ASF
// and IF into columns 14 to 16 of every ticked passenger and returns the
// payment list.
StoreNetPricesResult StoreNetPrices(const Workstation& workstation, BookingTables& booking, const QuoteState& quote,
                                    const NetPriceRowsView& rows, const NamesTabView& names);

} // namespace tolvik
