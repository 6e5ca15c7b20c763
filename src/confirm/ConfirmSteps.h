#pragma once
// Steps both confirmations take: the net remittance update, the fare build
// update, the end of the booking, and the reply checks they are judged by.
// A failed send propagates as HostCallError; the confirmation that called the
// step reports it and cancels the fares of its run.
#include "common/SelectionViews.h"
#include "host/HostConnection.h"
#include "quote/QuoteState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvik {

inline constexpr const char* kTicketModifiersUpdated = "TICKET MODIFIERS UPDATED";
inline constexpr const char* kDataAccepted = "DATA ACCEPTED";
inline constexpr const char* kFareGuaranteeWarning = "TO ENSURE FARE GUARANTEE - TICKET NOW";
inline constexpr const char* kAllDataAccepted = "ALL DATA ACCEPTED";
inline constexpr const char* kFareQuoteCancelled = "NOT ALL DATA ACCEPTED\r\nThis fare quote is cancelled";

// How a confirmation ended, for the window: stay on the confirmation screen,
// bring the Names tab to the front, or close the window.
enum class ConfirmOutcome { Failed, Continue, Exit };

// "TMU" n "TC@", then "AI-" and "VC-" from the nett remittance the quote state kept, for
// "AI / AI + VC"; "TMU" n "TC" + tour code for "TC"; nothing otherwise.
// The replies are not judged.
void SendNetRemittanceUpdate(HostSession& host, const QuoteState& quote, const QuoteTabView& quoteTab, int32_t fareNum);

// The figures of one fare build update. Amounts go to the host with "." as
// decimal separator, whatever the workstation's regional setting.
struct FareBuildFigures {
    std::string publishedCurrency;
    double publishedFare = 0;
    int32_t publishedDecPos = 0;
    std::string baseCurrency; // empty or "UNKNOWN" when there is no equivalent amount
    double baseFare = 0;
    int32_t baseDecPos = 0;
    std::string fareConstruction;
    std::string fareBasisList; // "+FB1/…+FB2/…"
};

// "FBUFARE" [ "/" base "+EQ" ] "/" published "+TTL/+FC/" construction fare-basis list.
std::string FareBuildUpdateEntry(const FareBuildFigures& figures, const std::string& endItem);

// "R." + received-from (or "P") + "+ER"; on the fare guarantee warning, "ER".
// False when the warning did not come: the booking was not ended.
bool EndBooking(HostSession& host, const std::string& receivedFrom);

// EndBooking for a confirmation holding the stored fares `fareNums`. When the
// end's answer was lost on the way (the host may have ended the booking with
// those fares filed), the agent is told they were not cancelled and the result
// is Uncertain: the caller cancels nothing. Other failures propagate.
enum class BookingEnd { Ended, NotEnded, Uncertain };
BookingEnd EndBookingHolding(HostSession& host, const std::string& receivedFrom,
                             const std::vector<std::string>& fareNums);

// Any reply line, the last one included, holds the text (case-insensitive).
bool ReplyHasTextOnAnyLine(const HostSession& host, const std::string& text);

// The reply's second line begins exactly with three blanks and "PSGR".
bool ReplyIsFareQuote(const HostSession& host);

// Sends "FX" n for every fare number above 0, in order. A send that fails is
// reported and the rest are still tried; false when any failed.
bool CancelRunFares(HostSession& host, const std::vector<int32_t>& fareNums);

} // namespace tolvik
