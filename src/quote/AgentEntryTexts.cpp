/*
 * Collects the texts the agent typed, each paired with the field label that messages use, in
 * groups that follow the entries that take them. Each group feeds RefuseAgentTexts before an entry
 * is built. The confirmation list is the fare-quote list, then the nett remittance, the ticket
 * modifiers and Received From.
 */
#include "quote/AgentEntryTexts.h"

#include <string>

namespace tolvik {

using namespace field_names;

std::vector<AgentText> FareQuoteTexts(const NamesTabView& names, const FlightsTabView& flights,
                                      const QuoteTabView& quote)
{
    std::vector<AgentText> texts{{kScnn, names.scnn}};
    // One text per flight row, ticked or not, labelled by its 1-based row: two rows give
    // "Ticketing Fare Basis (flight 1)" and "(flight 2)".
    for (size_t i = 0; i < flights.rows.size(); ++i)
        texts.push_back({std::string(kTicketingFareBasis) + " (flight " + std::to_string(i + 1) + ")",
                         flights.rows[i].ticketingFareBasis});
    texts.push_back({kPlatingCarrier, quote.ticketModifiers.platingCarrier.text});
    texts.push_back({kAccount, quote.account});
    texts.push_back({kPseudo, quote.pseudo});
    return texts;
}

std::vector<AgentText> NettRemittanceTexts(const QuoteTabView& quote)
{
    return {{kNettAi, quote.nettAi}, {kNettVc, quote.nettVc}, {kNettTc, quote.nettTc}};
}

std::vector<AgentText> TicketModifierTexts(const QuoteTabView& quote)
{
    const TicketModifiersView& modifiers = quote.ticketModifiers;
    return {{kCommissionRate, modifiers.commission.text},
            {kCd, modifiers.cd.text},
            {kVc, modifiers.vc.text},
            {kEndorsement, modifiers.endorsement.line1},
            {kEndorsementLine2, modifiers.endorsement.line2}};
}

std::vector<AgentText> ConfirmationTexts(const NamesTabView& names, const FlightsTabView& flights,
                                         const QuoteTabView& quote)
{
    std::vector<AgentText> texts = FareQuoteTexts(names, flights, quote);
    // Each group is copied into `more` and then appended, so the nett texts come before the
    // modifiers.
    for (std::vector<AgentText> more : {NettRemittanceTexts(quote), TicketModifierTexts(quote)})
        texts.insert(texts.end(), more.begin(), more.end());
    texts.push_back({kReceivedFrom, quote.receivedFrom});
    return texts;
}

bool RefuseForbiddenTexts(const Workstation& workstation, const std::vector<AgentText>& texts)
{
    const std::optional<std::string> refusal = RefuseAgentTexts(texts);
    // Only a refusal shows a message; returning true tells the caller to stop the step before any
    // entry is sent.
    if (refusal)
        workstation.Message(*refusal, kApplicationTitle, MessageIcon::Error);
    return refusal.has_value();
}

} // namespace tolvik
