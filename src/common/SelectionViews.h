#pragma once
// Plain views of the agent's choices on the three selection tabs. The window
// fills them from its controls when a click starts and hands them to the
// logic it calls; logic never touches a widget. Check states: 0 unticked,
// 1 ticked, 2 greyed.
#include <array>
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

// The agent's choices on the three tabs, taken once when a click starts.
struct AgentChoices {
    NamesTabView names;
    FlightsTabView flights;
    QuoteTabView quote;
};

} // namespace tolvik
