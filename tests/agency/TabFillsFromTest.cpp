// What the selection tabs show at start, from the booking and the settings.
#include "agency/TabFillsFrom.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace tolvik {
namespace {

using Settings = std::function<void(DefaultSettings&)>;

// ---- Names tab -------------------------------------------------------------------

BookingTables Passengers(int count)
{
    // `count` name rows with surname CHAN; the first names alternate, so 3 gives TAI MAN MR, MEI
    // LING MS, TAI MAN MR.
    BookingTables booking;
    booking.arrNames.Reset(1);
    const char* const first[] = {"TAI MAN MR", "MEI LING MS"};
    for (int i = 0; i < count; ++i) {
        // AddRow returns the new row's index, used to fill its columns.
        const int r = booking.arrNames.AddRow();
        booking.arrNames.at(names_col::kFirstName, r) = first[i % 2];
        booking.arrNames.at(names_col::kLastName, r) = "CHAN";
    }
    return booking;
}

// The expected code and flags are the same for every row of a case.
struct NamesCase {
    const char* name;
    int passengers;
    Settings settings;
    std::string code; // of every row
    bool ticked;      // every row
    bool selected;    // every row
    bool allNames;
    bool fmrYes;
};

TEST(NamesTabFill, RowsTicksAndChoicesFollowTheSettings)
{
    // Types 1 to 6 pick the six codes, e.g. 2 gives CH and 6 gives ZZ, while 0 and 7 give an empty
    // code. Only a select-all of 1 ticks rows. With no passengers, select-all still sets allNames.
    const NamesCase cases[] = {
        {"design defaults", 2, {}, "AD - Adult normal/excursion fares", false, false, false, false},
        {"passenger type 2, all selected", 2,
         [](DefaultSettings& s) {
             s.PassengersType = 2;
             s.PassengersSelectAll = 1;
         },
         "CH - Children fares", true, true, true, false},
        {"last passenger type", 2, [](DefaultSettings& s) { s.PassengersType = 6; }, "ZZ - Youth fares", false, false,
         false, false},
        {"a type outside the list leaves the code empty", 2, [](DefaultSettings& s) { s.PassengersType = 7; }, "",
         false, false, false, false},
        {"type 0 leaves it empty too", 2, [](DefaultSettings& s) { s.PassengersType = 0; }, "", false, false, false,
         false},
        {"select-all 0 and other values tick nothing", 2, [](DefaultSettings& s) { s.PassengersSelectAll = 2; },
         "AD - Adult normal/excursion fares", false, false, false, false},
        {"FMR No keeps the design", 2, [](DefaultSettings& s) { s.MultiFormOfPayment = 0; },
         "AD - Adult normal/excursion fares", false, false, false, false},
        {"FMR Yes unticks every row and leaves them selected", 2,
         [](DefaultSettings& s) {
             s.PassengersSelectAll = 1;
             s.MultiFormOfPayment = 1;
         },
         "AD - Adult normal/excursion fares", false, true, false, true},
        {"no passengers", 0, [](DefaultSettings& s) { s.PassengersSelectAll = 1; }, "", false, false, true, false},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultSettings settings;
        // An empty settings function leaves the design defaults.
        if (c.settings)
            c.settings(settings);
        const NamesTabFill fill = NamesTabFillFrom(Passengers(c.passengers), settings);

        std::vector<NameRowFill> rows;
        // Expected names are "LAST, FIRST" in the same alternation that Passengers uses.
        for (int i = 0; i < c.passengers; ++i)
            rows.push_back(NameRowFill{i % 2 ? "CHAN, MEI LING MS" : "CHAN, TAI MAN MR", c.code, c.ticked, c.selected});
        EXPECT_EQ(fill.rows, rows);
        EXPECT_EQ(fill.allNames, c.allNames);
        EXPECT_EQ(fill.fmrYes, c.fmrYes);
        // fmrNo is always the opposite of fmrYes.
        EXPECT_EQ(fill.fmrNo, !c.fmrYes);
    }
}

TEST(NamesTabFill, CodeBoxListsTheSixCodesAndShowsNone)
{
    const NamesTabFill fill = NamesTabFillFrom(Passengers(1), DefaultSettings{});
    EXPECT_EQ(fill.passengerCodes, (std::vector<std::string>{"AD - Adult normal/excursion fares", "CH - Children fares",
                                                             "IN - Inflant fares", "SC - Seaman fares",
                                                             "CD - Senior Citizen fares", "ZZ - Youth fares"}));
    // -1: the code box shows no choice at first, though it lists all six.
    EXPECT_EQ(fill.passengerCodeIndex, -1);
}

// ---- Flights tab -----------------------------------------------------------------

// SegNum, AirV, FltNum, BIC, Dt, StartAirp, EndAirp, Status, StartTm, EndTm
using Segment = std::array<std::string, 10>;

struct FlightsCase {
    const char* name;
    std::vector<Segment> segments;
    Settings settings;
    std::vector<FlightRowFill> rows;
    bool allFlights;
};

TEST(FlightsTabFill, RowsShowTheSegmentsWithTheSettingsFareBasis)
{
    // cx251's end time "545" is shown padded, as "2355-0545". ba28's empty start time shows as
    // "0000", and the date 20261105 shows as "05NOV".
    const Segment cx251{"1", "CX", "251", "Y", "20261105", "HKG", "LHR", "HK", "2355", "545"};
    const Segment ba28{"2", "BA", "28", "M", "20261110", "LHR", "HKG", "HK", "", "1415"};
    // Each expected row holds flight, class, date, city pair, status, times and fare basis, then
    // two flags that select-all sets. No segments with select-all 1 still sets allFlights.
    const FlightsCase cases[] = {
        {"design defaults",
         {cx251},
         {},
         {{"CX251", "Y", "05NOV", "HKGLHR", "HK", "2355-0545", "", false, false}},
         false},
        {"fare basis and all selected",
         {cx251, ba28},
         [](DefaultSettings& s) {
             s.FlightsTicketingFareBasis = "YEE3M";
             s.FlightsSelectAll = 1;
         },
         {{"CX251", "Y", "05NOV", "HKGLHR", "HK", "2355-0545", "YEE3M", true, true},
          {"BA28", "M", "10NOV", "LHRHKG", "HK", "0000-1415", "YEE3M", true, true}},
         true},
        {"select-all 0 ticks nothing",
         {ba28},
         [](DefaultSettings& s) { s.FlightsSelectAll = 0; },
         {{"BA28", "M", "10NOV", "LHRHKG", "HK", "0000-1415", "", false, false}},
         false},
        {"no segments", {}, [](DefaultSettings& s) { s.FlightsSelectAll = 1; }, {}, true},
    };
    for (const FlightsCase& c : cases) {
        SCOPED_TRACE(c.name);
        BookingTables booking;
        // Columns are filled 1 to 10 from segment indexes 0 to 9, in the order the Segment alias
        // lists.
        booking.arrFlights.Reset(1);
        for (const Segment& segment : c.segments) {
            const int r = booking.arrFlights.AddRow();
            for (int column = 1; column <= 10; ++column)
                booking.arrFlights.at(column, r) = segment[static_cast<size_t>(column - 1)];
        }
        DefaultSettings settings;
        if (c.settings)
            c.settings(settings);
        const FlightsTabFill fill = FlightsTabFillFrom(booking, settings);
        EXPECT_EQ(fill.rows, c.rows);
        EXPECT_EQ(fill.allFlights, c.allFlights);
    }
}

// ---- Quote tab -------------------------------------------------------------------

struct QuoteCase {
    const char* name;
    Settings settings;
    // Applied to DesignFill() to make the expected fill; empty means the design fill unchanged.
    std::function<void(QuoteTabFill&)> expected; // what changes from the fill of the design defaults
    // The texts case uses ',' to show that the commission rate follows the given separator.
    char decimalSeparator = '.';
};

// The fill of the design defaults, as the tab is built.
QuoteTabFill DesignFill()
{
    QuoteTabFill fill;
    fill.pseudoEnabled = fill.accountEnabled = true;
    fill.nett03 = true;
    fill.nettChoiceEnabled = true;
    fill.contract02 = true;
    fill.contractEnabled = true;
    // An unticked, enabled box, then the private and published sides at 0, and the sides disabled;
    // the cases below set these four in that order.
    fill.quoteInUsd = CurrencyFill{CheckFill{0, true}, 0, 0, false};
    fill.alternativeCurrency = CurrencyFill{CheckFill{0, true}, 0, 0, false};
    fill.forceClearEndorsement = CheckFill{0, true};
    return fill;
}

TEST(QuoteTabFill, BoxesTextsAndChoicesFollowTheSettings)
{
    const QuoteCase cases[] = {
        {"design defaults", {}, {}},
        {"USD ticked enables its sides",
         [](DefaultSettings& s) {
             s.QuoteInUsd = 1;
             s.QuoteInUsdPublished = 1;
         },
         [](QuoteTabFill& f) {
             // Ticked USD: box state 1, published side 1 from QuoteInUsdPublished, sides enabled.
             f.quoteInUsd = CurrencyFill{CheckFill{1, true}, 0, 1, true};
         }},
        {"both currencies: the alternative clears USD, whose sides keep their ticks",
         [](DefaultSettings& s) {
             s.QuoteInUsd = 1;
             s.QuoteInUsdPrivate = 1;
             s.AlternativeCurrency = 1;
         },
         [](QuoteTabFill& f) {
             // The alternative clears the USD box and disables its sides, while the private tick
             // of 1 stays.
             f.quoteInUsd = CurrencyFill{CheckFill{0, true}, 1, 0, false};
             f.alternativeCurrency = CurrencyFill{CheckFill{1, true}, 0, 0, true};
         }},
        {"a greyed USD box is cleared by the alternative too",
         [](DefaultSettings& s) {
             s.QuoteInUsd = 2;
             s.AlternativeCurrency = 1;
         },
         [](QuoteTabFill& f) {
             // A greyed USD box (2) is cleared the same way as a ticked one.
             f.quoteInUsd = CurrencyFill{CheckFill{0, true}, 0, 0, false};
             f.alternativeCurrency = CurrencyFill{CheckFill{1, true}, 0, 0, true};
         }},
        {"a greyed alternative leaves USD; greyed is not clear, so its sides are enabled",
         [](DefaultSettings& s) {
             s.QuoteInUsd = 1;
             s.AlternativeCurrency = 2;
         },
         [](QuoteTabFill& f) {
             // A greyed alternative (2) does not clear USD. Greyed counts as not clear, so both
             // currencies' sides are enabled.
             f.quoteInUsd = CurrencyFill{CheckFill{1, true}, 0, 0, true};
             f.alternativeCurrency = CurrencyFill{CheckFill{2, true}, 0, 0, true};
         }},
        {"a value that is no check state leaves the box unticked, yet enables the sides",
         [](DefaultSettings& s) {
             // 7 and -1 are no check states: the USD box shows 0, and the alternative still clears
             // it. CheckedNR 3 leaves the NR modifier as designed.
             s.QuoteInUsd = 7;
             s.QuoteInUsdPrivate = -1;
             s.AlternativeCurrency = 1;
             s.CheckedNR = 3;
         },
         [](QuoteTabFill& f) {
             f.quoteInUsd = CurrencyFill{CheckFill{0, true}, 0, 0, true};
             f.alternativeCurrency = CurrencyFill{CheckFill{1, true}, 0, 0, true};
         }},
        {"nett 4 and contract 0 keep the design",
         [](DefaultSettings& s) {
             // Nett 4 is out of range and contract 0 matches no choice, so nett03 and contract02
             // stay.
             s.NettRemittance = 4;
             s.ContactType = 0;
         },
         {}},
        {"nett 1 and contract 3",
         [](DefaultSettings& s) {
             // Nett 1 moves the choice from nett03 to nett01, and contract 3 moves it from
             // contract02 to contract03.
             s.NettRemittance = 1;
             s.ContactType = 3;
         },
         [](QuoteTabFill& f) {
             f.nett01 = true;
             f.nett03 = false;
             f.contract02 = false;
             f.contract03 = true;
         }},
        {"nett 2 and contract 1",
         [](DefaultSettings& s) {
             s.NettRemittance = 2;
             s.ContactType = 1;
         },
         [](QuoteTabFill& f) {
             f.nett02 = true;
             f.nett03 = false;
             f.contract02 = false;
             f.contract01 = true;
         }},
        {"texts; a ticked modifier enables its text, a greyed one does not",
         [](DefaultSettings& s) {
             s.Pseudo = "7XY1";
             s.Account = "acc";
             // 7.25 shown with ',' becomes "7,25". State 1 enables a modifier's text, state 2
             // (greyed) and unset ones do not.
             s.CommissionRate = 7.25;
             s.CommissionRateMissing = false;
             s.CheckedCommissionRate = 1;
             s.PlatingCarrier = "CX";
             s.CheckedPlatingCarrier = 2;
             s.InvoiceFareModifier = "IFM";
             s.NR = "NRV";
             s.CheckedNR = 1;
             s.CD = "CD1";
             s.VC = "VC1";
             s.CheckedVC = 1;
             s.Endorsement01 = "NON END";
             s.Endorsement02 = "NON REF";
             s.CheckedEndorsement01 = 1;
             s.CheckedEndorsement02 = 0; // the one box of both lines is Endorsement01's
             s.CheckedForceClearEndorsement = 1;
         },
         [](QuoteTabFill& f) {
             f.pseudo = "7XY1";
             f.account = "acc";
             // In order: commission, plating carrier, invoice fare modifier, NR, CD, VC, then the
             // two endorsement lines under one box.
             f.ticketModifiers = TicketModifiersFill{
                 {1, "7,25", true},
                 {2, "CX", false},
                 {0, "IFM", false},
                 {1, "NRV", true},
                 {0, "CD1", false},
                 {1, "VC1", true},
                 {1, "NON END", "NON REF", true},
             };
             f.forceClearEndorsement.state = 1;
         },
         ','},
        {"a commission rate of zero that was read is shown",
         [](DefaultSettings& s) {
             // A zero that was read shows "0"; the design fill leaves the commission text as
             // built.
             s.CommissionRate = 0;
             s.CommissionRateMissing = false;
         },
         [](QuoteTabFill& f) { f.ticketModifiers.commission.text = "0"; }},
        {"PT without the ETPT box: chosen but not choosable", [](DefaultSettings& s) { s.ElectronicTicket = 2; },
         [](QuoteTabFill& f) { f.pt = true; }},
        {"a ticked ETPT box always chooses ET",
         [](DefaultSettings& s) {
             // A ticked box gives et and enables the choice, even though ElectronicTicket is 2.
             s.ElectronicTicket = 2;
             s.CheckedElectronicTicket = 1;
         },
         [](QuoteTabFill& f) {
             f.ticketModEtpt = 1;
             f.et = true;
             f.etptChoiceEnabled = true;
         }},
        {"a greyed ETPT box chooses no ticket kind",
         [](DefaultSettings& s) {
             // A greyed box sets neither et nor pt, only the box state 2.
             s.ElectronicTicket = 1;
             s.CheckedElectronicTicket = 2;
         },
         [](QuoteTabFill& f) { f.ticketModEtpt = 2; }},
        {"disabled controls",
         [](DefaultSettings& s) {
             // Each Disabled flag clears the matching enabled flag in the fill.
             s.DisabledPseudo = true;
             s.DisabledAccount = true;
             s.DisabledNettRemittance = true;
             s.DisabledContactType = true;
             s.DisabledQuoteInUsd = true;
             s.DisabledAlternativeCurrency = true;
             s.DisabledForceClearEndorsement = true;
         },
         [](QuoteTabFill& f) {
             f.pseudoEnabled = f.accountEnabled = false;
             f.nettChoiceEnabled = f.contractEnabled = false;
             f.quoteInUsd.box.enabled = f.alternativeCurrency.box.enabled = false;
             f.forceClearEndorsement.enabled = false;
         }},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultSettings settings;
        if (c.settings)
            c.settings(settings);
        QuoteTabFill expected = DesignFill();
        if (c.expected)
            c.expected(expected);
        const QuoteTabFill fill = QuoteTabFillFrom(settings, c.decimalSeparator);
        // The parts are compared one by one first, so a failure names the part that differs; the
        // whole-fill comparison catches the rest.
        EXPECT_TRUE(fill.quoteInUsd == expected.quoteInUsd) << "USD";
        EXPECT_TRUE(fill.alternativeCurrency == expected.alternativeCurrency) << "alternative currency";
        EXPECT_TRUE(fill.ticketModifiers == expected.ticketModifiers) << "ticket modifiers";
        EXPECT_TRUE(fill == expected) << "the whole fill";
    }
}

} // namespace
} // namespace tolvik
