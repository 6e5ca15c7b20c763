#pragma once
// Plain views of the agent's choices on the three selection tabs. The window
// fills them from its controls at the moment logic asks; logic never touches
// a widget. Check states: 0 unticked, 1 ticked, 2 greyed.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tolvik {

struct NameRowView {
    bool ticked = false;
    std::string passengerCode; // full "Passenger Code" column text, e.g. "CH - Children fares"
};

struct NamesTabView {
    std::vector<NameRowView> rows; // list row i (1-based) is rows[i - 1]
    std::string scnn;              // txtNamesPsgrCodeScnn as it stands (untrimmed)
    bool fmrYes = false;           // optNamesFmr(0)
    bool fmrNo = false;            // optNamesFmr(1)
};

struct FlightRowView {
    bool ticked = false;
    std::string ticketingFareBasis; // "Ticketing Fare Basis" column as it stands
};

struct FlightsTabView {
    std::vector<FlightRowView> rows;
};

struct QuoteTabView {
    std::string pseudo;  // txtQuotePseudo
    std::string account; // txtQuoteAccount
    bool nett01 = false, nett02 = false, nett03 = false;
    std::string nettAi, nettVc, nettTc;
    bool contract01 = false, contract02 = false, contract03 = false;
    int16_t quoteInUsd = 0, quoteInUsdPrivate = 0, quoteInUsdPublished = 0;
    int16_t alternativeCurrency = 0, alternativeCurrencyPrivate = 0, alternativeCurrencyPublished = 0;
    std::array<int16_t, 7> ticketModChecked{};  // chkQuoteTicketMod(0..6)
    std::array<std::string, 8> ticketModText{}; // txtQuoteTicketMod(0..7)
    int16_t ticketModEtpt = 0;                  // chkQuoteTicketModETPT
    bool et = false, pt = false;                // optQuoteTicketModETPT(0), (1)
    int16_t forceClearEndorsement = 0;          // chkQuoteTicketModForceClearEndorsement
    std::string receivedFrom;                   // txtOperatorID02
};

class ISelectionSource {
public:
    virtual ~ISelectionSource() = default;
    virtual NamesTabView Names() = 0;
    virtual FlightsTabView Flights() = 0;
    virtual QuoteTabView Quote() = 0;
};

// The agent's choices on the three tabs, taken once when a click starts.
struct AgentChoices {
    NamesTabView names;
    FlightsTabView flights;
    QuoteTabView quote;
};

// Serves one snapshot of the choices to logic that reads through ISelectionSource.
class ChoicesSnapshot : public ISelectionSource {
public:
    explicit ChoicesSnapshot(AgentChoices choices) : m_choices(std::move(choices)) {}
    NamesTabView Names() override { return m_choices.names; }
    FlightsTabView Flights() override { return m_choices.flights; }
    QuoteTabView Quote() override { return m_choices.quote; }

private:
    AgentChoices m_choices;
};

// While it lives, `source` serves the snapshot; the source it held before comes back after.
class ChoicesScope {
public:
    ChoicesScope(ISelectionSource*& source, const AgentChoices& choices)
        : m_source(source), m_before(source), m_snapshot(choices)
    {
        m_source = &m_snapshot;
    }
    ~ChoicesScope() { m_source = m_before; }
    ChoicesScope(const ChoicesScope&) = delete;
    ChoicesScope& operator=(const ChoicesScope&) = delete;

private:
    ISelectionSource*& m_source;
    ISelectionSource* m_before;
    ChoicesSnapshot m_snapshot;
};

} // namespace tolvik
