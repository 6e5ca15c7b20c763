#pragma once
// Drives the single-payment path on a SimBookingHarness the way the window
// does: Start to Quote, the two Nexts of the net price screens, Next on the
// payment screen and Confirm, each with the agent's choices of the moment.
#include "confirm/ConfirmSinglePayment.h"
#include "confirm/NetPriceRows.h"
#include "confirm/SinglePaymentStep.h"
#include "quote/FareQuoteRun.h"
#include "tests/confirm/SimBookingHarness.h"

#include <optional>

namespace tolvik::test {

struct TypedPrices {
    std::string netFare, asf, ifAmount;
};

struct SinglePathRun {
    bool quoted = false;
    NetPriceRowsView rows{};
    bool stored = false;
    SinglePaymentNextResult next;
    std::optional<ConfirmOutcome> outcome; // set when Confirm was pressed
};

// Prices typed per type code ("AD", "CH", …); a shown row without an entry keeps its preset.
inline SinglePathRun RunSinglePath(SimBookingHarness& h, const std::map<std::string, TypedPrices>& prices,
                                   const SinglePaymentView& payment)
{
    SinglePathRun run;
    const StartToQuoteResult start = StartToQuote(h.api.Work(), h.selection);
    run.quoted = start.screen == StartToQuoteResult::Screen::SinglePrivateQuote && start.nextEnabled;
    if (!run.quoted)
        return run;
    const std::optional<NetPriceRowsView> rows = PrepareNetPriceRows(h.api.Work(), h.selection, run.rows);
    if (!rows)
        return run;
    run.rows = *rows;
    for (const auto& [code, typed] : prices) {
        NetPriceRowView& row = run.rows[static_cast<size_t>(NetPriceRowOf(code))];
        row.netFare = typed.netFare;
        row.asf = typed.asf;
        row.ifAmount = typed.ifAmount;
    }
    run.stored = StoreNetPrices(h.api, h.api, h.api, run.rows, h.selection.names).stored;
    if (!run.stored)
        return run;
    run.next = SinglePaymentNext(h.api.Work(), h.selection, payment);
    if (!run.next.showConfirmation || !run.next.confirmEnabled)
        return run;
    run.outcome = ConfirmSinglePaymentClick(h.api.Work(), SingleConfirmChoices{h.selection, payment});
    return run;
}

// The window's unload: cancels the private and then the published fare still held.
inline void Unload(SimBookingHarness& h)
{
    CancelStoredFaresAtShutDown(h.api, h.api);
}

// Passengers 1 and 2 adults, 3 a child; AI / AI + VC with AGT1; commission 5;
// endorsement NONEND; electronic ticket.
inline void WorkedExampleChoices(SimBookingHarness& h)
{
    h.SetType(3, kCH);
    QuoteTabView& q = h.selection.quote;
    q.nett01 = true;
    q.nettAi = "AGT1";
    q.ticketModifiers.commission.checked = 1;
    q.ticketModifiers.commission.text = "5";
    q.ticketModifiers.endorsement.checked = 1;
    q.ticketModifiers.endorsement.line1 = "NONEND";
    q.ticketModEtpt = 1;
    q.et = true;
}

inline const std::map<std::string, TypedPrices> kWorkedExamplePrices = {{"AD", {"3500", "100", ""}},
                                                                        {"CH", {"2800", "", ""}}};

} // namespace tolvik::test
