#pragma once
// What the simulated host starts from: the terminal's sign-in state, the open
// booking, the fares it can quote and the faults it injects. Read from the
// hand-editable scenario format described in docs/scenario-format.md.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolvik::sim {

enum class SignInState { Galileo, Apollo, SignIn, NoTerminal };

struct SurnameGroup {
    std::string lname;
    std::string numPsgrs; // written to the host's answer as given
    std::string nameType;
};

struct Passenger {
    std::string absNameNum; // as given; quotable only when it is a whole number
    std::string fname;
    std::string psgrNum;
    int lnameNum = 0; // 1-based surname group the passenger follows; 0 before any
    int fnameNum = 0; // position within that group
};

struct AirSegment {
    std::string segNum, airV, fltNum, bic, dt, startAirp, endAirp, status, startTm, endTm;
    std::string dayChg = "00";
    std::string numPsgrs; // empty: the number of passengers of the booking
};

// Booking entries in the order the scenario lists them (names keep their
// file order in the structured-data answer).
struct BookingItem {
    enum class Kind { Surname, Passenger } kind;
    size_t index;
};

enum class FareKind { Published, Private };

struct TaxItem {
    std::string country;
    int64_t amount = 0; // in the fare's currency, minor units
};

// One quotable fare for one passenger type. Amounts are integers with implied
// decimals. With an equivalent, `fare` is the equivalent amount in `currency`
// and the base fare is `baseFare` in `baseCurrency`.
struct FareRecord {
    FareKind kind = FareKind::Published;
    std::string type;     // AD CH IN SC CD ZZ
    std::string carrier;  // empty: any plating carrier
    std::string pseudo;   // private: empty matches any pseudo city
    std::string account;  // private: must equal the entry's account (both may be empty)
    std::string contract; // private: C or P; empty: any
    std::string modifier; // "*USD" / ":USD"; empty: the fare quoted without a currency modifier
    std::string currency;
    int decimals = 0;
    int64_t fare = 0;
    std::vector<TaxItem> taxes;
    bool hasEquivalent = false;
    std::string baseCurrency;
    int baseDecimals = 0;
    int64_t baseFare = 0;
    std::string construction;
    std::string fic;                       // fare basis of every segment...
    std::map<int, std::string> segmentFic; // ...unless given for the segment
    std::string lastTicketDate;            // YYYYMMDD; empty: none
    std::string endorsement;
    int line = 0;

    int64_t TaxTotal() const;
    int64_t Total() const { return fare + TaxTotal(); }
};

// A fault: which entry or structured-data request it hits, and what happens.
struct Fault {
    // Terminal entries: exact text, prefix, '%' wildcard pattern, or n-th entry.
    std::string entryExact, entryPrefix, entryPattern;
    int entryNumber = 0;
    // Structured data: request kind (current-pnr, fare-list, fare-display, any) or n-th request.
    std::string requestKind;
    int requestNumber = 0;

    std::vector<std::string> reply; // refusal lines for an entry
    bool hasReply = false;
    bool echo = true;
    std::optional<int32_t> errorNumber;  // the call fails with this number...
    std::string errorText;               // ...and description
    bool reached = false;                // ...after the host ran the entry (its answer lost)
    std::optional<std::string> response; // replacement text of a structured-data response
    int skip = 0;                        // matching entries (or requests) let through before it fires
    int times = -1;                      // how often it fires; -1: every time
    int line = 0;

    bool ForEntries() const
    {
        return !entryExact.empty() || !entryPrefix.empty() || !entryPattern.empty() || entryNumber > 0;
    }
};

struct Scenario {
    std::string name; // file name or "built-in default"
    SignInState signIn = SignInState::Galileo;
    bool pipeEndsEntry = false; // the access profile maps the end item to "|", read as "+" ("+" still works too)
    std::optional<std::string> recordLocator; // nullopt: no RecLoc element
    bool bookingOpen = true;                  // false: nothing retrieved until "*" + the record locator
    std::string unknownLocatorRefusal = "INVALID RECORD LOCATOR"; // the answer to "*" + another locator
    std::vector<SurnameGroup> surnames;
    std::vector<Passenger> passengers;
    std::vector<BookingItem> bookingOrder;
    std::vector<AirSegment> segments;
    std::vector<FareRecord> fares;
    std::vector<Fault> faults;
    int pageLines = 16;                 // lines of a screen page, prompt line included
    std::string quoteDate = "20261101"; // YYYYMMDD, the date fares are quoted on
    bool paddedUniqueKeys = false;      // "0001" style keys outside GenQuoteDetails
    std::string vendorId = "VIVO";      // the installation the structured-data channel answers
    std::string sourceId = "ZUDIRU";

    bool HasBooking() const { return recordLocator && !recordLocator->empty(); }
};

// Parses scenario text. On failure returns nullopt and sets `error` to a
// message that names the source and line.
std::optional<Scenario> ParseScenario(const std::string& text, const std::string& sourceName, std::string& error);

// The built-in default scenario (the text of scenarios/default.scn).
const std::string& DefaultScenarioText();

// "20DEC26" for "20261220"; the text as given when it is not a date.
std::string ScreenDate(const std::string& yyyymmdd);

} // namespace tolvik::sim
