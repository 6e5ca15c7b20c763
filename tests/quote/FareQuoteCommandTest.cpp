/*
 * Tests FormatFareQuoteCommand, which turns the ticked names and flights of an agent's choices
 * into a fare quote entry. It returns that entry and stores both its private and published forms
 * on the API. Each case starts from the harness's standard booking and changes one thing. It then
 * compares the returned entry, the two stored entries and any message shown. The builder must send
 * nothing to the terminal.
 */
#include "quote/FareQuoteCommand.h"
#include "tests/quote/QuoteTestSupport.h"

#include <functional>

namespace tolvik::test {
namespace {

constexpr const char* kSelectMessage = "Please select at least one customer name and one flight";

struct BuilderCase {
    const char* name;
    // Applied after StandardBooking; nullptr keeps the standard booking unchanged.
    std::function<void(QuoteHarness&)> change;
    // Quote type given to the builder; the lower-case private case shows it is matched by case.
    const char* quoteType;
    // Passenger type filter; empty keeps every ticked name.
    const char* filter;
    const char* result;
    const char* storedPrivate;   // nullptr: not checked
    const char* storedPublished; // nullptr: not checked
    const char* message;         // nullptr: no message
};

// Each case gets a fresh harness whose stored entries are preset to previous values. A case can
// then tell whether the builder rewrote or kept them.
void RunBuilderCases(const std::vector<BuilderCase>& cases)
{
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteHarness h;
        h.StandardBooking();
        h.api.strPrivateQuoteCommand = "previous private";
        h.api.strPublishedQuoteCommand = "previous published";
        if (c.change)
            c.change(h);
        // The same api object fills the builder's first three parameters.
        EXPECT_EQ(FormatFareQuoteCommand(h.api, h.api, h.api, h.selection, c.quoteType, c.filter), c.result);
        if (c.storedPrivate) {
            EXPECT_EQ(h.api.strPrivateQuoteCommand, c.storedPrivate);
        }
        if (c.storedPublished) {
            EXPECT_EQ(h.api.strPublishedQuoteCommand, c.storedPublished);
        }
        // When a message is expected it must be the only one shown.
        if (c.message) {
            ASSERT_EQ(h.messenger.shown.size(), 1u);
            EXPECT_EQ(h.messenger.shown[0].text, c.message);
            EXPECT_EQ(h.messenger.shown[0].caption, "Tolvik");
            EXPECT_EQ(h.messenger.shown[0].icon, MessageIcon::None);
        } else {
            EXPECT_TRUE(h.messenger.shown.empty());
        }
        EXPECT_TRUE(h.terminal->sent.empty()) << "the builder sends nothing";
    }
}

TEST(FormatFareQuoteCommandTest, WorkedExamples)
{
    // Takes a 1-based segment number; rows are 0-based, so untickSegment(1) unticks rows[0].
    auto untickSegment = [](int k) { return [k](QuoteHarness& h) { h.selection.flights.rows[k - 1].ticked = false; }; };
    // The standard entry FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2 shows names 1 to 3 with 2 typed CH,
    // plating carrier CX, pseudo city 1A2B, contract letter P and segments 1 and 2. A successful
    // build rewrites both stored entries, and a Published quote adds segment 2's fare basis @YEE6M
    // to both. A filter that no ticked name matches returns NO PASSENGER TYPE MATCHED and keeps
    // the previous stored entries.
    RunBuilderCases({
        {"private, every name", nullptr, "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2",
         "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", "FQP1.2*CH.3/CCX:N/S1.2", nullptr},
        {"published, every name", nullptr, "Published", "", "FQP1.2*CH.3/CCX:N/S1.2@YEE6M",
         "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2@YEE6M", "FQP1.2*CH.3/CCX:N/S1.2@YEE6M", nullptr},
        {"private, CH", nullptr, "Private", "CH", "FQP2*CH/CCX-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"private, AD", nullptr, "Private", "AD", "FQP1.3/CCX-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"private, IN matches nobody", nullptr, "Private", "IN", "NO PASSENGER TYPE MATCHED", "previous private",
         "previous published", nullptr},
        {"account", [](QuoteHarness& h) { h.selection.quote.account = "ABCD"; }, "Private", "",
         "FQP1.2*CH.3/CCX-ABCD*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"account, no pseudo city",
         [](QuoteHarness& h) {
             // An account replaces PRI and keeps the pseudo city after the star.
             h.selection.quote.account = "ABCD";
             // Without a pseudo city the star part is left out.
             h.selection.quote.pseudo = "";
         },
         "Private", "", "FQP1.2*CH.3/CCX-ABCD:P/S1.2", nullptr, nullptr, nullptr},
        {"no account, no pseudo city, Net (:C)",
         [](QuoteHarness& h) {
             // With neither account nor pseudo city nothing follows the carrier; contract01 alone
             // gives the letter C.
             h.selection.quote.pseudo = "";
             h.selection.quote.contract02 = false;
             h.selection.quote.contract01 = true;
         },
         "Private", "", "FQP1.2*CH.3/CCX:C/S1.2", nullptr, nullptr, nullptr},
        {"seaman with SCnn",
         [](QuoteHarness& h) {
             // A seaman (kSC) is written as SC plus the scnn text, here *SC65.
             h.selection.names.rows[2].passengerCode = kSC;
             h.selection.names.scnn = "65";
         },
         "Private", "", "FQP1.2*CH.3*SC65/CCX-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"only segment 2", untickSegment(1), "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S2", nullptr, nullptr, nullptr},
        {"quote in USD, both boxes",
         [](QuoteHarness& h) {
             h.selection.quote.quoteInUsd = 1;
             h.selection.quote.quoteInUsdPrivate = 1;
             h.selection.quote.quoteInUsdPublished = 1;
         },
         "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2/*USD", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2/*USD",
         "FQP1.2*CH.3/CCX:N/S1.2/*USD", nullptr},
        {"alternative currency, published box only",
         [](QuoteHarness& h) {
             // The alternative currency writes /:USD, here only in the published stored entry.
             h.selection.quote.alternativeCurrency = 1;
             h.selection.quote.alternativeCurrencyPublished = 1;
         },
         "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr, "FQP1.2*CH.3/CCX:N/S1.2/:USD", nullptr},
        {"no segment ticked",
         [](QuoteHarness& h) {
             // With no segment or no name ticked, the result is empty, the select message is shown
             // and both stored entries keep their previous values.
             for (auto& row : h.selection.flights.rows)
                 row.ticked = false;
         },
         "Private", "", "", "previous private", "previous published", kSelectMessage},
        {"no name ticked",
         [](QuoteHarness& h) {
             for (auto& row : h.selection.names.rows)
                 row.ticked = false;
         },
         "Private", "", "", "previous private", "previous published", kSelectMessage},
    });
}

TEST(FormatFareQuoteCommandTest, EdgeCases)
{
    // A code is left out only when it equals AD exactly; any other code, even an empty one,
    // follows a star. The checkbox fields take 1 for ticked and 2 for greyed here. A main box
    // selects only at 1, and USD wins when both main boxes are 1. The lower-case quote type gives
    // an empty result and the message Error, yet both stored entries are rebuilt.
    RunBuilderCases({
        {"empty passenger code still gets * and its (empty) code",
         [](QuoteHarness& h) { h.selection.names.rows[0].passengerCode = ""; }, "Private", "",
         "FQP1*.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"AD entry compared exactly", [](QuoteHarness& h) { h.selection.names.rows[0].passengerCode = "AD - adult"; },
         "Private", "", "FQP1*AD.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"two seamen share the SCnn, trimmed",
         [](QuoteHarness& h) {
             h.selection.names.rows[0].passengerCode = kSC;
             h.selection.names.rows[2].passengerCode = kSC;
             // Every seaman gets the same scnn text, trimmed, so both become SC07.
             h.selection.names.scnn = " 07 ";
         },
         "Private", "", "FQP1*SC07.2*CH.3*SC07/CCX-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"empty SCnn", [](QuoteHarness& h) { h.selection.names.rows[2].passengerCode = kSC; }, "Private", "",
         "FQP1.2*CH.3*SC/CCX-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"filter SC keeps the SCnn",
         [](QuoteHarness& h) {
             // The SC filter keeps only passenger 3, with its SC65.
             h.selection.names.rows[2].passengerCode = kSC;
             h.selection.names.scnn = "65";
         },
         "Private", "SC", "FQP3*SC65/CCX-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"unticked passenger of the filter type is left out",
         [](QuoteHarness& h) { h.selection.names.rows[0].ticked = false; }, "Private", "AD", "FQP3/CCX-PRI*1A2B:P/S1.2",
         nullptr, nullptr, nullptr},
        {"pseudo city of blanks, no account", [](QuoteHarness& h) { h.selection.quote.pseudo = "   "; }, "Private", "",
         "FQP1.2*CH.3/CCX:P/S1.2", nullptr, nullptr, nullptr},
        {"pseudo city of blanks, account",
         [](QuoteHarness& h) {
             // A pseudo city of blanks counts as none, so the account is written without a star.
             h.selection.quote.pseudo = "   ";
             h.selection.quote.account = "ABCD";
         },
         "Private", "", "FQP1.2*CH.3/CCX-ABCD:P/S1.2", nullptr, nullptr, nullptr},
        {"pseudo city trimmed", [](QuoteHarness& h) { h.selection.quote.pseudo = " 1A2B "; }, "Private", "",
         "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"account of blanks selects -PRI*", [](QuoteHarness& h) { h.selection.quote.account = "  "; }, "Private", "",
         "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"account written as typed", [](QuoteHarness& h) { h.selection.quote.account = "AB CD "; }, "Private", "",
         "FQP1.2*CH.3/CCX-AB CD *1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"plating carrier trimmed",
         [](QuoteHarness& h) { h.selection.quote.ticketModifiers.platingCarrier.text = " BA "; }, "Private", "",
         "FQP1.2*CH.3/CBA-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"currency sub-boxes without their main box",
         [](QuoteHarness& h) {
             // Sub-boxes do nothing while their main box is 0.
             h.selection.quote.quoteInUsdPrivate = 1;
             h.selection.quote.quoteInUsdPublished = 1;
             h.selection.quote.alternativeCurrencyPrivate = 1;
             h.selection.quote.alternativeCurrencyPublished = 1;
         },
         "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr, "FQP1.2*CH.3/CCX:N/S1.2", nullptr},
        {"both main boxes: USD only",
         [](QuoteHarness& h) {
             h.selection.quote.quoteInUsd = 1;
             h.selection.quote.quoteInUsdPublished = 1;
             h.selection.quote.alternativeCurrency = 1;
             h.selection.quote.alternativeCurrencyPrivate = 1;
             h.selection.quote.alternativeCurrencyPublished = 1;
         },
         "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr, "FQP1.2*CH.3/CCX:N/S1.2/*USD", nullptr},
        {"greyed alternative published box counts, greyed private box does not",
         [](QuoteHarness& h) {
             h.selection.quote.alternativeCurrency = 1;
             h.selection.quote.alternativeCurrencyPrivate = 2;
             h.selection.quote.alternativeCurrencyPublished = 2;
         },
         "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr, "FQP1.2*CH.3/CCX:N/S1.2/:USD", nullptr},
        {"alternative currency, private box only",
         [](QuoteHarness& h) {
             h.selection.quote.alternativeCurrency = 1;
             h.selection.quote.alternativeCurrencyPrivate = 1;
         },
         "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2/:USD", nullptr, "FQP1.2*CH.3/CCX:N/S1.2", nullptr},
        {"greyed USD main box is not ticked: the alternative family applies",
         [](QuoteHarness& h) {
             // A USD main box of 2 is not ticked, so the alternative currency applies to the
             // private entry.
             h.selection.quote.quoteInUsd = 2;
             h.selection.quote.quoteInUsdPrivate = 1;
             h.selection.quote.quoteInUsdPublished = 1;
             h.selection.quote.alternativeCurrency = 1;
             h.selection.quote.alternativeCurrencyPrivate = 1;
         },
         "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2/:USD", nullptr, "FQP1.2*CH.3/CCX:N/S1.2", nullptr},
        {"greyed alternative main box writes nothing",
         [](QuoteHarness& h) {
             h.selection.quote.alternativeCurrency = 2;
             h.selection.quote.alternativeCurrencyPrivate = 1;
             h.selection.quote.alternativeCurrencyPublished = 1;
         },
         "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr, "FQP1.2*CH.3/CCX:N/S1.2", nullptr},
        {"greyed USD sub-boxes do not count",
         [](QuoteHarness& h) {
             h.selection.quote.quoteInUsd = 1;
             h.selection.quote.quoteInUsdPrivate = 2;
             h.selection.quote.quoteInUsdPublished = 2;
         },
         "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr, "FQP1.2*CH.3/CCX:N/S1.2", nullptr},
        {"fare basis of blanks writes no @",
         [](QuoteHarness& h) { h.selection.flights.rows[1].ticketingFareBasis = "  "; }, "Published", "",
         "FQP1.2*CH.3/CCX:N/S1.2", nullptr, nullptr, nullptr},
        {"fare basis trimmed", [](QuoteHarness& h) { h.selection.flights.rows[0].ticketingFareBasis = " YLOW "; },
         "Published", "", "FQP1.2*CH.3/CCX:N/S1@YLOW.2@YEE6M", nullptr, nullptr, nullptr},
        {"no contract chosen", [](QuoteHarness& h) { h.selection.quote.contract02 = false; }, "Private", "",
         "FQP1.2*CH.3/CCX-PRI*1A2B:/S1.2", nullptr, nullptr, nullptr},
        {"Net && Selling gives P",
         [](QuoteHarness& h) {
             // Clearing contract02 alone leaves the letter empty, as in :/S; contract03 gives P
             // like contract02.
             h.selection.quote.contract02 = false;
             h.selection.quote.contract03 = true;
         },
         "Private", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", nullptr, nullptr, nullptr},
        {"unknown quote type rebuilds both entries", nullptr, "private", "", "", "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2",
         "FQP1.2*CH.3/CCX:N/S1.2", "Error"},
    });
}

TEST(FormatFareQuoteCommandTest, WithNoChoicesAsksForASelection)
{
    QuoteHarness h;
    // Empty choices give the same refusal as nothing ticked.
    EXPECT_EQ(FormatFareQuoteCommand(h.api, h.api, h.api, AgentChoices{}, "Private", ""), "");
    EXPECT_EQ(h.MessageTexts(), std::vector<std::string>{kSelectMessage});
}

} // namespace
} // namespace tolvik::test
