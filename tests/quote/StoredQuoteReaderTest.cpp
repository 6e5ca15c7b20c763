/*
 * Checks how the private and published stored-quote readers turn the host's stored-quote display
 * into cells of the passenger table and into the api's currency and decimal-place state. Each
 * reader asks the fake XML channel for the display of its fare number (12 private, 13 published,
 * set by the fixture) and gets back a document built here from GenQuoteDetails, passenger
 * description and FareConstruction blocks. A GenQuoteDetails block reaches a passenger only
 * through a description block with an equal UniqueKey, whose AbsNameNum n names table row n + 1;
 * cells no block reaches keep what the booking left. Columns 6 and 10 take the private base and
 * total, 7 and 11 the published ones, 17 the fare construction, 18 and 19 the published base
 * currency and amount, and 20 the key.
 */
#include "quote/StoredQuoteReader.h"
#include "tests/quote/QuoteTestSupport.h"

namespace tolvik::test {
namespace {

// head goes before the DocProdDisplayStoredQuote element. The private reader takes its base
// currency and decimal places from there, while the published reader reads them from each
// GenQuoteDetails block.
std::string StoredQuote(const std::string& body, const std::string& head = "")
{
    return "<AgencyPNRBFDisplay_7_0>" + head + "<DocProdDisplayStoredQuote>" + body
           + "</DocProdDisplayStoredQuote></AgencyPNRBFDisplay_7_0>";
}

// Builds one description block whose key applies to each listed absolute name number in turn.
std::string PsgrDesc(const std::string& key, const std::vector<std::string>& absNameNums)
{
    std::string xml = "<AgntEnteredPsgrDescInfo><UniqueKey>" + key + "</UniqueKey><ApplesToAry>";
    for (const auto& n : absNameNums)
        xml += "<AppliesTo><AbsNameNum>" + n + "</AbsNameNum></AppliesTo>";
    return xml + "</ApplesToAry></AgntEnteredPsgrDescInfo>";
}

class StoredQuoteReaderTest : public QuoteTest {
protected:
    // Known fare numbers let the readers redisplay the stored fare straight away;
    // UnknownFareNumberQuotesFirst covers the other path.
    StoredQuoteReaderTest()
    {
        StandardBooking();
        api.strPrivateFareNum = "12";
        api.strPublishedFareNum = "13";
    }
    // Queues an answer for the request that carries this fare number.
    void Respond(const std::string& fareNum, const std::string& xml)
    {
        channel->responses.push_back({"<FareNum>" + fareNum + "</FareNum>", xml});
    }
    std::string Cell(int column, int row) const { return api.arrNames.at(column, row); }
};

// Amounts come in the smallest unit and are scaled by the head's decimal places: 123450 at 2
// places is 1234.5, shown with a leading blank and no trailing zero, and 150000 is 1500. An
// EquivAmt of 0 means no equivalent, so the base stays in USD.
TEST_F(StoredQuoteReaderTest, PrivateWithoutEquivalent)
{
    Respond("12", StoredQuote("<GenQuoteDetails><BaseFareAmt>123450</BaseFareAmt><TotAmt>150000</TotAmt>"
                              "<EquivAmt>0</EquivAmt><UniqueKey>1</UniqueKey></GenQuoteDetails>"
                                  + PsgrDesc("1", {"1", "2"}),
                              "<Head><BaseFareCurrency>USD </BaseFareCurrency><BaseDecPos>2</BaseDecPos></Head>"));

    ReadPrivateStoredQuote(api.Work(), selection);

    // The read sends exactly one display request, with action D.
    ASSERT_EQ(channel->requests.size(), 1u);
    EXPECT_EQ(channel->requests[0],
              "<AgencyPNRBFDisplay_7_0><FareRedisplayMods><DisplayAction><Action>D</Action></DisplayAction>"
              "<FareNumInfo><FareNumAry><FareNum>12</FareNum></FareNumAry></FareNumInfo></FareRedisplayMods>"
              "</AgencyPNRBFDisplay_7_0>");
    EXPECT_TRUE(terminal->sent.empty()) << "a known fare number is used without a new quote";
    for (int row : {2, 3}) {
        EXPECT_EQ(Cell(6, row), " 1234.5");
        EXPECT_EQ(Cell(10, row), " 1500");
        EXPECT_EQ(Cell(20, row), "1");
    }
    // Name 3 (row 4) is in no description, so its cells keep UNKNOWN.
    EXPECT_EQ(Cell(6, 4), "UNKNOWN");
    EXPECT_EQ(Cell(20, 4), "UNKNOWN");
    // The private base currency is kept with its trailing blank, unlike the equivalent currency in
    // the next test.
    EXPECT_EQ(api.strPrivateCurrency, "USD ");
    EXPECT_EQ(api.intPrivateDecPos, 2);
}

// A non-zero EquivAmt replaces the base in column 6 and switches to the equivalent's 0 places, so
// 9620 and 10988 show as they are, not as 96.2 and 109.88. The second entry has no equivalent, yet
// its 5000 and 6000 are also read at 0 places, since the switch holds for the entries after it.
TEST_F(StoredQuoteReaderTest, PrivateEquivalentChangesPlacesForTheEntriesAfterIt)
{
    // The total of an entry with an equivalent is in the equivalent's currency and places.
    Respond("12",
            StoredQuote("<GenQuoteDetails><BaseFareAmt>123450</BaseFareAmt><TotAmt>10988</TotAmt>"
                        "<EquivAmt>9620</EquivAmt><EquivDecPos>0</EquivDecPos><EquivCurrency> HKD </EquivCurrency>"
                        "<UniqueKey>1</UniqueKey></GenQuoteDetails>"
                        "<GenQuoteDetails><BaseFareAmt>5000</BaseFareAmt><TotAmt>6000</TotAmt>"
                        "<UniqueKey>2.0</UniqueKey></GenQuoteDetails>"
                            + PsgrDesc("1", {"1"}) + PsgrDesc("2", {"2.0"}),
                        "<BaseFareCurrency>USD</BaseFareCurrency><BaseDecPos>2</BaseDecPos>"));

    ReadPrivateStoredQuote(api.Work(), selection);

    EXPECT_EQ(Cell(6, 2), " 9620");
    EXPECT_EQ(Cell(10, 2), " 10988");
    EXPECT_EQ(Cell(6, 3), " 5000");
    EXPECT_EQ(Cell(10, 3), " 6000");
    // The key 2.0 is written as the whole number 2.
    EXPECT_EQ(Cell(20, 3), "2");
    // The state ends with the equivalent's places and its currency trimmed of blanks.
    EXPECT_EQ(api.intPrivateDecPos, 0);
    EXPECT_EQ(api.strPrivateCurrency, "HKD");
}

// Bad data is read as zero or skipped, never reported. 12A gives 0 and a missing TotAmt gives 0. A
// block without a key, and one with key 9 that no description names, reach no row. The names X and
// 77 fit no row, the empty description block is passed over, and the places given as two read as 0
// with no currency.
TEST_F(StoredQuoteReaderTest, PrivateToleratesMissingAndNonNumericFields)
{
    Respond("12",
            StoredQuote("<GenQuoteDetails><BaseFareAmt>12A</BaseFareAmt><UniqueKey>1</UniqueKey></GenQuoteDetails>"
                        "<GenQuoteDetails><BaseFareAmt>700</BaseFareAmt></GenQuoteDetails>"
                        "<GenQuoteDetails><BaseFareAmt>800</BaseFareAmt><UniqueKey>9</UniqueKey></GenQuoteDetails>"
                            + PsgrDesc("1", {"1", "X", "77"}) + "<AgntEnteredPsgrDescInfo/>",
                        "<BaseDecPos>two</BaseDecPos>"));

    ReadPrivateStoredQuote(api.Work(), selection);

    EXPECT_EQ(Cell(6, 2), " 0");
    EXPECT_EQ(Cell(10, 2), " 0");
    EXPECT_EQ(Cell(20, 2), "1");
    EXPECT_EQ(Cell(6, 3), "UNKNOWN");
    EXPECT_EQ(Cell(6, 4), "UNKNOWN");
    EXPECT_EQ(api.strPrivateCurrency, "");
    EXPECT_EQ(api.intPrivateDecPos, 0);
    EXPECT_TRUE(messenger.shown.empty());
}

// The preset 9 shows the base places are overwritten. The first entry's key " 1 " matches after
// trimming; its GBP base 50025 at 2 places gives 500.25 in column 19, column 7 takes the
// equivalent 6100 at 0 places, and column 11 takes the total. The second entry has no equivalent,
// so column 7 shows its own base, column 18 stays empty and 19 shows 0. The document's own
// currency FIRST is not used.
TEST_F(StoredQuoteReaderTest, PublishedWithAndWithoutEquivalent)
{
    api.intPublishedBaseDecPos = 9;
    Respond("13", StoredQuote("<GenQuoteDetails><BaseFareCurrency>GBP </BaseFareCurrency><BaseDecPos>2</BaseDecPos>"
                              "<BaseFareAmt>50025</BaseFareAmt><TotAmt>6468</TotAmt><EquivAmt>6100</EquivAmt>"
                              "<EquivDecPos>0</EquivDecPos><EquivCurrency>HKD</EquivCurrency><UniqueKey> 1 </UniqueKey>"
                              "</GenQuoteDetails>"
                              "<GenQuoteDetails><BaseFareCurrency>HKD</BaseFareCurrency><BaseDecPos>0</BaseDecPos>"
                              "<BaseFareAmt>3000</BaseFareAmt><TotAmt>3500</TotAmt><EquivAmt>0</EquivAmt>"
                              "<UniqueKey>2</UniqueKey></GenQuoteDetails>"
                                  + PsgrDesc("1", {"1", "3"}) + PsgrDesc("2", {"2"}),
                              "<BaseFareCurrency>FIRST</BaseFareCurrency>"));

    ReadPublishedStoredQuote(api.Work(), selection);

    // Names 1 and 3 share the first key, so rows 2 and 4 get the same cells.
    for (int row : {2, 4}) {
        EXPECT_EQ(Cell(7, row), " 6100");
        EXPECT_EQ(Cell(11, row), " 6468");
        // The published base currency keeps its trailing blank as well.
        EXPECT_EQ(Cell(18, row), "GBP ");
        EXPECT_EQ(Cell(19, row), " 500.25");
    }
    EXPECT_EQ(Cell(7, 3), " 3000");
    EXPECT_EQ(Cell(11, 3), " 3500");
    EXPECT_EQ(Cell(18, 3), "");
    EXPECT_EQ(Cell(19, 3), "0");
    EXPECT_EQ(Cell(6, 2), "UNKNOWN") << "private columns untouched";
    // The state describes the last entry, which has no equivalent.
    EXPECT_EQ(api.strPublishedCurrency, "HKD");
    EXPECT_EQ(api.intPublishedDecPos, 0);
    EXPECT_EQ(api.intPublishedBaseDecPos, 0);
}

// EquivAmt 61005 at EquivDecPos 1 gives 6100.5. The total 70000 is read at the same 1 place,
// giving 7000, while the base's 2 places are kept apart in intPublishedBaseDecPos.
TEST_F(StoredQuoteReaderTest, PublishedEquivalentSetsBaseAndEquivalentPlaces)
{
    Respond("13", StoredQuote("<GenQuoteDetails><BaseFareCurrency>GBP</BaseFareCurrency><BaseDecPos>2</BaseDecPos>"
                              "<BaseFareAmt>50025</BaseFareAmt><TotAmt>70000</TotAmt><EquivAmt>61005</EquivAmt>"
                              "<EquivDecPos>1</EquivDecPos><EquivCurrency> HKD</EquivCurrency><UniqueKey>1</UniqueKey>"
                              "</GenQuoteDetails>"
                              + PsgrDesc("1", {"1"})));
    ReadPublishedStoredQuote(api.Work(), selection);
    EXPECT_EQ(Cell(7, 2), " 6100.5");
    EXPECT_EQ(Cell(11, 2), " 7000");
    EXPECT_EQ(api.strPublishedCurrency, "HKD");
    EXPECT_EQ(api.intPublishedDecPos, 1);
    EXPECT_EQ(api.intPublishedBaseDecPos, 2);
}

// Every case feeds both readers the same document, with detailsKey in GenQuoteDetails and descKey
// in the description and fare construction blocks. Keys that read as whole numbers after trimming
// compare by value, so 0001 and 1.0 equal 1. Other keys compare as exact text, case included, and
// an empty key matches nothing.
TEST_F(StoredQuoteReaderTest, KeysCompareAsWholeNumbersElseAsText)
{
    struct Case {
        const char* name;
        const char* detailsKey;
        const char* descKey;
        bool matches;
    };
    const std::vector<Case> cases{
        {"same text", "1", "1", true},
        {"padded in the other blocks", "1", "0001", true},
        {"padded in GenQuoteDetails", "002", "2", true},
        {"1.0 is the whole number 1", "1", "1.0", true},
        {"blanks around", " 3 ", "3", true},
        {"different numbers", "1", "0002", false},
        {"not a whole number: text", "1.5", "1.5", true},
        {"not a whole number against its whole part", "1.5", "1", false},
        {"text keys", "A1", "A1", true},
        {"text keys differ", "A1", "a1", false},
        {"missing key", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness per case means no cell from an earlier case can pass for a match.
        QuoteHarness h;
        h.StandardBooking();
        h.api.strPrivateFareNum = "12";
        h.api.strPublishedFareNum = "13";
        const std::string details = std::string("<GenQuoteDetails><BaseFareAmt>100</BaseFareAmt><TotAmt>150</TotAmt>")
                                    + "<UniqueKey>" + c.detailsKey + "</UniqueKey></GenQuoteDetails>";
        const std::string stored = StoredQuote(details + PsgrDesc(c.descKey, {"1"}) + "<FareConstruction><UniqueKey>"
                                               + c.descKey + "</UniqueKey><FareConstructText>HKG CX LON"
                                               + "</FareConstructText></FareConstruction>");
        h.channel->responses.push_back({"<FareNum>12</FareNum>", stored});
        h.channel->responses.push_back({"<FareNum>13</FareNum>", stored});

        ReadPrivateStoredQuote(h.api.Work(), h.selection);
        ReadPublishedStoredQuote(h.api.Work(), h.selection);

        const TextTable& names = h.api.arrNames;
        // A mismatch leaves every column as the booking left it, including an empty fare
        // construction.
        EXPECT_EQ(names.at(6, 2), c.matches ? " 100" : "UNKNOWN");
        EXPECT_EQ(names.at(10, 2), c.matches ? " 150" : "UNKNOWN");
        EXPECT_EQ(names.at(7, 2), c.matches ? " 100" : "UNKNOWN");
        EXPECT_EQ(names.at(11, 2), c.matches ? " 150" : "UNKNOWN");
        EXPECT_EQ(names.at(17, 2), c.matches ? "HKG CX LON" : "");
    }
}

TEST_F(StoredQuoteReaderTest, PaddedKeysReachThePublishedColumns)
{
    // The host writes "1" in GenQuoteDetails and "0001" in the other blocks.
    const std::string stored = StoredQuote(
        "<GenQuoteDetails><BaseFareCurrency>USD</BaseFareCurrency><BaseDecPos>2</BaseDecPos><BaseFareAmt>50025</"
        "BaseFareAmt>"
        "<TotAmt>4368</TotAmt><EquivAmt>3900</EquivAmt><EquivDecPos>0</EquivDecPos><EquivCurrency>HKD</EquivCurrency>"
        "<UniqueKey>1</UniqueKey></GenQuoteDetails>"
            + PsgrDesc("0001", {"1", "3"})
            + "<FareConstruction><UniqueKey>0001</UniqueKey><FareConstructText>HKG CX LON 500.25NUC</FareConstructText>"
              "</FareConstruction>",
        "<BaseFareCurrency>USD</BaseFareCurrency><BaseDecPos>2</BaseDecPos>");
    // Both readers get the same document; the private one writes the key 1 into column 20 for each
    // named row.
    Respond("12", stored);
    Respond("13", stored);

    ReadPrivateStoredQuote(api.Work(), selection);
    ReadPublishedStoredQuote(api.Work(), selection);

    for (int row : {2, 4}) {
        EXPECT_EQ(Cell(20, row), "1");
        EXPECT_EQ(Cell(7, row), " 3900");
        EXPECT_EQ(Cell(11, row), " 4368");
        EXPECT_EQ(Cell(17, row), "HKG CX LON 500.25NUC");
        EXPECT_EQ(Cell(18, row), "USD");
        EXPECT_EQ(Cell(19, row), " 500.25");
    }
    // Name 2 is in no description, so its published cells stay unread.
    EXPECT_EQ(Cell(7, 3), "UNKNOWN");
}

// Both description blocks in each document carry keys that compare equal to 1. Only the first
// names passengers, so name 2 in the second block gets nothing.
TEST_F(StoredQuoteReaderTest, OnlyTheFirstDescriptionOfAKeyNamesPassengers)
{
    const std::string body = "<GenQuoteDetails><BaseFareAmt>100</BaseFareAmt><TotAmt>100</TotAmt>"
                             "<UniqueKey>1</UniqueKey></GenQuoteDetails>";
    Respond("12", StoredQuote(body + PsgrDesc("1.0", {"1"}) + PsgrDesc("1", {"2"})));
    Respond("13", StoredQuote(body + PsgrDesc(" 0001 ", {"1"}) + PsgrDesc("1", {"2"})));

    ReadPrivateStoredQuote(api.Work(), selection);
    ReadPublishedStoredQuote(api.Work(), selection);

    EXPECT_EQ(Cell(6, 2), " 100");
    EXPECT_EQ(Cell(6, 3), "UNKNOWN");
    EXPECT_EQ(Cell(7, 2), " 100");
    EXPECT_EQ(Cell(7, 3), "UNKNOWN");
}

TEST_F(StoredQuoteReaderTest, FareConstructionReachesEveryRowWithTheKey)
{
    api.arrNames.at(20, 2) = "2";
    api.arrNames.at(20, 3) = "1";
    api.arrNames.at(20, 4) = "2";
    AddPassenger("4");
    AddPassenger("5");
    api.arrNames.at(20, 6) = "2.9";
    Respond("13",
            StoredQuote("<FareConstruction><UniqueKey>0002</UniqueKey>"
                        "<FareConstructText> HKG CX LON 500.25NUC </FareConstructText></FareConstruction>"
                        "<FareConstruction><UniqueKey>0.5</UniqueKey><FareConstructText>ZERO</FareConstructText>"
                        "</FareConstruction>"
                        "<FareConstruction><UniqueKey>UNKNOWN</UniqueKey><FareConstructText>UNREAD</FareConstructText>"
                        "</FareConstruction>"
                        "<FareConstruction><FareConstructText>NOKEY</FareConstructText></FareConstruction>"));
    ReadPublishedStoredQuote(api.Work(), selection);
    EXPECT_EQ(Cell(17, 2), " HKG CX LON 500.25NUC ");
    EXPECT_EQ(Cell(17, 3), "");
    EXPECT_EQ(Cell(17, 4), " HKG CX LON 500.25NUC ");
    EXPECT_EQ(Cell(17, 5), "") << "column 20 UNKNOWN takes no part";
    EXPECT_EQ(Cell(17, 6), "") << "2.9 is no whole number and not the text 0002";
}

// With the fare number UNKNOWN, the reader first sends the private quote entry built from the
// selection. It then asks for the list of stored fares (action I), takes fare 4 from it, keeps it
// as the private fare number, and reads its display.
TEST_F(StoredQuoteReaderTest, UnknownFareNumberQuotesFirst)
{
    api.strPrivateFareNum = "UNKNOWN";
    terminal->repliesFor["FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2"].push_back({"FQ", "   PSGR"});
    channel->responses.push_back({"<Action>I</Action>", StoredFareList({"4"})});
    Respond("4", StoredQuote("<GenQuoteDetails><BaseFareAmt>100</BaseFareAmt><UniqueKey>1</UniqueKey></GenQuoteDetails>"
                             + PsgrDesc("1", {"1"})));
    ReadPrivateStoredQuote(api.Work(), selection);
    EXPECT_EQ(terminal->sent.front(), "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2");
    EXPECT_EQ(api.strPrivateFareNum, "4");
    EXPECT_EQ(Cell(6, 2), " 100");
}

// A published read that fails, or names a passenger no more, leaves nothing
// of the read before it: the passenger's columns as retrieval left them and
// no currency.
TEST_F(StoredQuoteReaderTest, PublishedReadLeavesNothingOfAnEarlierRead)
{
    // The preset key in column 20 lets the good read's fare construction reach column 17.
    api.arrNames.at(20, 2) = "1";
    const std::string read = StoredQuote(
        "<GenQuoteDetails><BaseFareCurrency>USD</BaseFareCurrency><BaseDecPos>2</BaseDecPos>"
        "<BaseFareAmt>50000</BaseFareAmt><TotAmt>4268</TotAmt><EquivAmt>3900</EquivAmt><EquivDecPos>0</EquivDecPos>"
        "<EquivCurrency>HKD</EquivCurrency><UniqueKey>1</UniqueKey></GenQuoteDetails>"
        + PsgrDesc("1", {"1"})
        + "<FareConstruction><UniqueKey>1</UniqueKey><FareConstructText>FC</FareConstructText></FareConstruction>");
    // A failed read must leave the published amount columns back at UNKNOWN, column 17 empty, and
    // the published state zero and empty.
    const auto expectNothingRead = [&] {
        EXPECT_EQ(Cell(7, 2), "UNKNOWN");
        EXPECT_EQ(Cell(11, 2), "UNKNOWN");
        EXPECT_EQ(Cell(17, 2), "");
        EXPECT_EQ(Cell(18, 2), "UNKNOWN");
        EXPECT_EQ(Cell(19, 2), "UNKNOWN");
        EXPECT_EQ(api.strPublishedCurrency, "");
        EXPECT_EQ(api.intPublishedDecPos, 0);
        EXPECT_EQ(api.intPublishedBaseDecPos, 0);
    };
    const struct {
        const char* name;
        std::string response; // empty: the request fails
    } failures[] = {
        {"document does not load", "<AgencyPNRBFDisplay_7_0>"},
        {"request fails", ""},
        {"fare does not exist",
         "<AgencyPNRBFDisplay_7_0><ErrText><Err>1</Err><Text>FARE DOES NOT EXIST</Text></ErrText>"
         "</AgencyPNRBFDisplay_7_0>"},
        {"passenger no more named", StoredQuote(PsgrDesc("1", {"2"}))},
    };
    // Each pass first makes a good read and asserts that it landed, so the failing read that
    // follows must clear real values rather than find them already unset.
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        channel->fail = false;
        channel->responses.clear();
        Respond("13", read);
        ReadPublishedStoredQuote(api.Work(), selection);
        ASSERT_EQ(Cell(7, 2), " 3900");
        ASSERT_EQ(api.strPublishedCurrency, "HKD");

        channel->responses.clear();
        // An empty response stands for a failing request, so the channel is told to fail instead
        // of answering.
        channel->fail = failure.response.empty();
        Respond("13", failure.response);
        ReadPublishedStoredQuote(api.Work(), selection);
        expectNothingRead();
    }
}

// The private counterpart: a read that fails, answers with the host's error
// block, or names a passenger no more leaves nothing of the read before it,
// and the host's own error text is handed back.
TEST_F(StoredQuoteReaderTest, PrivateReadLeavesNothingOfAnEarlierRead)
{
    // 350000 at the head's 2 places shows as 3500.
    const std::string read = StoredQuote(
        "<GenQuoteDetails><BaseFareAmt>350000</BaseFareAmt><TotAmt>386800</TotAmt><UniqueKey>1</UniqueKey>"
        "</GenQuoteDetails>"
            + PsgrDesc("1", {"1"}),
        "<BaseFareCurrency>USD</BaseFareCurrency><BaseDecPos>2</BaseDecPos>");
    const struct {
        const char* name;
        std::string response; // empty: the request fails
        const char* hostError;
    } failures[] = {
        {"document does not load", "<AgencyPNRBFDisplay_7_0>", ""},
        {"request fails", "", ""},
        {"fare does not exist",
         "<AgencyPNRBFDisplay_7_0><ErrText><Err>1</Err><Text> FARE DOES NOT EXIST </Text></ErrText>"
         "</AgencyPNRBFDisplay_7_0>",
         "FARE DOES NOT EXIST"},
        {"passenger no more named", StoredQuote(PsgrDesc("1", {"2"})), ""},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        channel->fail = false;
        channel->responses.clear();
        Respond("12", read);
        // A read that succeeds hands back no host error.
        EXPECT_EQ(ReadPrivateStoredQuote(api.Work(), selection).hostError, "");
        ASSERT_EQ(Cell(6, 2), " 3500");
        ASSERT_EQ(api.strPrivateCurrency, "USD");

        channel->responses.clear();
        channel->fail = failure.response.empty();
        Respond("12", failure.response);
        // Only the host's own error block yields an error text, trimmed of its blanks. A load
        // failure, a failing request or a passenger no longer named hand back an empty one.
        EXPECT_EQ(ReadPrivateStoredQuote(api.Work(), selection).hostError, failure.hostError);
        EXPECT_EQ(Cell(6, 2), "UNKNOWN");
        EXPECT_EQ(Cell(10, 2), "UNKNOWN");
        EXPECT_EQ(Cell(20, 2), "UNKNOWN");
        EXPECT_EQ(api.strPrivateCurrency, "");
        EXPECT_EQ(api.intPrivateDecPos, 0);
    }
}

TEST_F(StoredQuoteReaderTest, FailuresChangeNothing)
{
    // The fallback answers any request that has no queued response with a document that does not
    // load. Each such read shows one DOM error, and the failing channel then shows its error with
    // the code in hex.
    channel->fallback = "<AgencyPNRBFDisplay_7_0>";
    ReadPrivateStoredQuote(api.Work(), selection);
    ReadPublishedStoredQuote(api.Work(), selection);
    channel->fail = true;
    ReadPublishedStoredQuote(api.Work(), selection);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"DOM Error: loadXML - ", "DOM Error: loadXML - ",
                                                        "Error (-2147467259) Unspecified error\r\n"
                                                        "Error Code in Hex - 80004005"}));
    // Neither failure writes a cell.
    EXPECT_EQ(Cell(6, 2), "UNKNOWN");
    EXPECT_EQ(Cell(7, 2), "UNKNOWN");
}

} // namespace
} // namespace tolvik::test
