/*
 * Checks the fare quote entry on the simulated host: which entries it accepts or refuses, how it
 * prices them, how stored fares are numbered, and how a stored fare display is paged. Each grammar
 * case sends one entry to a fresh host and expects either a priced reply plus one stored fare that
 * keeps the entry text, or an exact three-line refusal with nothing stored. ReadAllPages follows a
 * paged display with "MD" and joins the pages, so the paging test can require the same joined
 * display for any page length. The last two tests call the Paginate and WildcardMatch helpers
 * directly.
 */
#include "SimTestSupport.h"

#include "sim/EntryParser.h"

namespace tolvik::sim::test {
namespace {

// One grammar case: refusal is the exact second reply line the host must give, or nullptr if the
// entry must be accepted and stored; scenario is "default" or a file name under
// TOLVIK_SCENARIO_DIR.
struct QuoteCase {
    const char* name;
    const char* entry;
    const char* refusal; // nullptr: accepted and stored
    const char* scenario = "default";
};

class FareQuoteGrammarTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(FareQuoteGrammarTest, AcceptsOrRefuses)
{
    const QuoteCase& c = GetParam();
    std::string error;
    // "default" is compared by content, and then the host is made from an empty path instead of a
    // scenario file.
    auto host = std::string(c.scenario) == "default"
                    ? MakeSimulatedHost("", error)
                    : MakeSimulatedHost(std::string(TOLVIK_SCENARIO_DIR) + "/" + c.scenario, error);
    ASSERT_TRUE(host) << error;
    auto reply = Send(*host, c.entry);
    // Accepted and refused replies alike must be a well-formed screen page that starts with the
    // echoed entry.
    ExpectScreenPage(reply, c.entry);
    EXPECT_EQ(reply[0], std::string(">") + c.entry);
    if (c.refusal) {
        // A refusal is the whole reply, echo, message and prompt, and it must leave the stored
        // fares empty.
        EXPECT_EQ(reply, (std::vector<std::string>{std::string(">") + c.entry, c.refusal, "><"}));
        EXPECT_TRUE(host->StoredFares().empty());
    } else {
        // The "   PSGR" column header opening the second line marks a priced reply.
        EXPECT_EQ(reply[1].substr(0, 7), "   PSGR") << reply[1];
        ASSERT_EQ(host->StoredFares().size(), 1u);
        EXPECT_EQ(host->StoredFares()[0].entry, c.entry);
    }
}

// Some entries appear twice: the seaman entry is accepted with usd-equivalent.scn but refused as
// SeamanWithoutFare under the default scenario.
INSTANTIATE_TEST_SUITE_P(
    Entries, FareQuoteGrammarTest,
    ::testing::Values(
        // the entries the tool builds for the three-passenger booking
        QuoteCase{"PrivatePseudo", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr},
        QuoteCase{"Published", "FQP1.2*CH.3/CCX:N/S1.2", nullptr},
        QuoteCase{"PublishedWithFareBasis", "FQP1.2*CH.3/CCX:N/S1.2@YEE6M", nullptr},
        QuoteCase{"PrivateWithFareBasis", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2@YEE6M", nullptr},
        QuoteCase{"ChildrenOnly", "FQP2*CH/CCX-PRI*1A2B:P/S1.2", nullptr},
        QuoteCase{"AdultsOnly", "FQP1.3/CCX-PRI*1A2B:P/S1.2", nullptr},
        QuoteCase{"AccountAndPseudo", "FQP1.2*CH.3/CCX-ABCD*1A2B:P/S1.2", nullptr},
        QuoteCase{"AccountOnly", "FQP1.2*CH.3/CCX-ABCD:P/S1.2", nullptr},
        QuoteCase{"NetContract", "FQP1.2*CH.3/CCX:C/S1.2", nullptr},
        QuoteCase{"SecondSegmentOnly", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S2", nullptr},
        QuoteCase{"QuoteInUsd", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2/*USD", nullptr},
        QuoteCase{"AlternativeCurrency", "FQP1.2*CH.3/CCX:N/S1.2/:USD", nullptr},
        QuoteCase{"NoContractLetter", "FQP1.2*CH.3/CCX-PRI*1A2B:/S1.2", nullptr},
        QuoteCase{"Ranges", "FQP1-3/CCX:N/S1-2", nullptr},
        QuoteCase{"SeamanWithNumber", "FQP1.2*CH.3*SC65/CCX-PRI*1A2B:P/S1.2", nullptr, "usd-equivalent.scn"},
        QuoteCase{"AllSixTypes", "FQP1.2*CH.3*IN.4*SC.5*CD.6*ZZ/CCX:N/S1.2", nullptr, "usd-equivalent.scn"},
        // refusals
        QuoteCase{"SeamanWithoutFare", "FQP1.2*CH.3*SC65/CCX-PRI*1A2B:P/S1.2", "NO VALID FARE FOR INPUT CRITERIA"},
        QuoteCase{"InfantWithoutFare", "FQP1.2*IN.3/CCX-PRI*1A2B:P/S1.2", "NO VALID FARE FOR INPUT CRITERIA"},
        QuoteCase{"UnknownPseudo", "FQP1.3/CCX-PRI*9Z9Z:P/S1.2", "NO VALID FARE FOR INPUT CRITERIA"},
        QuoteCase{"UnknownAccount", "FQP1.3/CCX-WXYZ*1A2B:P/S1.2", "NO VALID FARE FOR INPUT CRITERIA"},
        QuoteCase{"OtherCarrier", "FQP1.3/CKA:N/S1.2", "NO VALID FARE FOR INPUT CRITERIA"},
        QuoteCase{"NameNotInBooking", "FQP1.4/CCX:N/S1.2", "CHECK NAME NUMBER-NO ACTION TAKEN"},
        QuoteCase{"NameTwice", "FQP1.1/CCX:N/S1.2", "CHECK NAME NUMBER-NO ACTION TAKEN"},
        QuoteCase{"SegmentNotInBooking", "FQP1/CCX:N/S3", "CHECK SEGMENT NUMBER-NO ACTION TAKEN"},
        QuoteCase{"EmptyTypeCode", "FQP1*/CCX-PRI*1A2B:P/S1.2", "INVALID FORMAT"},
        QuoteCase{"SeamanWithoutNumber", "FQP1*SC/CCX:N/S1", "NO VALID FARE FOR INPUT CRITERIA"},
        QuoteCase{"DigitsAfterChild", "FQP2*CH5/CCX:N/S1", "INVALID FORMAT"},
        QuoteCase{"EmptyCarrier", "FQP1/C-PRI*1A2B:P/S1.2", "INVALID FORMAT"},
        QuoteCase{"PrivatePublished", "FQP1/CCX-PRI*1A2B:N/S1", "INVALID FORMAT"},
        QuoteCase{"BadContract", "FQP1/CCX:X/S1", "INVALID FORMAT"},
        QuoteCase{"CurrencyNotLast", "FQP1/CCX:N/*USD/S1", "INVALID FORMAT"},
        QuoteCase{"BadCurrency", "FQP1/CCX:N/S1/*US", "INVALID FORMAT"},
        QuoteCase{"EmptyFareBasis", "FQP1/CCX:N/S1@", "INVALID FORMAT"},
        QuoteCase{"EmptyNameItem", "FQP1..2/CCX:N/S1", "INVALID FORMAT"},
        QuoteCase{"EmptyPseudo", "FQP1/CCX-PRI*:P/S1", "INVALID FORMAT"},
        QuoteCase{"CarrierTwice", "FQP1/CCX/CCX:N/S1", "INVALID FORMAT"},
        QuoteCase{"Garbage", "FQXYZ", "INVALID FORMAT"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three quotes differ only in the account part: PRI with the pseudo, account ABCD with the
// pseudo, and published ":N" with neither.
TEST(FareQuoteTest, PricesByPricingKindAccountAndType)
{
    auto host = DefaultHost();
    Send(*host, "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2");
    Send(*host, "FQP1.2*CH.3/CCX-ABCD*1A2B:P/S1.2");
    auto published = Send(*host, "FQP1.2*CH.3/CCX:N/S1.2");
    const auto& fares = host->StoredFares();
    ASSERT_EQ(fares.size(), 3u);
    // Joins a type code with its integer fare, so an adult fare of 3500 reads "AD3500".
    auto fareOf = [](const StoredFare& f, size_t t) {
        return f.types.at(t).code + std::to_string(f.types.at(t).fare.fare);
    };
    EXPECT_EQ(fareOf(fares[0], 0) + " " + fareOf(fares[0], 1), "AD3500 CH2600");
    EXPECT_EQ(fareOf(fares[1], 0) + " " + fareOf(fares[1], 1), "AD3400 CH2500");
    EXPECT_EQ(fareOf(fares[2], 0) + " " + fareOf(fares[2], 1), "AD4000 CH3000");
    // "P1.2*CH.3" puts names 1 and 3 under the adult type and name 2 under the child type.
    EXPECT_EQ(fares[0].types[0].absNameNums, (std::vector<int>{1, 3}));
    EXPECT_EQ(published[2], "FQG 1.3       HKD      4000        368         4368   ADT");
    // Two adults at 4000 + 368 = 4368 each and one child at 3000 + 368 = 3368 give 8736 + 3368 =
    // 12104.
    EXPECT_EQ(published[4], "GRAND TOTAL INCLUDING TAXES ****     HKD      12104");
}

// Fares are numbered 1 and 2, the refused FQP9 takes no number, and FX2 cancels fare 2. The next
// quote then gets 3, not 2, and *FF2 still finds nothing.
TEST(FareQuoteTest, StoredFareNumbersAreNeverReused)
{
    auto host = DefaultHost();
    Send(*host, "FQP1.3/CCX:N/S1.2");
    Send(*host, "FQP2*CH/CCX:N/S1.2");
    Send(*host, "FQP9/CCX:N/S1.2"); // refused: takes no number
    EXPECT_EQ(Send(*host, "FX2")[1], "FARE CANCELLED");
    EXPECT_EQ(Send(*host, "FX2")[1], "FARE DOES NOT EXIST");
    Send(*host, "FQP2*CH/CCX:N/S1.2");
    std::vector<int> numbers;
    for (const StoredFare& f : host->StoredFares())
        numbers.push_back(f.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3}));
    EXPECT_EQ(host->CancelledFareNumbers(), std::vector<int>{2});
    EXPECT_EQ(Send(*host, "*FF2")[1], "FARE DOES NOT EXIST");
}

// Pages joined the way the tool joins them: drop the ")" line, skip the
// repeated line at the top of the next page.
std::vector<std::string> ReadAllPages(SimulatedHost& host, const std::string& entry, int& pages)
{
    std::vector<std::string> lines = Send(host, entry);
    pages = 1;
    // A page that goes on ends with a line whose first character is ')'; the last page does not.
    while (!lines.empty() && lines.back()[0] == ')') {
        EXPECT_GE(lines.size(), 3u);
        // The line just above the marker must open the next page, and the insert skips that copy
        // so each line is kept once.
        std::string overlap = lines[lines.size() - 2];
        lines.pop_back();
        auto next = Send(host, "MD");
        ExpectScreenPage(next, "MD");
        EXPECT_EQ(next[0], overlap);
        lines.insert(lines.end(), next.begin() + 1, next.end());
        ++pages;
    }
    return lines;
}

// The same stored fare is read with 200, default and 10 lines per page, which gives one, two and
// three pages. The joined displays must be identical.
TEST(FareQuoteTest, StoredFareDisplayPagesWithOverlap)
{
    auto whole = DefaultHostWith("[display]\npage-lines = 200\n");
    auto two = DefaultHost();
    auto three = DefaultHostWith("[display]\npage-lines = 10\n");
    ASSERT_TRUE(whole && three);
    std::vector<std::vector<std::string>> displays;
    std::vector<int> pageCounts;
    for (auto* host : {whole.get(), two.get(), three.get()}) {
        Send(*host, "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2");
        int pages = 0;
        displays.push_back(ReadAllPages(*host, "*FF1", pages));
        pageCounts.push_back(pages);
        // Once every page has been read, one more "MD" must find nothing left to scroll.
        EXPECT_EQ(Send(*host, "MD"), (std::vector<std::string>{"NOTHING TO SCROLL", "><"}));
    }
    EXPECT_EQ(pageCounts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(displays[1], displays[0]);
    EXPECT_EQ(displays[2], displays[0]);

    const std::vector<std::string>& d = displays[0];
    EXPECT_EQ(d[0], ">*FF1");
    EXPECT_GE(d.size(), 18u);
    auto has = [&](const std::string& prefix) {
        return std::any_of(d.begin(), d.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has(">FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2"));
    EXPECT_TRUE(has(" FC  HKG CX LON"));
    EXPECT_TRUE(has(" S1   FB-YPRV "));
    EXPECT_TRUE(has(" S2   FB-YPRVCH "));
    EXPECT_TRUE(has(" T P1-3/S1.2/CCX"));

    // The first page alone on the default host holds between 13 and 18 lines.
    auto page = Send(*two, "*FF1");
    EXPECT_GE(page.size(), 13u);
    EXPECT_LE(page.size(), 18u);
}

// Eleven lines are split into pages of at most 4 lines. Every page but the last ends with ")><",
// every later page opens with the line above the previous page's marker, and "L10" must still come
// just before the final "><".
TEST(FareQuoteTest, PaginateKeepsMakingProgress)
{
    std::vector<std::string> content;
    for (int i = 0; i < 11; ++i)
        content.push_back("L" + std::to_string(i));
    auto pages = Paginate(content, 4);
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_LE(pages[p].size(), 4u);
        EXPECT_EQ(pages[p].back(), p + 1 < pages.size() ? ")><" : "><");
        if (p > 0) {
            EXPECT_EQ(pages[p][0], pages[p - 1][pages[p - 1].size() - 2]);
        }
    }
    EXPECT_EQ(pages.back()[pages.back().size() - 2], "L10");
    // Empty content still gives one page holding only the prompt.
    EXPECT_EQ(Paginate({}, 16), (std::vector<std::vector<std::string>>{{"><"}}));
}

// "%" matches any run, including an empty one; "*" is literal, so "*FF%" does not match "FF12"; a
// pattern without "%" must match the whole string.
TEST(FareQuoteTest, WildcardTreatsOnlyPercentAsSpecial)
{
    EXPECT_TRUE(WildcardMatch("FQP%*CH%", "FQP1.2*CH.3/CCX:N/S1"));
    EXPECT_FALSE(WildcardMatch("FQP%*CH%", "FQP1.3/CCX:N/S1"));
    EXPECT_TRUE(WildcardMatch("*FF%", "*FF12"));
    EXPECT_FALSE(WildcardMatch("*FF%", "FF12"));
    EXPECT_TRUE(WildcardMatch("%", ""));
    EXPECT_TRUE(WildcardMatch("FX1", "FX1"));
    EXPECT_FALSE(WildcardMatch("FX1", "FX12"));
}

} // namespace
} // namespace tolvik::sim::test
