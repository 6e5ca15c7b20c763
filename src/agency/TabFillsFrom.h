#pragma once
// What the selection tabs show at start, from the booking read and the
// settings loaded: each tab copies its fill into its controls as they stand
// when built.
#include "agency/AgencyAPI.h"
#include "common/TabFills.h"

namespace tolvik {

// The Names list: one row per passenger, each with the code PassengersType
// names; PassengersSelectAll 1 ticks and selects every row. With
// MultiFormOfPayment 1 the FMR choice is Yes, which brings back the ticks saved
// when No was last chosen: none yet, so every row is unticked and the "all"
// box cleared, while the rows stay selected.
NamesTabFill NamesTabFillFrom(const BookingTables& booking, const DefaultSettings& settings);

// The Flights list: one row per segment, each with FlightsTicketingFareBasis;
// FlightsSelectAll 1 ticks and selects every row.
FlightsTabFill FlightsTabFillFrom(const BookingTables& booking, const DefaultSettings& settings);

// The Quote tab from the settings. A check value other than 0, 1 and 2 leaves
// its box unticked; a ticked box enables its text box or its choices, a greyed
// one does not; a ticked alternative currency clears the USD box; a ticked
// ETPT box always chooses ET and a greyed one no ticket kind. The commission
// rate is written with `decimalSeparator`.
QuoteTabFill QuoteTabFillFrom(const DefaultSettings& settings, char decimalSeparator);

} // namespace tolvik
