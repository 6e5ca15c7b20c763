/*
 * Tests the scenario text format end to end. The built-in default scenario must parse into the
 * expected booking, passengers and segments and be byte-identical to the shipped default file. A
 * USD scenario read from disk must give every fare type both published and private fares. Inline
 * text pins down value conversion and defaults. Each malformed input must fail with a message
 * naming the source and line, and the host factory must return null with that same message rather
 * than throw.
 */
#include "SimTestSupport.h"

#include "sim/Scenario.h"
#include "tests/support/TempFolder.h"

namespace tolvik::sim::test {
namespace {

using tolvik::test::ReadFileBytes;

TEST(ScenarioTest, DefaultScenarioHoldsTheWorkedExampleBooking)
{
    std::string error;
    // The second argument names the source in error messages. On failure the optional is empty and
    // `error` holds the message.
    std::optional<Scenario> s = ParseScenario(DefaultScenarioText(), "default", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->signIn, SignInState::Galileo);
    EXPECT_EQ(s->recordLocator, "ZX7Q4K");
    ASSERT_EQ(s->surnames.size(), 2u);
    EXPECT_EQ(s->surnames[0].lname, "CHAN");
    EXPECT_EQ(s->surnames[0].numPsgrs, "2");
    EXPECT_EQ(s->surnames[1].lname, "WONG");
    EXPECT_EQ(s->surnames[1].numPsgrs, "1");
    ASSERT_EQ(s->passengers.size(), 3u);
    // Absolute name numbers are kept as strings, "1" to "3" in listing order.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(s->passengers[i].absNameNum, std::to_string(i + 1));
    EXPECT_EQ(s->passengers[1].fname, "SIU MING MSTR");
    // The lnameNum of 2 matches the position of WONG, the second surname listed.
    EXPECT_EQ(s->passengers[2].lnameNum, 2);
    EXPECT_EQ(s->passengers[2].fnameNum, 1);
    ASSERT_EQ(s->segments.size(), 2u);
    const AirSegment& first = s->segments[0];
    // Seven fields are compared in one string. The date is held in its eight-digit form, 20261105.
    EXPECT_EQ(first.airV + first.fltNum + first.bic + first.dt + first.startAirp + first.endAirp + first.status,
              "CX251Y20261105HKGLHRHK");
    EXPECT_EQ(first.startTm, "2355");
    // Times keep the text as written, so 0545 appears as "545".
    EXPECT_EQ(first.endTm, "545");
    EXPECT_EQ(s->segments[1].fltNum, "250");
}

TEST(ScenarioTest, BuiltInCopyIsTheShippedFile)
{
    // The comparison is byte for byte, so an edit to either the built-in text or default.scn must
    // be copied to the other.
    EXPECT_EQ(DefaultScenarioText(), ReadFileBytes(std::string(TOLVIK_SCENARIO_DIR) + "/default.scn"));
}

TEST(ScenarioTest, UsdScenarioHasEquivalentFaresForAllSixTypes)
{
    std::string error;
    auto host = MakeSimulatedHost(std::string(TOLVIK_SCENARIO_DIR) + "/usd-equivalent.scn", error);
    ASSERT_TRUE(host) << error;
    // For each of the six type codes, published fares must carry a USD base with two decimals in
    // HKD, and at least one non-published fare must exist.
    for (const char* type : {"AD", "CH", "IN", "SC", "CD", "ZZ"}) {
        bool published = false, privateFare = false;
        for (const FareRecord& f : host->GetScenario().fares) {
            if (f.type != type)
                continue;
            if (f.kind == FareKind::Published) {
                published = true;
                EXPECT_TRUE(f.hasEquivalent) << type;
                EXPECT_EQ(f.baseCurrency, "USD");
                EXPECT_EQ(f.baseDecimals, 2);
                EXPECT_EQ(f.currency, "HKD");
            } else {
                privateFare = true;
            }
        }
        EXPECT_TRUE(published && privateFare) << type;
    }
}

TEST(ScenarioTest, ValuesAndDefaults)
{
    std::string error;
    // This one text covers an empty recloc, a quoted value with surrounding blanks and markup, a
    // decimal fare with a coded tax, `echo = no`, and a hex error number.
    std::optional<Scenario> s = ParseScenario(R"(
# comment
[booking]
recloc =
[surname]
name = LEE
[passenger]
absnamenum = 1
fname = AMY MS
[passenger]
absnamenum = 2
fname = "  BOB & <CO> "
[fare]
type = AD
currency = USD
decimals = 2
fare = 576.5
tax = US 12.30
[fault]
entry = OP/W*
reply = " *GALILEO* BUT ODD"
echo = no
[fault]
request = fare-list
error-number = 0x80004005
)",
                                              "inline", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->recordLocator, "");
    // `recloc =` still sets the locator, to empty, yet HasBooking is false. Compare the second
    // scenario below, where the locator is not set at all.
    EXPECT_FALSE(s->HasBooking());
    // The surname section gives no count, yet two passengers follow it.
    EXPECT_EQ(s->surnames[0].numPsgrs, "2"); // counted from the passengers listed after it
    EXPECT_EQ(s->passengers[1].fname, "  BOB & <CO> ");
    // Amounts are held as integers in units of the fare's decimals: 576.5 with 2 decimals is
    // 57650, and tax 12.30 is 1230, giving a Total of 58880.
    EXPECT_EQ(s->fares[0].fare, 57650);
    EXPECT_EQ(s->fares[0].Total(), 58880);
    // The quotes are dropped while the leading blank inside them stays.
    EXPECT_EQ(s->faults[0].reply, std::vector<std::string>{" *GALILEO* BUT ODD"});
    EXPECT_FALSE(s->faults[0].echo);
    // 0x80004005 is read as 32 bits and kept as its signed value.
    EXPECT_EQ(s->faults[1].errorNumber, -2147467259);

