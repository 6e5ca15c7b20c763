#pragma once
// Plain views of the agent's choices on the three selection tabs. The window
// fills them from its controls when a click starts and hands them to the
// logic it calls; logic never touches a widget. Check states: 0 unticked,
// 1 ticked, 2 greyed.
#include <cstdint>
#include <string>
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

// One ticket modifier of the Quote tab: its box and its text.
struct TicketModifierView {
    int16_t checked = 0;
    std::string text;
};

// The endorsement: one box for its two lines.
struct EndorsementView {
    int16_t checked = 0;
    std::string line1;
    std::string line2;
};

// The ticket modifiers of the Quote tab by meaning.
struct TicketModifiersView {
    TicketModifierView commission;          // the commission rate
    TicketModifierView platingCarrier;      // goes into the fare quote entries
    TicketModifierView invoiceFareModifier; // shown on no screen, goes into no entry
    TicketModifierView nr;                  // only the box counts
    TicketModifierView cd;
    TicketModifierView vc;
    EndorsementView endorsement;
};

struct QuoteTabView {
    std::string pseudo;  // txtQuotePseudo
    std::string account; // txtQuoteAccount
    bool nett01 = false, nett02 = false, nett03 = false;
    std::string nettAi, nettVc, nettTc;
    bool contract01 = false, contract02 = false, contract03 = false;
    int16_t quoteInUsd = 0, quoteInUsdPrivate = 0, quoteInUsdPublished = 0;
    int16_t alternativeCurrency = 0, alternativeCurrencyPrivate = 0, alternativeCurrencyPublished = 0;
    TicketModifiersView ticketModifiers;
    int16_t ticketModEtpt = 0;         // chkQuoteTicketModETPT
    bool et = false, pt = false;       // optQuoteTicketModETPT(0), (1)
    int16_t forceClearEndorsement = 0; // chkQuoteTicketModForceClearEndorsement
    std::string receivedFrom;          // txtOperatorID02
};

// The agent's choices on the three tabs, taken once when a click starts.
struct AgentChoices {
    NamesTabView names;
    FlightsTabView flights;
    QuoteTabView quote;
};

} // namespace tolvik
