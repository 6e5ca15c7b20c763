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

std::string CurrentPnrResponse(const XmlRequest& request, const Booking& booking);
std::string FareListResponse(const XmlRequest& request, const Booking& booking);
std::string FareDisplayResponse(const XmlRequest& request, const Booking& booking);
// A transaction-level error: the request was not understood or the terminal is signed out.
std::string TransactionErrorResponse(const XmlRequest& request, const std::string& domain, const std::string& code);

} // namespace tolvik::sim