    std::optional<Scenario> noBooking = ParseScenario("[signin]\nstate = signin\n", "inline", error);
    ASSERT_TRUE(noBooking) << error;
    EXPECT_FALSE(noBooking->recordLocator.has_value());
    EXPECT_EQ(noBooking->signIn, SignInState::SignIn);
}

// One malformed scenario and a piece of text its error must contain.
struct BadScenario {
    const char* name;
    const char* text;
    const char* message; // expected in the error
};

class ScenarioErrorTest : public ::testing::TestWithParam<BadScenario> {};

TEST_P(ScenarioErrorTest, NamesTheLine)
{
    std::string error;
    EXPECT_FALSE(ParseScenario(GetParam().text, "bad.scn", error));
    // The check is a substring search, so each expected message may be just a distinctive leading
    // part.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;

    // The host factory hands the same message back instead of throwing.
    std::string hostError;
    std::shared_ptr<SimulatedHost> host;
    // The factory reports parse errors through `hostError` and must not throw for any case in the
    // table.
    EXPECT_NO_THROW(host = MakeSimulatedHostFromText(GetParam().text, "bad.scn", hostError));
    EXPECT_FALSE(host);
    EXPECT_EQ(hostError, error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioErrorTest,
    ::testing::Values(
        BadScenario{"UnknownKey", "[booking]\nrecloc = AB\n\n[segment]\nsegnum = 1\ncolour = red\n",
                    "bad.scn: line 6: unknown key 'colour' in section [segment]"},
        BadScenario{"UnknownSection", "# x\n[hotel]\n", "line 2: unknown section [hotel]"},
        BadScenario{"NoEquals", "[booking]\nrecloc ZX7Q4K\n", "line 2: expected 'key = value'"},
        BadScenario{"KeyBeforeSection", "recloc = A\n", "line 1: 'recloc' comes before any [section]"},
        BadScenario{"BadState", "[signin]\nstate = amadeus\n", "line 2: 'state' must be galileo"},
        BadScenario{"TooManyDecimals", "[fare]\ntype = AD\ncurrency = HKD\nfare = 40.5\n",
                    "line 4: 'fare' needs an amount with at most 0"},
        BadScenario{"BadType", "[fare]\ntype = XX\n", "line 2: 'type' must be one of"},
        BadScenario{"MissingKey", "\n[passenger]\nfname = A\n",
                    "line 2: section [passenger] needs the key 'absnamenum'"},
        BadScenario{"BadOpen", "[booking]\nrecloc = QW12ER\nopen = later\n", "line 3: 'open' must be yes or no"},
        BadScenario{"TwiceGiven", "[booking]\nrecloc = A\nrecloc = B\n", "line 3: key 'recloc' given twice"},
        BadScenario{"FaultTwoTargets", "[fault]\nentry = FX1\nentry-number = 2\nreply = NO\n",
                    "line 1: a [fault] needs exactly one of entry"},
        BadScenario{"FaultNoAction", "[fault]\nentry-prefix = FQ\n", "line 1: a [fault] needs exactly one of reply"},
        BadScenario{"SkipWithEntryNumber", "[fault]\nentry-number = 2\nskip = 1\nreply = NO\n",
                    "line 3: 'skip' counts matching entries"},
        BadScenario{"SkipWithRequestNumber", "[fault]\nrequest-number = 2\nresponse = x\nskip = 1\n",
                    "line 4: 'skip' counts matching"},
        BadScenario{"NegativeSkip", "[fault]\nentry = ER\nreply = NO\nskip = -1\n",
                    "line 4: 'skip' needs a whole number of at least 0"},
        BadScenario{"EmptyVendorId", "[installation]\nvendor-id =\n", "line 2: 'vendor-id' needs the identifier"},
        BadScenario{"InstallationTwice", "[installation]\n[installation]\n",
                    "line 2: section [installation] given twice"},
        BadScenario{"BadErrorNumber", "[fault]\nentry = FX1\nerror-number = 0xZZ\n",
                    "line 3: 'error-number' needs a 32-bit number"},
        BadScenario{"UnclosedHeader", "[fare\n", "line 1: a section header needs a closing ']'"},
        BadScenario{"HugeSegmentNumber", "[fare]\ntype = AD\ncurrency = HKD\nfare = 1\nfic.99999999999 = YRT\n",
                    "line 5: unknown key 'fic.99999999999' in section [fare]"},
        BadScenario{"TaxWithoutCode", "[fare]\ntype = AD\ncurrency = HKD\nfare = 1\ntax = 120\n",
                    "line 5: 'tax' needs a two-letter tax code"},
        // bounds that keep every amount the host computes within its integers
        BadScenario{"ThirtyDecimals", "[fare]\ntype = AD\ncurrency = HKD\ndecimals = 30\nfare = 1\n",
                    "bad.scn: line 4: 'decimals' needs a whole number from 0 to 4, not '30'"},
        BadScenario{
            "FiveBaseDecimals",
            "[fare]\ntype = AD\ncurrency = HKD\nfare = 1\nbase-currency = USD\nbase-decimals = 5\nbase-fare = 1\n",
            "line 6: 'base-decimals' needs a whole number from 0 to 4"},
        BadScenario{"NegativeDecimals", "[fare]\ntype = AD\ncurrency = HKD\ndecimals = -1\nfare = 1\n",
                    "line 4: 'decimals' needs a whole number"},
        BadScenario{
            "ThirteenDigitFare", "[fare]\ntype = AD\ncurrency = HKD\nfare = 1000000000000\n",
            "line 4: 'fare' needs an amount with at most 0 decimal places and at most 12 digits before the point"},
        BadScenario{"FareNearInt64", "[fare]\ntype = AD\ncurrency = HKD\ndecimals = 4\nfare = 922337203685477.5807\n",
                    "line 5: 'fare' needs an amount with at most 4 decimal places and at most 12 digits"},
        BadScenario{
            "HugeBaseFare",
            "[fare]\ntype = AD\ncurrency = HKD\nfare = 1\nbase-currency = USD\nbase-fare = 99999999999999999999\n",
            "line 6: 'base-fare' needs an amount with at most 0 decimal places and at most 12 digits"},
        BadScenario{"TaxesPastTheBound", "[fare]\ntype = AD\ncurrency = HKD\nfare = 999999999999\ntax = HK 1\n",
                    "line 5: the fare and its taxes come to more than 12 digits before the point"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioTest, MissingFileIsReported)
{
    std::string error;
    // A missing file gives a null host, and the message includes the path as given.
    EXPECT_EQ(MakeSimulatedHost("/nonexistent/x.scn", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/x.scn"), std::string::npos);
    // A parse failure through the text factory carries the source name passed in, followed by the
    // line number.
    EXPECT_EQ(MakeSimulatedHostFromText("[signin]\nstate = x\n", "mine.scn", error), nullptr);
    EXPECT_NE(error.find("mine.scn: line 2"), std::string::npos) << error;
}

} // namespace
} // namespace tolvik::sim::test
