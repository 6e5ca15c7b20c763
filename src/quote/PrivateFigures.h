#pragma once
// The private figures the payment steps and the confirmations rely on: each
// ticked passenger's private fare and total (columns 6 and 10 of arrNames)
// and the private currency. Without them a "/NF" entry would go out with no
// currency, or the figures of an earlier quote would be taken for this one.
#include "booking/BookingTables.h"
#include "common/SelectionViews.h"
#include "quote/QuoteState.h"
#include "quote/QuoteWork.h"

#include <optional>

namespace tolvik {

// Whether passenger row `row` has a private fare and total that are numbers,
// and the stored private quote gave a currency.
bool HasPrivateFigures(const BookingTables& booking, const QuoteState& quote, int row);

// The first passenger row ticked on the Names tab without its private figures.
std::optional<int> FirstTickedPassengerWithoutPrivateFigures(const BookingTables& booking, const QuoteState& quote,
                                                             const NamesTabView& names);

// Next on either private quote screen: reads the stored private fare afresh.
// True when it gave the figures of every ticked passenger; otherwise an
// error box says the stored private fare could not be read (with the host's
// own error text when it answered with one), and false: the step goes no further.
bool ReadPrivateFiguresOfTicked(QuoteWork work, const AgentChoices& choices);

} // namespace tolvik
