/*
 * Builds a ticket modifier entry by appending to one string. Each named item goes through Item,
 * which adds "/" and the item, and returns the object so that calls chain in send order. For
 * example, TicketModifierEntry(12, "").NetRemit().Electronic() gives "TMU12/NR/ET".
 */
#include "confirm/TicketModifierEntry.h"

#include "common/TextNumbers.h"

namespace tolvik {

TicketModifierEntry::TicketModifierEntry(int32_t fareNum, const std::string& firstItem)
    : m_text("TMU" + std::to_string(fareNum) + firstItem)
{
}

TicketModifierEntry& TicketModifierEntry::Item(const std::string& item)
{
    m_text += "/" + item;
    return *this;
}

TicketModifierEntry& TicketModifierEntry::Commission(const std::string& rate)
{
    return Item("Z" + rate);
}

TicketModifierEntry& TicketModifierEntry::Endorsement(const std::string& line1, const std::string& line2)
{
    Item("EB" + line1);
    if (!line2.empty())
        m_text += "*EB" + line2;
    return *this;
}

TicketModifierEntry& TicketModifierEntry::NetRemit()
{
    return Item("NR");
}

TicketModifierEntry& TicketModifierEntry::Cd(const std::string& code)
{
    return Item("CD-" + code);
}

TicketModifierEntry& TicketModifierEntry::Vc(const std::string& code)
{
    return Item("VC-" + code);
}

TicketModifierEntry& TicketModifierEntry::Electronic()
{
    return Item("ET");
}

TicketModifierEntry& TicketModifierEntry::Paper()
{
    return Item("PT");
}

TicketModifierEntry& TicketModifierEntry::Asf(const std::string& amount)
{
    return Item("ASF" + amount);
}

TicketModifierEntry& TicketModifierEntry::If(const std::string& amount)
{
    return Item("IF" + amount);
}

TicketModifierEntry& TicketModifierEntry::NetFare(const std::string& currency, double amount, int decimalPlaces)
{
    // The amount is always written with ".", whatever the workstation's separator, and with the
    // given decimal places.
    return Item("NF" + currency + AmountText(amount, decimalPlaces, '.'));
}

} // namespace tolvik
