#pragma once
// Structured-data (AgencyPNRBFDisplay) requests and responses of the simulated host.
#include "sim/Booking.h"

#include <string>

namespace tolvik::sim {

enum class RequestKind { CurrentPnr, FareList, FareDisplay, Other, Malformed };

struct XmlRequest {
    RequestKind kind = RequestKind::Malformed;
    std::string rootName; // the transaction; the response carries the same root
    std::string fareNum;  // FareDisplay: the FareNum text, trimmed
};

// Reads the request document (never by matching its text).
XmlRequest ParseXmlRequest(const std::string& request);

// Scenario name of a request kind: current-pnr, fare-list, fare-display.
std::string RequestKindName(RequestKind kind);

// The booking's PNRBFRetrieve element, serialized. Every response but an error
// carries it; it holds the scenario's passengers and segments only, which no
// entry changes, so the host writes it once and reuses the text.
std::string PnrBlock(const Booking& booking);

std::string CurrentPnrResponse(const XmlRequest& request, const std::string& pnrBlock);
std::string FareListResponse(const XmlRequest& request, const Booking& booking, const std::string& pnrBlock);
std::string FareDisplayResponse(const XmlRequest& request, const Booking& booking, const std::string& pnrBlock);
// A transaction-level error: the request was not understood or the terminal is signed out.
std::string TransactionErrorResponse(const XmlRequest& request, const std::string& domain, const std::string& code);

} // namespace tolvik::sim
