#pragma once
// Small helpers shared by the quote routines: guarded table access, number
// readings that never throw, and the report of a failed host call.
#include "common/SelectionViews.h"
#include "common/TextTable.h"
#include "common/Workstation.h"
#include "common/XmlDom.h"
#include "host/HostObjects.h"
#include "quote/QuoteWork.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tolvik::quote_detail {

// The cell, or the empty text when the table has no such cell (a list row
// without a table row behind it must not read outside the table).
const std::string& CellOrEmpty(const TextTable& table, int column, int row);

// The largest whole number not above the number the text stands for ("."
// separator); nullopt when it is not a number or lies beyond 64-bit range.
std::optional<int64_t> WholeNumberOf(const std::string& text);

// The whole number nearest to the text's number, halves to the even
// neighbour; nullopt when not a number or outside the 32-bit range.
std::optional<int32_t> NearestInt32(const std::string& text);

// Whether two UniqueKey texts name the same stored-fare entry: as whole numbers
// when both stand for whole numbers (hosts write "1" in one block and "0001" in
// another), else as trimmed texts. An empty key or "UNKNOWN" names no entry.
bool SameUniqueKey(const std::string& a, const std::string& b);

// A UniqueKey as the passenger table keeps it: the whole number in decimal
// ("0001" gives "1"), or the trimmed text when it is not a whole number.
std::string UniqueKeyText(const std::string& key);

// "Error (" n ") " description CR LF "Error Code in Hex - " HEX, in an OK box.
void ReportHostCallError(const Workstation& workstation, const HostCallError& error);

inline constexpr const char* kDomError = "DOM Error: loadXML - ";
inline constexpr const char* kUnknown = "UNKNOWN";

// True when a fare number cannot be used as it stands: "UNKNOWN" or not a number.
bool IsFareNumUnusable(const std::string& fareNum);

using QuoteRun = std::string (*)(QuoteWork, const AgentChoices&);

// Quotes first (runQuote on `choices`) when the fare number is not usable, then
// loads the stored fare under the number as it now stands (Action D request).
// `fareNum` is the side's number in `work.quote` itself, so the quote's new number is
// the one loaded. False when the request failed or the response was not XML
// (both reported).
bool LoadStoredFare(QuoteWork work, const AgentChoices& choices, const std::string& fareNum, QuoteRun runQuote,
                    XmlDocument& doc);

} // namespace tolvik::quote_detail
