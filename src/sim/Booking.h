#pragma once
// The live booking of the simulated host: passengers and segments from the
// scenario, the stored fares made during the run and the end-of-transaction state.
#include "sim/EntryParser.h"
#include "sim/Scenario.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvik::sim {

// One passenger type of a stored fare, in the order the types appear in the entry.
struct PricedType {
    std::string code;     // AD, CH, ...
    std::string hostType; // ADT, CNN, ...
    std::vector<int> absNameNums;
    FareRecord fare;
};

struct StoredFare {
    int number = 0;
    std::string entry; // the fare quote entry that stored it
    PricingKind pricing = PricingKind::Published;
    std::string carrier;
    std::vector<PricedType> types;
    std::vector<SegmentItem> segments;         // quoted segments with the entry's fare bases
    std::vector<std::string> ticketModifiers;  // TMU texts after the fare number, in order
    std::vector<std::string> fareBuildUpdates; // FBU texts after "FBU" (items joined by "+"), in order
    std::string filedBy;                       // "FBF" or "FBFALL" once the fare build was filed
    bool multipleReceivable = false;           // marked by "TMU" + number + "FMR"

    // The fare basis of a type on a segment: the entry's "@" basis, else the fare's.
    std::string FicFor(const PricedType& type, int segNum) const;
};

// A multiple receivable entry as received, with the fare it belongs to: the
// fare whose "TMU" + number + "FMR" came last before it (none before any).
struct Receivable {
    std::optional<int> fareNumber;
    std::string entry;
};

// The host's passenger type code for the tool's two-letter code.
std::string HostPassengerType(const std::string& code);

class Booking {
public:
    explicit Booking(const Scenario& scenario) : m_scenario(scenario), m_retrieved(scenario.bookingOpen) {}

    // The scenario's booking is there and retrieved.
    bool IsOpen() const { return m_scenario.HasBooking() && m_retrieved; }
    // "*" + record locator retrieves it; a new session of the web service starts with nothing retrieved.
    void Retrieve() { m_retrieved = true; }
    void Release() { m_retrieved = false; }
    // The scenario has a booking that is not retrieved: the host answers as with none.
    bool NotRetrieved() const { return m_scenario.HasBooking() && !m_retrieved; }
    const Scenario& GetScenario() const { return m_scenario; }
    const Passenger* FindPassenger(int absNameNum) const;
    const SurnameGroup* SurnameOf(const Passenger& passenger) const;
    const AirSegment* FindSegment(int segNum) const;
    std::vector<int> AllNameNumbers() const;
    std::vector<int> AllSegmentNumbers() const;

    // Stores a fare under the next number; numbers are never reused in a run.
    StoredFare& Store(StoredFare fare);
    StoredFare* FindFare(int number);
    // The number the latest stored fare was given (0 before any).
    int LastFareNumber() const { return m_nextNumber - 1; }
    bool Cancel(int number);
    const std::vector<StoredFare>& Fares() const { return m_fares; }
    const std::vector<int>& CancelledFareNumbers() const { return m_cancelled; }

    std::optional<int> fareBuild;              // fare opened by *FB, until filed
    std::optional<int> multipleReceivableFare; // fare of the latest "TMU" n "FMR"
    std::string receivedFrom;                  // the latest received-from, kept after the end
    bool receivedFromOpen = false;             // the transaction under way has its received-from
    bool endWarned = false;                    // the latest entry answered the fare-guarantee warning
    int endCount = 0;                          // completed end transactions
    bool itineraryCancelled = false;           // "XI" cancelled every air segment
    std::vector<std::string> notepad;          // NP. remarks, in order
    std::vector<Receivable> receivables;       // *MR entries, in order
    std::vector<std::string> screenHead;       // the booking display's head, once written

private:
    const Scenario& m_scenario;
    std::vector<StoredFare> m_fares;
    std::vector<int> m_cancelled;
    int m_nextNumber = 1;
    bool m_retrieved = true;
};

} // namespace tolvik::sim
