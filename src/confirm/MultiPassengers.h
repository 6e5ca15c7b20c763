#pragma once
// The passengers of the multi-payment path: which are still to be paid for,
// which can be paid for at all, and the loading of one into the payment screen.
#include "booking/BookingTables.h"
#include "common/SelectionViews.h"
#include "common/Workstation.h"
#include "confirm/MultiPaymentView.h"

#include <array>
#include <optional>
#include <string>

namespace tolvik {

inline constexpr const char* kToSet = "TO SET";
inline constexpr const char* kNotApplicable = "N/A";

// Whether the Names list row of passenger row `row` (list row row - 1) is ticked.
bool TickedOnNamesTab(const NamesTabView& names, int row);

// Column 4 of every passenger row: "TO SET" when its Names row is ticked, else "N/A".
void MarkNamesToSet(BookingTables& booking, const NamesTabView& names);

// The lowest passenger row whose column 4 is "TO SET"; nullopt when none is.
std::optional<int> FirstRowToSet(const BookingTables& booking);

// "Next Psg >" while more than one passenger is to be set, else "Next >>".
std::string MultiPaymentNextCaption(int32_t namesToSet);

// The first ticked passenger whose private fare or private total (columns 6
// and 10) is not a number, i.e. whom the stored private quote did not cover.
std::optional<int> FirstTickedPassengerWithoutPrivateFare(const BookingTables& booking, const NamesTabView& names);
// The message that refuses such a passenger, naming it.
std::string PassengerWithoutPrivateFareMessage(const BookingTables& booking, int row);

// "name number" and "last name, first name" of a passenger row, as the
// passenger frame shows them (lblMultiPaymentName02, lblMultiPaymentName03).
std::string PassengerNumberLabel(const BookingTables& booking, int row);
std::string PassengerNameLabel(const BookingTables& booking, int row);

// What the payment screen shows for a passenger just loaded.
struct MultiPassengerLoad {
    int row = 0;
    std::string name02, name03;
    MultiPaymentLabels labels;
};

// Sets strTaxAmount (private total minus private fare, to the private
// quote's `privateDecPos` places) and strTotalToBeCollected (the net price box
// plus the tax amount) for a passenger row.
void SetPassengerTotals(const Workstation& workstation, const BookingTables& booking, MultiPaymentState& state, int row,
                        const std::string& netPrice, int32_t privateDecPos);

} // namespace tolvik
