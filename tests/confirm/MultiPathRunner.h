#pragma once
// The worked run of the multi-payment path on the simulated host, driven like
// the agent drives the window: Start to Quote, Next on the private quote
// screen, each passenger's payment typed and Next, then Confirm.
#include "confirm/ConfirmMultiPayment.h"
#include "confirm/MultiPaymentNumbers.h"
#include "confirm/MultiPaymentStepping.h"
#include "quote/FareQuoteRun.h"
#include "tests/confirm/SimBookingHarness.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace tolvik::test {

// The scenario of the worked example (shared with its end-to-end case).
inline std::string FmrScenarioText()
{
    std::ifstream file(TOLVIK_FMR_SCENARIO);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The Quote tab and the ticks of the worked example: passenger 1 AD and 2 CH,
// both flights with a ticketing fare basis, CX, account ABCD, pseudo 1A2B,
// "Selling (:P)", nett remittance "N/A", commission 0.
inline void FmrWorkedChoices(SimBookingHarness& h)
{
    h.SetType(2, kCH);
    h.selection.names.fmrNo = false;
    h.selection.names.fmrYes = true;
    h.selection.flights.rows[0].ticketingFareBasis = "YCORP1";
    h.selection.flights.rows[1].ticketingFareBasis = "YCORP2";
    h.selection.quote.account = "ABCD";
    h.selection.quote.nett03 = true;
    h.selection.quote.ticketModifiers.commission.text = "0";
}

// What the agent types for one passenger: the net price and the slots' forms and amounts.
struct PassengerPayment {
    std::string net;
    std::vector<std::pair<int16_t, std::string>> paymentSlots;
};

// The payment screen after the agent typed `payment` over the loaded
// passenger, with the totals the screen's handlers would show.
inline MultiPaymentView TypePayment(AgencyAPI& api, MultiPaymentState& state, const std::string& name02,
                                    const PassengerPayment& payment)
{
    MultiPaymentView view;
    for (auto& slot : view.paymentSlots)
        slot.amount = "0";
    for (size_t i = 0; i < payment.paymentSlots.size(); ++i) {
        view.paymentSlots[i].formOfPay = payment.paymentSlots[i].first;
        view.paymentSlots[i].amount = payment.paymentSlots[i].second;
        view.paymentSlots[i].asfShown = FieldsForForm(payment.paymentSlots[i].first).asf;
    }
    view.net = payment.net;
    view.name02 = name02;
    LabelsAfterNetPrice(state, view.net, view.Amounts(), api.strPublishedCurrency, api.intPrivateDecPos,
                        api.decimalSeparator);
    view.differenceLabel = LabelsAfterAmount(state, view.Amounts(), api.strPublishedCurrency, api.intPrivateDecPos,
                                             api.decimalSeparator)
                               .difference;
    return view;
}

// The worked example's payments: 4200 in cash; 1000 cash and 2300 by cheque.
inline std::vector<PassengerPayment> FmrWorkedPayments()
{
    return {{"3500", {{MultiListPosition(FormOfPayment::Cash), "4200"}}},
            {"2800",
             {{MultiListPosition(FormOfPayment::Cash), "1000"}, {MultiListPosition(FormOfPayment::Cheque), "2300"}}}};
}

struct MultiPathRun {
    bool reachedConfirm = false;
    size_t confirmFirstEntry = 0; // index into the host's entries where Confirm began
    ConfirmOutcome outcome = ConfirmOutcome::Failed;
};

// Runs the path as far as it goes: a screen that refuses ends the run there.
inline MultiPathRun RunMultiPath(SimBookingHarness& h, const std::vector<PassengerPayment>& payments)
{
    MultiPathRun run;
    if (StartToQuote(h.api.Work(), h.selection).screen != StartToQuoteResult::Screen::MultiPrivateQuote)
        return run;
    MultiPaymentState state;
    const MultiPaymentStart start = MultiPrivateQuoteNext(h.api.Work(), h.selection, state);
    if (start.refused || !start.first)
        return run;
    std::string name02 = start.first->name02;
    bool allSet = false;
    for (size_t i = 0; i < payments.size() && !allSet; ++i) {
        const MultiPaymentNextResult next = MultiPaymentNext(h.api.Work(), h.selection.names, state,
                                                             TypePayment(h.api, state, name02, payments[i]));
        if (next.outcome == MultiPaymentNextResult::Outcome::Refused)
            return run;
        allSet = next.outcome == MultiPaymentNextResult::Outcome::Confirmation;
        name02 = next.next.name02;
    }
    if (!allSet)
        return run;
    run.reachedConfirm = true;
    run.confirmFirstEntry = h.EntryCount();
    run.outcome = ConfirmMultiPaymentClick(h.api.Work(), h.selection);
    return run;
}

} // namespace tolvik::test
