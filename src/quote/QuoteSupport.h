#pragma once
// Small helpers shared by the quote routines: guarded table access, the tab
// views, number readings that never throw, and the report of a failed host call.
#include "host/AgencyAPI.h"
#include "host/HostObjects.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tolvik::quote_detail {

// The cell, or the empty text when the table has no such cell (a list row
// without a table row behind it must not read outside the table).
const std::string& CellOrEmpty(const TextTable& table, int column, int row);

NamesTabView NamesOf(AgencyAPI& api);
FlightsTabView FlightsOf(AgencyAPI& api);
QuoteTabView QuoteOf(AgencyAPI& api);

// The largest whole number not above the number the text stands for ("."
// separator); nullopt when it is not a number or lies beyond 64-bit range.
std::optional<int64_t> WholeNumberOf(const std::string& text);

// The whole number nearest to the text's number, halves to the even
// neighbour; nullopt when not a number or outside the 32-bit range.
std::optional<int32_t> NearestInt32(const std::string& text);

// "Error (" n ") " description CR LF "Error Code in Hex - " HEX, in an OK box.
void ReportHostCallError(AgencyAPI& api, const HostCallError& error);

// The terminal and channel objects; a missing object is reported as a failed host call.
ITerminalObject& Terminal(AgencyAPI& api);
IXmlChannelObject& XmlChannel(AgencyAPI& api);

inline constexpr const char* kDomError = "DOM Error: loadXML - ";
inline constexpr const char* kUnknown = "UNKNOWN";

// True when a fare number cannot be used as it stands: "UNKNOWN" or not a number.
bool IsFareNumUnusable(const std::string& fareNum);

// The stored-fare display request (Action D) for one fare number, as held.
std::string StoredFareRequest(const std::string& fareNum);

} // namespace tolvik::quote_detail
