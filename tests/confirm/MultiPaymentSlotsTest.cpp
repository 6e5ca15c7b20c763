// The numbers, totals, receivable entries and checks of the multi payment screen.
#include "confirm/MultiPaymentNumbers.h"
#include "confirm/MultiPaymentView.h"
#include "confirm/MultiReceivableEntry.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// Tests the pure pieces behind the multi-payment screen: reading and rounding of typed numbers,
// the total, collected and difference labels, which fields each form of payment shows, the text of
// the receivable entry, and the order in which the slot checks refuse. Slot and View build screen
// states the way the screen would: Slot takes asfShown from FieldsForForm, and View fills the
// other slots with the not-applicable form and amount "0", a net price of "0" and a zero
// difference label, so each case changes only what it tests. Every table runs row by row and names
// the failing row through SCOPED_TRACE or the streamed value.
PaymentSlotView Slot(int16_t form, const std::string& amount)
{
    PaymentSlotView slot;
    slot.formOfPay = form;
    slot.amount = amount;
    slot.asfShown = FieldsForForm(form).asf;
    return slot;
}

MultiPaymentView View(PaymentSlotView one, PaymentSlotView two = Slot(kMultiListNotApplicable, "0"),
                      PaymentSlotView three = Slot(kMultiListNotApplicable, "0"))
{
    MultiPaymentView view;
    view.paymentSlots = {one, two, three};
    view.net = "0";
    // A zero difference keeps the "Difference Remaining not zero" check of CheckPaymentSlots quiet
    // unless a case sets another label.
    view.differenceLabel = "Difference Remaining  :  HKD 0";
    return view;
}

TEST(MultiPaymentNumbers, RoundingToHundredthsGoesByTheValueHeldAndTiesToEven)
{
    struct Case {
        double value, rounded;
    };
    // 0.125 and 0.375 are exact binary fractions, so they are true ties and go to the even
    // hundredth: 0.12 and 0.38; 2.675 and 1.005 are held below the tie and go down.
    const Case cases[] = {
        {0.125, 0.12}, {0.375, 0.38}, {-0.125, -0.12}, {2.675, 2.67}, // 2.675 is held a hair below
        {1.005, 1.0},  {0.135, 0.14}, {334.5, 334.5},  {12.344999, 12.34},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundToHundredths(c.value), c.rounded) << c.value;
}

