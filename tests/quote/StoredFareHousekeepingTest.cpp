/*
 * Checks the stored-fare housekeeping routines against the QuoteTest fixture, whose fake terminal
 * records each entry sent and whose api and selection stand for the retrieved booking and the
 * agent's ticks. Fares are cancelled by sending FX entries, names still marked TO SET are counted,
 * receivable entries are cut into pieces, and fare-basis lists are built from flight rows.
 * NextReceivablePiece keeps state in the api between calls: the first call takes a whole entry and
 * each later call with an empty entry returns the next piece, so the order of calls matters.
 */
#include "quote/StoredFareHousekeeping.h"
#include "tests/quote/QuoteTestSupport.h"

namespace tolvik::test {
namespace {

class StoredFareHousekeepingTest : public QuoteTest {};

// Fare numbers 0 and -1 send nothing, so only 4 and 5 are cancelled, in list order. The records
// themselves keep their fare numbers.
TEST_F(StoredFareHousekeepingTest, CancelTypeQuoteFaresSendsFxForStoredOnes)
{
    PassengerTypeQuoteList list;
    for (int32_t fareNum : {4, 0, 5, -1}) {
        PassengerTypeQuote record;
        record.lngFareNum = fareNum;
        list.Append(record);
    }
    CancelTypeQuoteFares(api, list);
    EXPECT_EQ(terminal->sent, (std::vector<std::string>{"FX4", "FX5"}));
    EXPECT_EQ(list.arrItems[1].lngFareNum, 4);

    list.lngCount = 99; // a count beyond the records is not followed
    terminal->sent.clear();
    // The first failing entry ends the run: FX5 is not sent after FX4 fails. The failure is shown
    // with its code in hex, -2147467259 being 0x80004005 as a 32-bit value.
    terminal->failOn.emplace("FX4", HostCallError(-2147467259, "Unspecified error"));
    CancelTypeQuoteFares(api, list);
    EXPECT_TRUE(terminal->sent.empty());
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Error (-2147467259) Unspecified error\r\nError Code in Hex - 80004005"});
}

// Only the exact text TO SET counts: the two matching rows give 2, while lower case and other
// texts do not.
TEST_F(StoredFareHousekeepingTest, CountNamesToSetCountsTheExactMark)
{
    for (const char* mark : {"TO SET", "N/A", "TO SET", "*MR TOTAL AMOUNT RECEIVABLE 100 HKD", "to set"})
        api.arrNames.at(4, AddPassenger("1")) = mark;
    EXPECT_EQ(CountNamesToSet(api), 2);
}

// Each case feeds the entry once, then empty entries until as many pieces are collected as
// expected. In every case the last expected piece is the empty one that ends the entry. Blanks
// around the head are dropped, a payment piece keeps the blank before the next /F;, and a /F;
// glued to the head still splits.
TEST_F(StoredFareHousekeepingTest, NextReceivablePieceSplitsCallAfterCall)
{
    struct Case {
        const char* name;
        const char* entry;
        std::vector<std::string> pieces; // results of the first call and the following empty calls
    };
    const std::vector<Case> cases{
        {"head and two payments",
         "*MR TOTAL AMOUNT RECEIVABLE 1500 HKD /F;S$500 /F;CK$1000",
         {"*MR TOTAL AMOUNT RECEIVABLE 1500 HKD", "/F;S$500 ", "/F;CK$1000", ""}},
        {"no payment piece", "  *MR TOTAL AMOUNT RECEIVABLE 1500 HKD  ", {"*MR TOTAL AMOUNT RECEIVABLE 1500 HKD", ""}},
        {"not a receivable", "TO SET", {"", ""}},
        {"payment glued to the head", "*MR 10 HKD/F;CASH", {"*MR 10 HKD", "/F;CASH", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness per case means a rest left by one entry cannot leak into the next.
        QuoteHarness h;
        std::vector<std::string> got{NextReceivablePiece(h.api, c.entry)};
        while (got.size() < c.pieces.size())
            got.push_back(NextReceivablePiece(h.api, ""));
        EXPECT_EQ(got, c.pieces);
    }
}

// An entry that is not a receivable returns nothing and leaves the earlier entry's rest in place,
// while a new receivable drops it.
TEST_F(StoredFareHousekeepingTest, NonReceivableEntryKeepsTheRest)
{
    EXPECT_EQ(NextReceivablePiece(api, "*MR 10 HKD /F;S$5 /F;CK$5"), "*MR 10 HKD");
    EXPECT_EQ(NextReceivablePiece(api, "N/A"), "");
    EXPECT_EQ(NextReceivablePiece(api, ""), "/F;S$5 ");
    EXPECT_EQ(NextReceivablePiece(api, "*MR 20 HKD"), "*MR 20 HKD");
    EXPECT_EQ(NextReceivablePiece(api, ""), "") << "a new entry replaces the rest";
}

// Segment 2 is added unticked and segment 3 has only blanks for a basis. Bases are trimmed, so
// only +FB1/YEE6M appears until segment 2 is ticked.
TEST_F(StoredFareHousekeepingTest, TicketingFareBasisListOfTickedSegments)
{
    AddSegment("1", " YEE6M ");
    AddSegment("2", "KLOW", false);
    AddSegment("3", "  ");
    EXPECT_EQ(BuildTicketingFareBasisList(api, api, selection.flights), "+FB1/YEE6M");
    selection.flights.rows[1].ticked = true;
    EXPECT_EQ(BuildTicketingFareBasisList(api, api, selection.flights), "+FB1/YEE6M+FB2/KLOW");
}

// Segments are matched to flight rows by number, so row 02 takes segment 2's basis and keeps its
// own spelling. The ARNK row and segment 9 find no partner, and an empty segment list gives an
// empty text.
TEST_F(StoredFareHousekeepingTest, SegmentFareBasisListMatchesFlightsByNumber)
{
    AddSegment("1");
    AddSegment("02");
    AddSegment("ARNK");
    SegmentFareInfoList segments;
    segments.Append({1, " YLOW"});
    segments.Append({2, "YLOW "});
    segments.Append({9, "NONE"});
    EXPECT_EQ(BuildSegmentFareBasisList(api, api, segments), "+FB1/YLOW+FB02/YLOW");
    EXPECT_EQ(BuildSegmentFareBasisList(api, api, SegmentFareInfoList{}), "");
}

} // namespace
} // namespace tolvik::test
