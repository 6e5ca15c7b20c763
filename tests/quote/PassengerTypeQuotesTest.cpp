/*
 * Checks how GetPrivateTypeQuotes and GetConfirmTypeQuotes group ticked passengers by type and
 * build one quote entry per type, and how ReadSegmentFareInfo attaches segment fare details to
 * records by unique key. Each test builds a booking through the QuoteTest harness. The fixture
 * sets plating carrier CX, contract02 and segments 1 and 2, and FillRow writes the Names columns
 * the reads are expected to pick up. The private read takes its fare from column 6, while the
 * confirm read takes it from column 14 and also fills the published columns. Lists count from 1,
 * so arrItems[1] is the first item.
 */
#include "quote/PassengerTypeQuotes.h"
#include "tests/quote/QuoteTestSupport.h"

namespace tolvik::test {
namespace {

class PassengerTypeQuotesTest : public QuoteTest {
protected:
    PassengerTypeQuotesTest()
    {
        selection.quote.ticketModifiers.platingCarrier.text = "CX";
        selection.quote.contract02 = true;
        // Segment 2 carries fare basis YEE6M. The private commands end in /S1.2 without it, while
        // the published entry in the last test appends @YEE6M.
        AddSegment("1");
        AddSegment("2", "YEE6M");
    }
    // Passenger with the values the private read, the net price screen and the published read leave.
    void FillRow(int row, const std::string& privateFare, const std::string& key, const std::string& netFare)
    {
        // The confirm test reads these back: column 7 gives dblPublishedFare, 15 ASF, 16 IF, 17
        // fare construction, 18 base currency, 19 base fare and 20 the unique key.
        auto& names = api.arrNames;
        names.at(6, row) = privateFare;
        names.at(7, row) = " 2000.5";
        names.at(14, row) = netFare;
        names.at(15, row) = "50";
        names.at(16, row) = "10";
        names.at(17, row) = "HKG CX LON";
        names.at(18, row) = "GBP";
        names.at(19, row) = " 150.25";
        names.at(20, row) = key;
    }
};

TEST_F(PassengerTypeQuotesTest, TwoAdultsAndAChild)
{
    // Passengers 1 and 3 are both AD, so they share one item. Its fare and key come from passenger
    // 1's row, since passenger 3's values of 1 never appear.
    FillRow(AddPassenger("1", kAD), " 1234.5", "1", "1100");
    FillRow(AddPassenger("2", kCH), " 900", "2", "800");
    FillRow(AddPassenger("3", kAD), " 1", "3", "1");

    const PassengerTypeQuoteList privateList = GetPrivateTypeQuotes(api, api, api, selection);
    ASSERT_EQ(privateList.lngCount, 2);
    const PassengerTypeQuote& ad = privateList.arrItems[1];
    const PassengerTypeQuote& ch = privateList.arrItems[2];
    EXPECT_EQ(ad.strPsgrType, "AD");
    // Name numbers of one type join with '.', as in 1.3. AD gets no type suffix, unlike *CH below,
    // and /S1.2 lists both ticked segments.
    EXPECT_EQ(ad.strQuoteCommand, "FQP1.3/CCX:P/S1.2");
    EXPECT_EQ(ad.dblFare, 1234.5);
    EXPECT_EQ(ad.strUniqueKey, "1");
    // The private read leaves the published fare and ASF empty even though the row holds them.
    EXPECT_EQ(ad.dblPublishedFare, 0);
    EXPECT_EQ(ad.strAsf, "");
    EXPECT_EQ(ch.strPsgrType, "CH");
    EXPECT_EQ(ch.strQuoteCommand, "FQP2*CH/CCX:P/S1.2");
    EXPECT_EQ(ch.dblFare, 900);
    EXPECT_EQ(ch.strUniqueKey, "2");

    const PassengerTypeQuoteList confirmList = GetConfirmTypeQuotes(api, api, api, selection);
    ASSERT_EQ(confirmList.lngCount, 2);
    const PassengerTypeQuote& confirmAd = confirmList.arrItems[1];
    EXPECT_EQ(confirmAd.dblFare, 1100);
    EXPECT_EQ(confirmAd.dblPublishedFare, 2000.5);
    EXPECT_EQ(confirmAd.strAsf, "50");
    EXPECT_EQ(confirmAd.strIf, "10");
    EXPECT_EQ(confirmAd.strFareConstruction, "HKG CX LON");
    EXPECT_EQ(confirmAd.strBaseCurrency, "GBP");
    EXPECT_EQ(confirmAd.dblBaseFare, 150.25);
    EXPECT_EQ(confirmAd.strUniqueKey, "1");
    // The confirm read fills neither the fare number nor the segment list; ReadSegmentFareInfo
    // fills segments separately.
    EXPECT_EQ(confirmAd.lngFareNum, 0);
    EXPECT_EQ(confirmAd.segmentList.intSegmentCount, 0);
    EXPECT_EQ(confirmList.arrItems[2].dblFare, 800);
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(PassengerTypeQuotesTest, OnlyTickedTypesInFixedOrder)
{
    // An unticked passenger drops out entirely. The remaining types come out as CH, CD, ZZ
    // whatever order the passengers were added in.
    AddPassenger("1", kAD, false);
    AddPassenger("2", kZZ);
    AddPassenger("3", kCH);
    AddPassenger("4", kCD);
    const PassengerTypeQuoteList list = GetPrivateTypeQuotes(api, api, api, selection);
    ASSERT_EQ(list.lngCount, 3);
    EXPECT_EQ(list.arrItems[1].strPsgrType, "CH");
    EXPECT_EQ(list.arrItems[2].strPsgrType, "CD");
    EXPECT_EQ(list.arrItems[3].strPsgrType, "ZZ");
}

TEST_F(PassengerTypeQuotesTest, FirstNameNumberIsTheWholeDigitRun)
{
    AddPassenger("1", kAD);
    // Name number 12 must be read whole, not as 1. Both IN passengers merge into FQP12*IN.14*IN,
    // each with its own *IN suffix, and the fare comes from the first of them.
    FillRow(AddPassenger("12", kIN), " 12", "2", "12");
    FillRow(AddPassenger("14", kIN), " 14", "2", "14");
    const PassengerTypeQuoteList list = GetPrivateTypeQuotes(api, api, api, selection);
    ASSERT_EQ(list.lngCount, 2);
    EXPECT_EQ(list.arrItems[2].strQuoteCommand, "FQP12*IN.14*IN/CCX:P/S1.2");
    EXPECT_EQ(list.arrItems[2].dblFare, 12);
}

TEST_F(PassengerTypeQuotesTest, UnreadColumnsAndRegionalNetFares)
{
    const int row = AddPassenger("1", kAD); // columns still hold UNKNOWN
    PassengerTypeQuoteList list = GetConfirmTypeQuotes(api, api, api, selection);
    ASSERT_EQ(list.lngCount, 1);
    // UNKNOWN in the numeric columns reads as 0, while the key column passes through as text.
    EXPECT_EQ(list.arrItems[1].dblFare, 0);
    EXPECT_EQ(list.arrItems[1].dblPublishedFare, 0);
    EXPECT_EQ(list.arrItems[1].dblBaseFare, 0);
    EXPECT_EQ(list.arrItems[1].strUniqueKey, "UNKNOWN");

    // With a comma decimal separator and the surrounding spaces dropped, " 1234,5 " reads as
    // 1234.5.
    api.decimalSeparator = ',';
    api.arrNames.at(14, row) = " 1234,5 ";
    list = GetConfirmTypeQuotes(api, api, api, selection);
    EXPECT_EQ(list.arrItems[1].dblFare, 1234.5);
}

TEST_F(PassengerTypeQuotesTest, EntryWithoutLeadingNameNumberShowsError)
{
    // A name number that does not start with a digit still yields the command FQPA1, but its fare
    // stays 0, its key stays empty and one Error box is shown. The CH item is unaffected.
    AddPassenger("A1", kAD);
    FillRow(AddPassenger("2", kCH), " 900", "2", "800");
    const PassengerTypeQuoteList list = GetPrivateTypeQuotes(api, api, api, selection);
    ASSERT_EQ(list.lngCount, 2);
    EXPECT_EQ(list.arrItems[1].strQuoteCommand, "FQPA1/CCX:P/S1.2");
    EXPECT_EQ(list.arrItems[1].dblFare, 0);
    EXPECT_EQ(list.arrItems[1].strUniqueKey, "");
    EXPECT_EQ(list.arrItems[2].dblFare, 900);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error"});
}

// Builds one SegRelatedInfo element of the stored-quote response.
std::string SegmentInfo(const std::string& key, const std::string& relSegNum, const std::string& fic)
{
    return "<SegRelatedInfo><UniqueKey>" + key + "</UniqueKey><RelSegNum>" + relSegNum + "</RelSegNum><FIC>" + fic
           + "</FIC></SegRelatedInfo>";
}

TEST_F(PassengerTypeQuotesTest, SegmentInfoGoesToRecordsWithTheKey)
{
    api.strPublishedFareNum = "13";
    // Keys 0001 and 1.0 both match record key 1 as whole numbers, and spaces around numbers and
    // FICs are trimmed. Key 1.5, the missing RelSegNum, the non-numeric "two" and key 3, which has
    // no record, are all skipped.
    channel->responses.push_back(
        {"<FareNum>13</FareNum>", "<AgencyPNRBFDisplay_7_0><DocProdDisplayStoredQuote>"
                                      + SegmentInfo("0001", "1", " YLOW ") + SegmentInfo("1.0", " 2 ", "YLOW2")
                                      + SegmentInfo("1.5", "3", "NOTWHOLE") + SegmentInfo("2", "1", "KHIGH")
                                      + "<SegRelatedInfo><UniqueKey>2</UniqueKey><FIC>NOSEG</FIC></SegRelatedInfo>"
                                      + SegmentInfo("2", "two", "BAD") + SegmentInfo("3", "1", "NOBODY")
                                      + "</DocProdDisplayStoredQuote></AgencyPNRBFDisplay_7_0>"});
    PassengerTypeQuoteList list;
    for (const char* key : {"1", "2"}) {
        PassengerTypeQuote record;
        record.strUniqueKey = key;
        list.Append(record);
    }

    // Both calls give the same counts, so a second read replaces the segments rather than
    // appending to them.
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        ReadSegmentFareInfo(api.Work(), selection, list);
        const SegmentFareInfoList& first = list.arrItems[1].segmentList;
        ASSERT_EQ(first.intSegmentCount, 2);
        EXPECT_EQ(first.arrSegments[1].intRelSegNum, 1);
        EXPECT_EQ(first.arrSegments[1].strFic, "YLOW");
        EXPECT_EQ(first.arrSegments[2].intRelSegNum, 2);
        EXPECT_EQ(first.arrSegments[2].strFic, "YLOW2");
        const SegmentFareInfoList& second = list.arrItems[2].segmentList;
        ASSERT_EQ(second.intSegmentCount, 1);
        EXPECT_EQ(second.arrSegments[1].strFic, "KHIGH");
    }
    // With strPublishedFareNum already set, the read sends no terminal entry.
    EXPECT_TRUE(terminal->sent.empty());
}

TEST_F(PassengerTypeQuotesTest, SegmentInfoQuotesPublishedFirstAndKeepsListOnBadResponse)
{
    AddPassenger("1", kAD);
    PassengerTypeQuoteList list;
    PassengerTypeQuote record;
    record.strUniqueKey = "1";
    record.segmentList.Append({4, "OLD"});
    list.Append(record);
    channel->fallback = "not xml";

    ReadSegmentFareInfo(api.Work(), selection, list);

    // With no published fare number, the read first sends the published quote entry: :N, with
    // segment 2's fare basis appended as @YEE6M.
    EXPECT_EQ(terminal->sent.front(), "FQP1/CCX:N/S1.2@YEE6M");
    // The unparsable response leaves the existing segment 4 "OLD" in place and shows the load
    // error instead.
    EXPECT_EQ(list.arrItems[1].segmentList.intSegmentCount, 1);
    EXPECT_EQ(list.arrItems[1].segmentList.arrSegments[1].strFic, "OLD");
    ASSERT_FALSE(messenger.shown.empty());
    EXPECT_EQ(messenger.shown.back().text, "DOM Error: loadXML - ");
}

} // namespace
} // namespace tolvik::test
