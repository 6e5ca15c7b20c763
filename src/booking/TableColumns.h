#pragma once
// The columns of the passenger table arrNames (23) and the flight table
// arrFlights (10), counted from 1 like the tables themselves.
namespace tolvik {

namespace names_col {
inline constexpr int kFirstName = 1;     // FName
inline constexpr int kLastName = 2;      // LName of the surname group
inline constexpr int kAbsNameNum = 3;    // the host's absolute name number
inline constexpr int kReceivable = 4;    // multi path: "TO SET", "N/A", then the receivable entry
inline constexpr int kSpare5 = 5;        // "NOT FINISHED", never read
inline constexpr int kPrivateFare = 6;   // private fare (table amount)
inline constexpr int kPublishedFare = 7; // published fare (table amount)
inline constexpr int kQuoteCommand = 8;  // multi path: the passenger's private quote entry
inline constexpr int kSpare9 = 9;
inline constexpr int kPrivateTotal = 10;   // private fare plus taxes
inline constexpr int kPublishedTotal = 11; // published fare plus taxes
inline constexpr int kSpare12 = 12;
inline constexpr int kReserved13 = 13;       // "RESERVED"
inline constexpr int kNetFare = 14;          // single path: net fare of the passenger's type
inline constexpr int kAsf = 15;              // agency service fee as typed
inline constexpr int kIf = 16;               // IF amount as typed
inline constexpr int kFareConstruction = 17; // published fare construction text
inline constexpr int kBaseCurrency = 18;     // published base currency when it has an equivalent
inline constexpr int kBaseFare = 19;         // published base amount when it has an equivalent
inline constexpr int kUniqueKey = 20;        // UniqueKey of the passenger's private quote entry
inline constexpr int kMultiCd = 21;          // multi path: CD value
inline constexpr int kMultiVc = 22;          // multi path: VC value
inline constexpr int kMultiNetPrice = 23;    // multi path: net price
inline constexpr int kCount = 23;
} // namespace names_col

namespace flights_col {
inline constexpr int kSegNum = 1;
inline constexpr int kAirV = 2;
inline constexpr int kFltNum = 3;
inline constexpr int kBic = 4;
inline constexpr int kDt = 5;
inline constexpr int kStartAirp = 6;
inline constexpr int kEndAirp = 7;
inline constexpr int kStatus = 8;
inline constexpr int kStartTm = 9;
inline constexpr int kEndTm = 10;
inline constexpr int kCount = 10;
} // namespace flights_col

} // namespace tolvik
