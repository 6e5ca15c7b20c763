#pragma once
// The texts the agent typed on the selection tabs, by the entries that take
// them, each with the name of its field; and the refusal of a step whose texts
// hold a character that would break an entry (common/EntryText.h).
#include "common/EntryText.h"
#include "common/SelectionViews.h"
#include "common/Workstation.h"

#include <vector>

namespace tolvik {

// The names the messages give the fields, as the screens label them.
namespace field_names {
inline constexpr const char* kReceivedFrom = "Received From";
inline constexpr const char* kScnn = "SC nn";
inline constexpr const char* kTicketingFareBasis = "Ticketing Fare Basis";
inline constexpr const char* kPseudo = "Pseudo";
inline constexpr const char* kAccount = "Account";
inline constexpr const char* kNettAi = "Nett Remittance AI";
inline constexpr const char* kNettVc = "Nett Remittance VC";
inline constexpr const char* kNettTc = "Nett Remittance TC";
// The ticket modifiers; the invoice fare modifier and NR take no text into an entry.
inline constexpr const char* kCommissionRate = "Commission rate";
inline constexpr const char* kPlatingCarrier = "Plating carrier";
inline constexpr const char* kCd = "CD";
inline constexpr const char* kVc = "VC";
inline constexpr const char* kEndorsement = "Endorsement";
inline constexpr const char* kEndorsementLine2 = "Endorsement (second line)";
} // namespace field_names

// The fare quote entries: SC nn, every row's ticketing fare basis, the plating
// carrier, the account and the pseudo city.
std::vector<AgentText> FareQuoteTexts(const NamesTabView& names, const FlightsTabView& flights,
                                      const QuoteTabView& quote);

// The nett remittance: AI, VC and TC.
std::vector<AgentText> NettRemittanceTexts(const QuoteTabView& quote);

// The ticket modifiers of the confirmations: commission rate, CD, VC and the
// two endorsement lines.
std::vector<AgentText> TicketModifierTexts(const QuoteTabView& quote);

// Every text of the three tabs an entry of a confirmation takes, Received From last.
std::vector<AgentText> ConfirmationTexts(const NamesTabView& names, const FlightsTabView& flights,
                                         const QuoteTabView& quote);

// Shows the message (error icon) for the first text that must not reach an
// entry and returns true; false, saying nothing, when all can.
bool RefuseForbiddenTexts(const Workstation& workstation, const std::vector<AgentText>& texts);

} // namespace tolvik
