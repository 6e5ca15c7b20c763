// The multiple receivable entry: every form the tool builds from its payment
// slots is accepted; anything off the grammar is refused as a real host does.
#include "SimTestSupport.h"

#include "sim/ReceivableEntry.h"

namespace tolvik::sim::test {
namespace {

// Every grammar case except the last three changes only the text after this head.
const std::string kHead = "*MR TOTAL AMOUNT RECEIVABLE ";

// An entry to send, and whether the host must accept it.
struct ReceivableCase {
    const char* name;
    std::string entry;
    bool accepted;
};

class ReceivableGrammarTest : public ::testing::TestWithParam<ReceivableCase> {};

TEST_P(ReceivableGrammarTest, AcceptsOrRefuses)
{
    // Every case starts from the same state, fare 1 stored with an FMR ticket modifier, so only
    // the receivable entry differs between cases.
    auto host = DefaultHost();
    Send(*host, "FQP1/CCX-PRI*1A2B:P/S1.2");
    Send(*host, "TMU1FMR");
    auto reply = Send(*host, GetParam().entry);
    // The entry is streamed into the failure message so a failing row names its own text.
    EXPECT_EQ(reply[1], GetParam().accepted ? "TICKET MODIFIERS UPDATED" : "INVALID FORMAT") << GetParam().entry;
    // A refused entry must leave the booking without a receivable, and an accepted one adds
    // exactly one.
    EXPECT_EQ(host->GetBooking().receivables.size(), GetParam().accepted ? 1u : 0u);
}

// Worked bounds: totals may have no leading digit (.50), a comma separator, or a leading minus.
// ThirteenDigits exceeds the limit with 13 digits, and FivePlaces with five decimals.
// SumNotChecked is accepted although its payments of 1 and 1 add to 2 against a total of 1. A '$'
// inside agent text, as in INVAGTA$B$5, does not stop acceptance, and neither does a zero slot
// written as .00.
INSTANTIATE_TEST_SUITE_P(Entries, ReceivableGrammarTest,
                         ::testing::Values(
                             // what the tool builds: amount texts with 0 or 2 places, every form code
                             ReceivableCase{"Cash", kHead + "4200 HKD /F;S$4200", true},
                             ReceivableCase{"CashAndCheque", kHead + "3300 HKD /F;S$1000 /F;CK$2300", true},
                             ReceivableCase{"TwoPlaces", kHead + "334.50 HKD /F;S$234.50 /F;CK$100.00", true},
                             ReceivableCase{"ThreeForms", kHead + "3 HKD /F;S$1 /F;CK$1 /F;MS$1", true},
                             ReceivableCase{"InvoiceAgentWithText", kHead + "50.00 HKD /F;INVAGTREF 12$50.00", true},
                             ReceivableCase{"InvoiceAgentBare", kHead + "50 HKD /F;INVAGT$50", true},
                             ReceivableCase{"NonRefWithText", kHead + "10 HKD /F;NONREFABC$10", true},
                             ReceivableCase{"MiscellaneousWithText", kHead + "20 HKD /F;MSVOUCHER 7$20", true},
                             ReceivableCase{"CardDetails", kHead + "100.00 HKD /F;F370000000000028*D1204*A1234$100.00",
                                            true},
                             ReceivableCase{"HostCardForm", kHead + "100 HKD /F;CCVI4111111111111111$100", true},
                             ReceivableCase{"BelowOneWithoutLeadingDigit", kHead + ".50 HKD /F;S$.50", true},
                             ReceivableCase{"ZeroSlotNotSkipped", kHead + "100.00 HKD /F;S$100.00 /F;CK$.00", true},
                             ReceivableCase{"RegionalComma", kHead + "334,50 HKD /F;S$334,50", true},
                             ReceivableCase{"Negative", kHead + "-12.25 HKD /F;S$-12.25", true},
                             ReceivableCase{"DollarInAgentText", kHead + "5 HKD /F;INVAGTA$B$5", true},
                             ReceivableCase{"SumNotChecked", kHead + "1 HKD /F;S$1 /F;CK$1", true},
                             // off the grammar
                             ReceivableCase{"NoPayment", kHead + "4200 HKD", false},
                             ReceivableCase{"NoCurrency", kHead + "4200 /F;S$4200", false},
                             ReceivableCase{"LowerCaseCurrency", kHead + "4200 hkd /F;S$4200", false},
                             ReceivableCase{"TwoBlanks", kHead + "4200  HKD /F;S$4200", false},
                             ReceivableCase{"LetterInTotal", kHead + "42O0 HKD /F;S$4200", false},
                             ReceivableCase{"TwoSeparators", kHead + "1.2.3 HKD /F;S$1", false},
                             ReceivableCase{"SeparatorWithoutDigits", kHead + "4200. HKD /F;S$4200", false},
                             ReceivableCase{"LoneMinus", kHead + "- HKD /F;S$1", false},
                             ReceivableCase{"ThirteenDigits", kHead + "1234567890123 HKD /F;S$1", false},
                             ReceivableCase{"FivePlaces", kHead + "1.23456 HKD /F;S$1", false},
                             ReceivableCase{"NoDollar", kHead + "4200 HKD /F;S4200", false},
                             ReceivableCase{"EmptyAmount", kHead + "4200 HKD /F;S$", false},
                             ReceivableCase{"UnknownForm", kHead + "4200 HKD /F;X$4200", false},
                             ReceivableCase{"EmptyForm", kHead + "4200 HKD /F;$4200", false},
                             ReceivableCase{"CashWithText", kHead + "4200 HKD /F;SX$4200", false},
                             ReceivableCase{"CardWithoutDetails", kHead + "4200 HKD /F;F$4200", false},
                             ReceivableCase{"NoBlankBeforePayment", kHead + "4200 HKD/F;S$4200", false},
                             ReceivableCase{"TrailingBlank", kHead + "4200 HKD /F;S$4200 ", false},
                             ReceivableCase{"SecondPaymentBroken", kHead + "2 HKD /F;S$1 /F;CK1", false},
                             ReceivableCase{"OtherHead", "*MR TOTAL RECEIVABLE 4200 HKD /F;S$4200", false},
                             ReceivableCase{"LowerCaseHead", "*MR total amount receivable 4200 HKD /F;S$4200", false},
                             ReceivableCase{"OtherLayout", "*MR1*ID-AB/F;CASH", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Parsing splits the entry into total, currency and an ordered list of payments. Each payment's
// form keeps everything after `/F;` up to its amount, including a blank ("INVAGTREF 12") or card
// details.
TEST(ReceivableGrammarTest, SplitsIntoTotalAndForms)
{
    // Amounts stay as the entered text, so 50.00 is not turned into a number or trimmed to 50.
    std::optional<ReceivableEntry> r = ParseReceivable(
        kHead + "150.00 HKD /F;INVAGTREF 12$50.00 /F;F370000000000028*D1204*A1234$100.00");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->total + " " + r->currency, "150.00 HKD");
    ASSERT_EQ(r->payments.size(), 2u);
    EXPECT_EQ(r->payments[0].form + "|" + r->payments[0].amount, "INVAGTREF 12|50.00");
    EXPECT_EQ(r->payments[1].form + "|" + r->payments[1].amount, "F370000000000028*D1204*A1234|100.00");
}

} // namespace
} // namespace tolvik::sim::test
