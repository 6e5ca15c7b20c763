#pragma once
// What each selection tab shows when the start-up has read the booking and the
// settings: the mirror of the tab's View(). The start-up computes them
// (agency/TabFillsFrom.h) and each tab copies its fill into its controls.
// Check states as in the views: 0 unticked, 1 ticked, 2 greyed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvik {

struct NameRowFill {
    std::string name;          // "Name" column: last name ", " first name
    std::string passengerCode; // "Passenger Code" column, "" when the setting names no code
    bool ticked = false;
    bool selected = false;

    bool operator==(const NameRowFill&) const = default;
};

struct NamesTabFill {
    std::vector<NameRowFill> rows;           // list row i (1-based) is rows[i - 1]
    std::vector<std::string> passengerCodes; // the entries of cmbNamesPsgrCode
    int passengerCodeIndex = -1;             // the entry it shows; -1 none
    bool allNames = false;                   // chkNamesAllName
    bool fmrYes = false;                     // optNamesFmr(0)
    bool fmrNo = true;                       // optNamesFmr(1)
    std::array<std::string, 3> hints;        // txtNamesHint(0..2)

    bool operator==(const NamesTabFill&) const = default;
};

struct FlightRowFill {
    std::string flight;             // airline and flight number
    std::string bookingClass;       // "Class"
    std::string date;               // "Date", as FormatFlightDate writes it
    std::string route;              // start and end airport
    std::string status;             // "Status"
    std::string time;               // departure "-" arrival
    std::string ticketingFareBasis; // "Ticketing Fare Basis"
    bool ticked = false;
    bool selected = false;

    bool operator==(const FlightRowFill&) const = default;
};

struct FlightsTabFill {
    std::vector<FlightRowFill> rows;
    bool allFlights = false; // chkFlightsAllConfirmed
    std::string hint;        // txtFlightsHint(0)

    bool operator==(const FlightsTabFill&) const = default;
};

// A box with its state and whether the agent can click it.
struct CheckFill {
    int16_t state = 0;
    bool enabled = true;

    bool operator==(const CheckFill&) const = default;
};

// A fare quote currency: its box and the Private and Published boxes under it.
struct CurrencyFill {
    CheckFill box;
    int16_t privateSide = 0;
    int16_t publishedSide = 0;
    bool sidesEnabled = false;

    bool operator==(const CurrencyFill&) const = default;
};

// A ticket modifier: its box and its text box, which only a ticked box enables.
struct TicketModifierFill {
    int16_t checked = 0;
    std::string text;
    bool textEnabled = false;

    bool operator==(const TicketModifierFill&) const = default;
};

struct EndorsementFill {
    int16_t checked = 0;
    std::string line1;
    std::string line2;
    bool linesEnabled = false;

    bool operator==(const EndorsementFill&) const = default;
};

struct TicketModifiersFill {
    TicketModifierFill commission;
    TicketModifierFill platingCarrier;
    TicketModifierFill invoiceFareModifier;
    TicketModifierFill nr;
    TicketModifierFill cd;
    TicketModifierFill vc;
    EndorsementFill endorsement;

    bool operator==(const TicketModifiersFill&) const = default;
};

struct QuoteTabFill {
    std::string pseudo; // txtQuotePseudo
    bool pseudoEnabled = true;
    std::string account; // txtQuoteAccount
    bool accountEnabled = true;
    bool nett01 = false, nett02 = false, nett03 = true;
    bool nettChoiceEnabled = true; // optQuoteNett01 and 02; N/A is always there
    bool contract01 = false, contract02 = true, contract03 = false;
    bool contractEnabled = true;
    CurrencyFill quoteInUsd;          // chkQuoteFareQuoteInUsd and its two sides
    CurrencyFill alternativeCurrency; // chkQuoteFareAlternativeCurrency and its two sides
    TicketModifiersFill ticketModifiers;
    int16_t ticketModEtpt = 0;   // chkQuoteTicketModETPT
    bool et = false, pt = false; // optQuoteTicketModETPT(0), (1)
    bool etptChoiceEnabled = false;
    CheckFill forceClearEndorsement; // chkQuoteTicketModForceClearEndorsement

    bool operator==(const QuoteTabFill&) const = default;
};

} // namespace tolvik
