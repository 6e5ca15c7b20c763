/*
 * Builds the fills the three selection tabs copy into their controls at start. Names and Flights
 * walk the booking tables from row 2 and stamp every row with the same settings-derived code, tick
 * and selection. Quote maps numeric settings to check states, enabled flags and radio choices. The
 * local helpers clamp any check value to 0, 1 or 2.
 */
#include "agency/TabFillsFrom.h"

#include "common/FlightFormat.h"
#include "common/TextNumbers.h"

#include <iterator>

namespace tolvik {

namespace {

// Order matters: PassengersType 1 picks the first entry and 6 the last.
const char* const kPassengerCodes[] = {
    "AD - Adult normal/excursion fares", "CH - Children fares", "IN - Inflant fares", "SC - Seaman fares",
    "CD - Senior Citizen fares",         "ZZ - Youth fares",
};
// The count comes from the array itself, so the range check at 253 follows the list's length.
constexpr int kPassengerCodeCount = static_cast<int>(std::size(kPassengerCodes));

// The last hint of the Names tab, and the Flights tab's only one.
constexpr const char* kMultipleSelectionHint =
    "Multiple items may be selected by pressing the control key down at the same time as using the mouse to click on "
    "the desired names / segments.";

// A box is built unticked: a value that is no check state leaves it so.
int16_t CheckState(int32_t value)
{
    // For example, 0, 1 and 2 pass through unchanged, while 3 or -1 give 0.
    return value >= 0 && value <= 2 ? static_cast<int16_t>(value) : int16_t{0};
}

TicketModifierFill TicketModifier(int32_t checked, std::string text)
{
    // Only a ticked value of 1 enables the text box; a greyed 2 shows the box greyed with its text
    // disabled.
    return TicketModifierFill{CheckState(checked), std::move(text), checked == 1};
}

CurrencyFill Currency(int32_t box, bool disabled, int32_t privateSide, int32_t publishedSide)
{
    // The box is enabled unless `disabled` is set; the private and published sides are each
    // clamped as a check state.
    return CurrencyFill{CheckFill{CheckState(box), !disabled}, CheckState(privateSide), CheckState(publishedSide),
                        box != 0};
}

} // namespace

NamesTabFill NamesTabFillFrom(const BookingTables& booking, const DefaultSettings& settings)
{
    NamesTabFill fill;
    fill.passengerCodes.assign(std::begin(kPassengerCodes), std::end(kPassengerCodes));

    const int type = settings.PassengersType;
    // For example, PassengersType 2 gives "CH - Children fares", while 0 or 7 give an empty code.
    const std::string code = type >= 1 && type <= kPassengerCodeCount ? kPassengerCodes[type - 1] : "";
    const bool all = settings.PassengersSelectAll == 1;
    const TextTable& names = booking.arrNames;
    // Row 1 is never read, so a table whose RowCount is 1 yields no rows. Each row shows "Last,
    // First" and takes `all` for both its tick and its selection.
    for (int r = 2; r <= names.RowCount(); ++r)
        fill.rows.push_back(
            NameRowFill{names.at(names_col::kLastName, r) + ", " + names.at(names_col::kFirstName, r), code, all, all});
    fill.allNames = all;

    // Only the ticks and the "all" box are cleared; each row's selection stays as set from
    // PassengersSelectAll.
    if (settings.MultiFormOfPayment == 1) {
        fill.fmrYes = true;
        fill.fmrNo = false;
        for (NameRowFill& row : fill.rows)
            row.ticked = false;
        fill.allNames = false;
    }

    // The hints are shown in this order; the last is shared with the Flights tab.
    fill.hints = {
        "If a name (this tab) or a segment has a checkmark ('Flight' tables) to the left of it, then that name or "
        "segment will be included in the fare quote when the OK button is pressed.",
        "If you wish to ass name or segment modifiers to specific names or segments, then you must first select the "
        "items to which the modifiers should be applied. A selected item will be highlighted against the background "
        "to the selection box.",
        kMultipleSelectionHint,
    };
    return fill;
}

FlightsTabFill FlightsTabFillFrom(const BookingTables& booking, const DefaultSettings& settings)
{
    FlightsTabFill fill;
    const bool all = settings.FlightsSelectAll == 1;
    const TextTable& flights = booking.arrFlights;
    // Segments also start at row 2.
    for (int r = 2; r <= flights.RowCount(); ++r) {
        auto cell = [&](int column) { return flights.at(column, r); };
        // Cells are joined without separators: AirV "BA" with FltNum "117" gives "BA117", and the
        // two airports are likewise run together. The formatted start and end times are joined by
        // "-".
        fill.rows.push_back(FlightRowFill{
            cell(flights_col::kAirV) + cell(flights_col::kFltNum),
            cell(flights_col::kBic),
            FormatFlightDate(cell(flights_col::kDt)),
            cell(flights_col::kStartAirp) + cell(flights_col::kEndAirp),
            cell(flights_col::kStatus),
            FormatFlightTime(cell(flights_col::kStartTm)) + "-" + FormatFlightTime(cell(flights_col::kEndTm)),
            settings.FlightsTicketingFareBasis,
            all,
            all,
        });
    }
    fill.allFlights = all;
    fill.hint = kMultipleSelectionHint;
    return fill;
}

QuoteTabFill QuoteTabFillFrom(const DefaultSettings& s, char decimalSeparator)
{
    QuoteTabFill fill;
    fill.pseudo = s.Pseudo;
    fill.pseudoEnabled = !s.DisabledPseudo;
    fill.account = s.Account;
    fill.accountEnabled = !s.DisabledAccount;

    // A value outside 1..3 leaves all three nett choices as the fill was built; the same holds for
    // ContactType below.
    if (s.NettRemittance >= 1 && s.NettRemittance <= 3) {
        fill.nett01 = s.NettRemittance == 1;
        fill.nett02 = s.NettRemittance == 2;
        fill.nett03 = s.NettRemittance == 3;
    }
    fill.nettChoiceEnabled = !s.DisabledNettRemittance;
    if (s.ContactType >= 1 && s.ContactType <= 3) {
        fill.contract01 = s.ContactType == 1;
        fill.contract02 = s.ContactType == 2;
        fill.contract03 = s.ContactType == 3;
    }
    fill.contractEnabled = !s.DisabledContactType;

    fill.quoteInUsd = Currency(s.QuoteInUsd, s.DisabledQuoteInUsd, s.QuoteInUsdPrivate, s.QuoteInUsdPublished);
    fill.alternativeCurrency = Currency(s.AlternativeCurrency, s.DisabledAlternativeCurrency,
                                        s.AlternativeCurrencyPrivate, s.AlternativeCurrencyPublished);
    // The alternative currency is set after the USD box, and ticking it clears that box.
    if (fill.alternativeCurrency.box.state == 1 && fill.quoteInUsd.box.state != 0) {
        fill.quoteInUsd.box.state = 0;
        // Clearing the USD box also disables its private and published sides.
        fill.quoteInUsd.sidesEnabled = false;
    }

    TicketModifiersFill& modifiers = fill.ticketModifiers;
    // A missing rate gives empty text rather than a number written with decimalSeparator.
    modifiers.commission = TicketModifier(s.CheckedCommissionRate,
                                          s.CommissionRateMissing
                                              ? std::string()
                                              : PlainNumberText(s.CommissionRate, decimalSeparator));
    modifiers.platingCarrier = TicketModifier(s.CheckedPlatingCarrier, s.PlatingCarrier);
    modifiers.invoiceFareModifier = TicketModifier(s.CheckedInvoiceFareModifier, s.InvoiceFareModifier);
    modifiers.nr = TicketModifier(s.CheckedNR, s.NR);
    modifiers.cd = TicketModifier(s.CheckedCD, s.CD);
    modifiers.vc = TicketModifier(s.CheckedVC, s.VC);
    // One box governs both endorsement lines, and only a value of 1 enables them.
    modifiers.endorsement = EndorsementFill{CheckState(s.CheckedEndorsement01), s.Endorsement01, s.Endorsement02,
                                            s.CheckedEndorsement01 == 1};

    fill.ticketModEtpt = CheckState(s.CheckedElectronicTicket);
    // The state above is clamped, but this switch goes by the raw value. With any value other than
    // 1 or 2, including out-of-range ones, ElectronicTicket 1 chooses ET and 2 chooses PT, while
    // the choice's enabled flag stays as the fill was built.
    switch (s.CheckedElectronicTicket) {
    case 1: // ticking the box enables the choice and chooses ET
        fill.et = true;
        fill.etptChoiceEnabled = true;
        break;
    case 2: // greyed: no ticket kind
        break;
    default:
        fill.et = s.ElectronicTicket == 1;
        fill.pt = s.ElectronicTicket == 2;
        break;
    }

    // The box is enabled unless DisabledForceClearEndorsement is set.
    fill.forceClearEndorsement = CheckFill{CheckState(s.CheckedForceClearEndorsement),
                                           !s.DisabledForceClearEndorsement};
    return fill;
}

} // namespace tolvik