TEST(MultiPaymentNumbers, ANumberIsAPlainDecimalWithTheRegionalSeparator)
{
    struct Case {
        const char* text;
        char separator;
        std::optional<double> value;
    };
    // Blanks around the number are dropped, one leading minus is allowed, and the digits on one
    // side of the separator may be missing ("5.", ",5") but not on both ("-"). The other
    // separator, an exponent, an inner space, a second separator or a trailing letter all make the
    // read fail, as does the empty string.
    const Case cases[] = {
        {" 334.5 ", '.', 334.5}, {"-12.25", '.', -12.25}, {"5.", '.', 5.0},   {",5", ',', 0.5},
        {"1,5", ',', 1.5},       {"1.5", ',', {}},        {"12a", '.', {}},   {"-", '.', {}},
        {"", '.', {}},           {"1e5", '.', {}},        {"1 000", '.', {}}, {"1.2.3", '.', {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPaymentNumber(c.text, c.separator), c.value) << c.text;
}

TEST(MultiPaymentTotals, LabelsFollowTheNetPriceAndTheSlotAmounts)
{
    struct Case {
        const char* name;
        char separator;
        const char* tax;
        const char* net;
        std::array<std::string, 3> amounts;
        const char* total;
        const char* collected;
        const char* difference;
        int32_t places = 0; // of the private currency
    };
    // Total is tax plus the net price, collected is the sum of the slots, difference is total
    // minus collected. With places 0 or 2 the cases round to hundredths and with 3 to thousandths:
    // 0.1255 becomes 0.126, while slot 0.125 collects 0.12, giving a difference of 0 - 0.12 =
    // -0.12.
    const Case cases[] = {
        {"net price typed", '.', "234.5", "100", {"234.5", "0", "0"}, "334.5", "234.5", "100"},
        {"second slot pays the rest", '.', "234.5", "100", {"234.5", "100", "0"}, "334.5", "334.5", "0"},
        {"comma separator", ',', "234,5", "100", {"234,5", "100", "0"}, "334,5", "334,5", "0"},
        {"collected rounds to even", '.', "0", "0", {"0.125", "0", "0"}, "0", "0.12", "-0.12"},
        {"net price rounded first", '.', "0", "0.125", {"0", "0", "0"}, "0.12", "0", "0.12"},
        {"emptied net price is 0", '.', "234.5", "0", {"234.5", "0", "0"}, "234.5", "234.5", "0"},
        {"a box left non-numeric counts 0", '.', "10", "0", {"10", "12a", "0"}, "10", "10", "0"},
        {"two places for USD", '.', "0", "0.125", {"0.125", "0", "0"}, "0.12", "0.12", "0", 2},
        // A currency of three places balances to the thousandth.
        {"three places balance", '.', "12.255", "1000", {"1012.255", "0", "0"}, "1012.255", "1012.255", "0", 3},
        {"three places in two slots",
         '.',
         "12.255",
         "1000",
         {"12.005", "1000.25", "0"},
         "1012.255",
         "1012.255",
         "0",
         3},
        {"three places round the net price", '.', "0", "0.1255", {"0", "0", "0"}, "0.126", "0", "0.126", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is built with the tax; the net-price call stores the total in it for the
        // amount call.
        MultiPaymentState state{c.tax, ""};
        const MultiPaymentLabels net = LabelsAfterNetPrice(state, c.net, c.amounts, "HKD", c.places, c.separator);
        EXPECT_EQ(state.strTotalToBeCollected, c.total);
        EXPECT_EQ(net.total, std::string("Total to be collected   :  HKD ") + c.total);
        EXPECT_EQ(net.collected, ""); // the net price leaves the collected label alone
        // LabelsAfterAmount gets no net price, so its difference can only come from the total the
        // first call left in the state; the two calls must run in this order.
        const MultiPaymentLabels all = LabelsAfterAmount(state, c.amounts, "HKD", c.places, c.separator);
        EXPECT_EQ(all.collected, std::string("Amount Collected        :  HKD ") + c.collected);
        EXPECT_EQ(all.difference, std::string("Difference Remaining  :  HKD ") + c.difference);
        // Both calls see the same amounts, so the net-price call already shows the final
        // difference.
        EXPECT_EQ(net.difference, all.difference);
    }
}

TEST(MultiPaymentView, EachFormShowsItsOwnFields)
{
    struct Case {
        int16_t form;
        bool amount, info, card, asf;
    };
    // -1 stands for no selection and, like not-applicable, shows nothing; only the credit card
    // shows card info and ASF, and invoice agent, nonref and miscellaneous show the additional
    // info box.
    const Case cases[] = {
        {kMultiListNotApplicable, false, false, false, false},
        {-1, false, false, false, false},
        {MultiListPosition(FormOfPayment::Cash), true, false, false, false},
        {MultiListPosition(FormOfPayment::Cheque), true, false, false, false},
        {MultiListPosition(FormOfPayment::InvoiceAgent), true, true, false, false},
        {MultiListPosition(FormOfPayment::NonRef), true, true, false, false},
        {MultiListPosition(FormOfPayment::CreditCard), true, false, true, true},
        {MultiListPosition(FormOfPayment::Miscellaneous), true, true, false, false},
    };
    for (const Case& c : cases) {
        const SlotFields f = FieldsForForm(c.form);
        EXPECT_EQ(f.amountEnabled, c.amount) << c.form;
        EXPECT_EQ(f.additionInfo, c.info) << c.form;
        EXPECT_EQ(f.cardInfo, c.card) << c.form;
        EXPECT_EQ(f.asf, c.asf) << c.form;
    }
}

TEST(MultiReceivableEntry, BuiltFromTheStoredSlots)
{
    // Takes the slot by value, so each call returns its own changed copy.
    auto info = [](PaymentSlotView slot, const std::string& additionInfo, const std::string& card = "") {
        slot.additionInfo = additionInfo;
        slot.cardInfo = card;
        return slot;
    };
    struct Case {
        const char* name;
        const char* total;
        int places;
        char separator;
        MultiPaymentView view;
        const char* entry;
    };
    // Each used slot adds " /F;" then its code, its trimmed free text, "$" and the amount written
    // to the currency's places with a point. Cash 234.5 at places 2 gives "/F;S$234.50"; an amount
    // below one loses its leading zero (0.5 gives ".50"), places 0 writes no point, and a cheque
    // typed "0.0" is still written as "$.00".
    const Case cases[] = {
        {"cash and cheque", "334.5", 2, '.',
         View(Slot(MultiListPosition(FormOfPayment::Cash), "234.5"),
              Slot(MultiListPosition(FormOfPayment::Cheque), "100")),
         "*MR TOTAL AMOUNT RECEIVABLE 334.50 HKD /F;S$234.50 /F;CK$100.00"},
        {"typed with a comma, sent with a point", "334,5", 2, ',',
         View(Slot(MultiListPosition(FormOfPayment::Cash), "234,5"),
              Slot(MultiListPosition(FormOfPayment::Cheque), " 100 ")),
         "*MR TOTAL AMOUNT RECEIVABLE 334.50 HKD /F;S$234.50 /F;CK$100.00"},
        {"invoice agent glued to its info", "50", 2, '.',
         View(info(Slot(MultiListPosition(FormOfPayment::InvoiceAgent), "50"), " REF 12 ")),
         "*MR TOTAL AMOUNT RECEIVABLE 50.00 HKD /F;INVAGTREF 12$50.00"},
        {"only the exact 0 is skipped", "50", 2, '.',
         View(Slot(MultiListPosition(FormOfPayment::Cash), "50"),
              Slot(MultiListPosition(FormOfPayment::Cheque), "0.0")),
         "*MR TOTAL AMOUNT RECEIVABLE 50.00 HKD /F;S$50.00 /F;CK$.00"},
        {"no places", "3300", 0, '.',
         View(Slot(MultiListPosition(FormOfPayment::Cash), "1000"),
              Slot(MultiListPosition(FormOfPayment::Cheque), "2300")),
         "*MR TOTAL AMOUNT RECEIVABLE 3300 HKD /F;S$1000 /F;CK$2300"},
        {"nonref, card and miscellaneous", "30", 0, '.',
         View(info(Slot(MultiListPosition(FormOfPayment::NonRef), "10"), "X"),
              info(Slot(MultiListPosition(FormOfPayment::CreditCard), "10"), "", " 370000000000028*D1204*A1234"),
              info(Slot(MultiListPosition(FormOfPayment::Miscellaneous), "10"), "VOUCHER")),
         "*MR TOTAL AMOUNT RECEIVABLE 30 HKD /F;NONREFX$10 /F;F370000000000028*D1204*A1234$10 /F;MSVOUCHER$10"},
        {"half a unit, places 2", "0.5", 2, '.', View(Slot(MultiListPosition(FormOfPayment::Cash), "0.5")),
         "*MR TOTAL AMOUNT RECEIVABLE .50 HKD /F;S$.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The currency is passed with its own surrounding spaces, which the entry keeps.
        EXPECT_EQ(BuildReceivableEntry(c.total, " HKD ", c.view, c.places, c.separator), c.entry);
    }
}

TEST(MultiReceivableEntry, ChecksRefuseInTheirOrder)
{
    // The view comes in by value, so every case edits a fresh copy of good.
    auto with = [](MultiPaymentView view, auto change) {
        change(view);
        return view;
    };
    PaymentSlotView card = Slot(MultiListPosition(FormOfPayment::CreditCard), "100");
    card.cardInfo = "370000000000028*D1204*A1234";
    // Cash plus a card with details and a balanced difference: the one view that passes every
    // check.
    const MultiPaymentView good = View(Slot(MultiListPosition(FormOfPayment::Cash), "234.5"), card);
    struct Case {
        const char* name;
        MultiPaymentView view;
        std::optional<std::string> refusal;
        MessageIcon icon = MessageIcon::None;
    };
    const Case cases[] = {
        {"all good", good, std::nullopt},
        {"difference not zero", with(good, [](auto& v) { v.differenceLabel = "Difference Remaining  :  HKD 100"; }),
         "Difference Remaining not zero"},
        {"difference checked before the card",
         with(good,
              [](auto& v) {
                  // Both the difference and the card details are wrong here; only the difference
                  // is reported, so it is checked first.
                  v.differenceLabel = "Difference Remaining  :  HKD 1";
                  v.paymentSlots[1].cardInfo = " ";
              }),
         "Difference Remaining not zero"},
        {"card without details", with(good, [](auto& v) { v.paymentSlots[1].cardInfo = "  "; }),
         "Please fill in Card Info"},
        {"card details checked even at amount 0",
         with(good, [](auto& v) { v.paymentSlots[2] = Slot(MultiListPosition(FormOfPayment::CreditCard), "0"); }),
         "Please fill in Card Info"},
        {"ASF not numeric", with(good, [](auto& v) { v.paymentSlots[1].asf = "1O"; }), "ASF must be numeric",
         MessageIcon::Error},
        {"hidden ASF not checked",
         with(good,
              [](auto& v) {
                  // A hidden ASF is skipped even when it is not a number.
                  v.paymentSlots[0].asf = "x";
                  v.paymentSlots[0].asfShown = false;
              }),
         std::nullopt},
        {"IF not numeric", with(good, [](auto& v) { v.paymentSlots[0].ifValue = "abc"; }), "IF must be numeric",
         MessageIcon::Error},
        {"apply-all with a card", with(good, [](auto& v) { v.applyAll = true; }),
         "Credit card payment cannot use 'Apply all' function"},
        {"card slot checked before apply-all",
         with(good,
              [](auto& v) {
                  // The blank card details win over apply-all, so the card check comes first.
                  v.applyAll = true;
                  v.paymentSlots[1].cardInfo = "";
              }),
         "Please fill in Card Info"},
        {"amount left non-numeric", with(good, [](auto& v) { v.paymentSlots[0].amount = "234.5x"; }),
         "Please enter numerical value"},
        {"plus in free text would chain an entry",
         with(good,
              [](auto& v) {
                  // The message counts slots from 1, so the first slot is "Form of Payment 1".
                  v.paymentSlots[0].formOfPay = MultiListPosition(FormOfPayment::InvoiceAgent);
                  v.paymentSlots[0].additionInfo = "REF+ER";
              }),
         "Additional Info (Form of Payment 1) may not contain \"+\": the host would read it as the end of the entry.",
         MessageIcon::Error},
        {"tab in free text",
         with(good,
              [](auto& v) {
                  v.paymentSlots[0].formOfPay = MultiListPosition(FormOfPayment::Miscellaneous);
                  v.paymentSlots[0].additionInfo = "A\tB";
              }),
         "Additional Info (Form of Payment 1) may not contain a tab: the host cannot take control characters in an "
         "entry.",
         MessageIcon::Error},
        {"dollar in card details", with(good, [](auto& v) { v.paymentSlots[1].cardInfo = "3700$1"; }),
         "Card Info (Form of Payment 2) may not contain \"$\": the host would read it as the start of the amount.",
         MessageIcon::Error},
        {"pipe in card details", with(good, [](auto& v) { v.paymentSlots[1].cardInfo = "3700|XI"; }),
         "Card Info (Form of Payment 2) may not contain \"|\": the host would read it as the end of the entry.",
         MessageIcon::Error},
        {"plus in the CD", with(good, [](auto& v) { v.cd = "CD1+XI"; }),
         "CD may not contain \"+\": the host would read it as the end of the entry.", MessageIcon::Error},
        {"pipe in the VC", with(good, [](auto& v) { v.vc = "VC1|XI"; }),
         "VC may not contain \"|\": the host would read it as the end of the entry.", MessageIcon::Error},
        {"plus in the card's ASF", with(good, [](auto& v) { v.paymentSlots[1].asf = "+100"; }),
         "ASF (Form of Payment 2) may not contain \"+\": the host would read it as the end of the entry.",
         MessageIcon::Error},
        {"control character in the net price", with(good, [](auto& v) { v.net = "0\x01"; }),
         "Net Price may not contain control character 0x01: the host cannot take control characters in an entry.",
         MessageIcon::Error},
        {"unused slot's free text not checked",
         with(good,
              [](auto& v) {
                  // A not-applicable slot's free text is never looked at, whatever it holds.
                  v.paymentSlots[2].formOfPay = kMultiListNotApplicable;
                  v.paymentSlots[2].additionInfo = "A+B";
              }),
         std::nullopt},
        {"net price not numeric", with(good, [](auto& v) { v.net = "1OO"; }), "Net Price must be numeric",
         MessageIcon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refusals about the difference, card details, apply-all and a non-numeric amount carry no
        // icon; those about numeric fields and reserved or control characters carry the error
        // icon.
        const std::optional<PaymentRefusal> refusal = CheckPaymentSlots(c.view, "HKD", '.');
        // ASSERT ends the case when only one side has a refusal, so *c.refusal is never read from
        // an empty optional.
        ASSERT_EQ(refusal.has_value(), c.refusal.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->text, *c.refusal);
            EXPECT_EQ(refusal->icon, c.icon);
        }
    }
}

} // namespace
} // namespace tolvik
