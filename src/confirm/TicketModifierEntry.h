#pragma once
// The ticket modifier entry both payment paths send: "TMU" and the stored
// fare's number, a first item straight after the number, then items each
// after a "/". Every item is spelled here once; a path adds the items it
// sends, in the order it sends them.
#include <cstdint>
#include <string>

namespace tolvik {

class TicketModifierEntry {
public:
    // "TMU" n + `firstItem` (may be empty: the next item then follows the number with its "/").
    TicketModifierEntry(int32_t fareNum, const std::string& firstItem);

    TicketModifierEntry& Commission(const std::string& rate);       // "/Z" rate
    TicketModifierEntry& Endorsement(const std::string& line1,      // "/EB" line1, then "*EB" line2
                                     const std::string& line2);     // when line 2 is not empty
    TicketModifierEntry& NetRemit();                                // "/NR"
    TicketModifierEntry& Cd(const std::string& code);               // "/CD-" code
    TicketModifierEntry& Vc(const std::string& code);               // "/VC-" code
    TicketModifierEntry& Electronic();                              // "/ET"
    TicketModifierEntry& Paper();                                   // "/PT"
    TicketModifierEntry& Asf(const std::string& amount);            // "/ASF" amount
    TicketModifierEntry& If(const std::string& amount);             // "/IF" amount
    TicketModifierEntry& NetFare(const std::string& currency,       // "/NF" currency amount, the amount
                                 double amount, int decimalPlaces); // with a "." and the currency's places

    const std::string& Text() const { return m_text; }

private:
    TicketModifierEntry& Item(const std::string& item);

    std::string m_text;
};

} // namespace tolvik
