#pragma once
// The steps of the multi-payment path between the private quote and the
// confirmation: Next on the multi private quote screen, Next on the payment
// screen (one passenger, or all of its type, at a time) and Back on the
// confirmation screen. The window fills the views and shows the results.
#include "booking/BookingTables.h"
#include "common/Workstation.h"
#include "confirm/MultiPassengers.h"
#include "confirm/MultiPaymentView.h"
#include "quote/QuoteState.h"
#include "quote/QuoteWork.h"

#include <optional>
#include <string>

namespace tolvik {

// Next on the multi private quote screen, and Back on the confirmation screen.
struct MultiPaymentStart {
    bool refused = false;    // stay on the screen; the message has been shown
    std::string nextCaption; // cmdMultiPaymentNext
    // The first passenger to set: slot 1 gets strTotalToBeCollected, slots 2
    // and 3 get "0", then the labels and names below are shown. nullopt: no
    // passenger is to be set; the name labels stay empty.
    std::optional<MultiPassengerLoad> first;
};

// Reads both stored quotes afresh (the private one cancelled and the published
// one quoted again), marks the ticked passengers "TO SET" and loads the first.
// The net price box is emptied after this (it becomes 0), so the first
// passenger's total is taken without it and slot 1 pays exactly that total.
MultiPaymentStart MultiPrivateQuoteNext(QuoteWork work, const AgentChoices& choices, MultiPaymentState& state);

// Back on the confirmation screen: every ticked passenger is "TO SET" again
// and the first is loaded; nothing is quoted or cancelled.
MultiPaymentStart MultiPaymentConfirmBack(const Workstation& workstation, BookingTables& booking,
                                          const QuoteState& quote, const NamesTabView& names, MultiPaymentState& state,
                                          const std::string& netPrice);

struct MultiPaymentNextResult {
    enum class Outcome {
        Refused,       // nothing stored, the screen stays as it is (message shown)
        NextPassenger, // `next` is loaded: its labels and names shown, the card boxes emptied
        Confirmation,  // every passenger is set: show the confirmation screen
    };
    Outcome outcome = Outcome::Refused;
    std::string nextCaption;
    MultiPassengerLoad next;
    // Confirmation: the published quote's text, CR LF line ends; nullopt when
    // no published quote was read (both boxes then say "No information available.").
    std::optional<std::string> publishedQuoteText;
};

// Next on the payment screen: checks the entries, stores the receivable entry
// and the ASF, IF, CD, VC and net price of the passenger on the screen (with
// apply-all, of every ticked passenger of its type), then loads the next
// passenger or, after the last one, cancels the stored fares.
MultiPaymentNextResult MultiPaymentNext(QuoteWork work, const NamesTabView& names, MultiPaymentState& state,
                                        const MultiPaymentView& view);

} // namespace tolvik
