/*
 * Tests for RetrieveCurrentBooking. It sends one current-booking request with the API's
 * application header through the XML channel and parses the response. From it, it fills arrNames
 * with one row per first name (surnames assigned by their NumPsgrs counts) and arrFlights with one
 * row per AirSeg, and stores the record locator. It returns "OK", "NO RLOC", or an empty result
 * with a message shown. The fixture moves a channel into the API, keeps a raw pointer to it, and
 * sets each response through that pointer before calling the retrieval.
 */
#include "booking/BookingRetrieval.h"

#include "agency/AgencyAPI.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using test::FakeXmlChannel;
using test::RecordingMessenger;

// The exact request the retrieval must submit; the first test compares the channel's recorded
// requests against it.
const std::string kRequest =
    "<AgencyPNRBFDisplay_7_0><PNRBFRetrieveMods><CurrentPNR /></PNRBFRetrieveMods></AgencyPNRBFDisplay_7_0>";

// Builds one LNameInfo element. Count becomes NumPsgrs, which decides how many of the following
// first names take this surname.
std::string Surname(const std::string& name, const std::string& count)
{
    return "<LNameInfo><LNameNum>1</LNameNum><NumPsgrs>" + count + "</NumPsgrs><NameType/><LName>" + name
           + "</LName></LNameInfo>";
}

// Builds one FNameInfo element. Abs becomes AbsNameNum, which the retrieval writes as column 3 of
// the names table.
std::string FirstName(const std::string& name, const std::string& abs)
{
    return "<FNameInfo><PsgrNum>1</PsgrNum><AbsNameNum>" + abs + "</AbsNameNum><FName>" + name + "</FName></FNameInfo>";
}

// Builds one AirSeg whose date, carrier, class, flight number, times and status are fixed; only
// the segment number and the two airports vary between calls.
std::string Segment(const std::string& num, const std::string& from, const std::string& to)
{
    return "<AirSeg><SegNum>" + num
           + "</SegNum><Status>HK</Status><Dt>20261215</Dt><DayChg>00</DayChg><AirV>CX</AirV>"
             "<NumPsgrs>3</NumPsgrs><StartAirp>"
           + from + "</StartAirp><EndAirp>" + to
           + "</EndAirp>"
             "<StartTm>620</StartTm><EndTm>1405</EndTm><BIC>Y</BIC><FltNum>251</FltNum></AirSeg>";
}

// Wraps the elements in PNRBFRetrieve under the response root. It appends a GenPNRInfo block
// holding locator ABC123 unless another block, or "" to leave it out, is passed.
std::string Booking(const std::string& body,
                    const std::string& recLoc = "<GenPNRInfo><RecLoc>ABC123</RecLoc></GenPNRInfo>")
{
    return "<AgencyPNRBFDisplay_7_0><PNRBFRetrieve><Control/>" + body + recLoc
           + "</PNRBFRetrieve></AgencyPNRBFDisplay_7_0>";
}

struct Retrieval : ::testing::Test {
    FakeXmlChannel* channel = nullptr;
    RecordingMessenger messenger;
    AgencyAPI api;

    Retrieval()
    {
        // Ownership moves into api.objXmlChannel, so the raw pointer kept here stays usable only
        // while the API still holds this channel.
        auto owned = std::make_unique<FakeXmlChannel>();
        channel = owned.get();
        api.objXmlChannel = std::move(owned);
        api.messenger = &messenger;
        api.strApplicationHeader = "<Application/>";
        // Reset(1) leaves only the placeholder row, so a RowCount of 1 afterwards means the
        // retrieval added nothing.
        api.arrNames.Reset(1);
        api.arrFlights.Reset(1);
    }
    std::string Retrieve(const std::string& response)
    {
        // The channel answers the next request with this text.
        channel->fallback = response;
        return RetrieveCurrentBooking(api, api);
    }
    // Columns 1 to 3 of every data row.
    std::vector<std::vector<std::string>> Names() const
    {
        std::vector<std::vector<std::string>> rows;
        // Starts at row 2 because row 1 is the placeholder the retrieval leaves empty.
        for (int r = 2; r <= api.arrNames.RowCount(); ++r)
            rows.push_back({api.arrNames.at(1, r), api.arrNames.at(2, r), api.arrNames.at(3, r)});
        return rows;
    }
};

using Rows = std::vector<std::vector<std::string>>;

TEST_F(Retrieval, FillsBothTablesFromTheCurrentBooking)
{
    const std::string body = Surname("SMITH", "2") + Surname("LEE", "1") + FirstName("JOHN MR", "1")
                             + FirstName("MARY MRS", "2") + FirstName("ANN MS", "3") + Segment("1", "HKG", "LHR")
                             + Segment("2", "LHR", "HKG");

    // ASSERT stops the test here, so the table checks never run against a failed retrieval.
    ASSERT_EQ(Retrieve(Booking(body)), "OK");

    EXPECT_EQ(channel->requests, std::vector<std::string>{kRequest});
    EXPECT_EQ(channel->headers, std::vector<std::string>{"<Application/>"});
    EXPECT_EQ(api.strRecordLocator, "ABC123");
    // SMITH claims 2, so it takes JOHN MR and MARY MRS. LEE claims 1 and takes ANN MS. The third
    // column is each first name's AbsNameNum.
    EXPECT_EQ(Names(), (Rows{{"JOHN MR", "SMITH", "1"}, {"MARY MRS", "SMITH", "2"}, {"ANN MS", "LEE", "3"}}));

    // Expected columns 4 to 23 of every passenger row, indexed by column minus 4: column 5 is "NOT
    // FINISHED", column 13 "RESERVED", columns 4 and 15 to 17 empty, all others "UNKNOWN".
    const std::vector<std::string> atRetrieval = {
        "",        "NOT FINISHED", "UNKNOWN",  "UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN",
        "UNKNOWN", "UNKNOWN",      "RESERVED", "UNKNOWN", "",        "",        "",
        "UNKNOWN", "UNKNOWN",      "UNKNOWN",  "UNKNOWN", "UNKNOWN", "UNKNOWN"};
    for (int r = 2; r <= 4; ++r)
        for (int c = 4; c <= 23; ++c)
            EXPECT_EQ(api.arrNames.at(c, r), atRetrieval[static_cast<size_t>(c - 4)]) << "column " << c << " row " << r;
    // The placeholder row stays empty in all 23 columns, even after data rows are added below it.
    for (int c = 1; c <= 23; ++c)
        EXPECT_EQ(api.arrNames.at(c, 1), "") << "placeholder column " << c;

    // One placeholder row plus one row for each of the two segments.
    ASSERT_EQ(api.arrFlights.RowCount(), 3);
    // Column order of a flight row: SegNum, AirV, FltNum, BIC, Dt, StartAirp, EndAirp, Status,
    // StartTm, EndTm. Times stay as the host's text, so 620 is not padded.
    const std::vector<std::string> first = {"1", "CX", "251", "Y", "20261215", "HKG", "LHR", "HK", "620", "1405"};
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(api.arrFlights.at(c, 2), first[static_cast<size_t>(c - 1)]) << "column " << c;
    // Column 6 is StartAirp, so the second segment's row reads LHR.
    EXPECT_EQ(api.arrFlights.at(6, 3), "LHR");
    EXPECT_EQ(api.arrFlights.at(1, 1), "");
    EXPECT_TRUE(messenger.shown.empty());
}

// One case of surname counts. The name becomes the test's name through the lambda given to the
// instantiation, and rows lists the expected first three columns.
struct NamesCase {
    const char* name;
    std::string body;
    Rows rows;
};

class NameRows : public Retrieval, public ::testing::WithParamInterface<NamesCase> {};

// Each body goes through Booking with its default locator, so the retrieval must return OK and
// only the name rows differ.
TEST_P(NameRows, ConsumeFirstNamesInOrderAcrossSurnames)
{
    ASSERT_EQ(Retrieve(Booking(GetParam().body)), "OK");
    EXPECT_EQ(Names(), GetParam().rows);
}

// Counts that are zero, negative, not a number or missing take no first name. 2.7 takes its whole
// part, so Z gets no surname and no row. A surname claiming more than remain keeps what is left,
// and a first name with no children reads as empty text.
INSTANTIATE_TEST_SUITE_P(
    Surnames, NameRows,
    ::testing::Values(
        NamesCase{"ZeroTakesNoFirstName",
                  Surname("A", "0") + Surname("B", "1") + FirstName("X", "1"),
                  {{"X", "B", "1"}}},
        NamesCase{"NegativeTakesNone", Surname("A", "-1") + Surname("B", "1") + FirstName("X", "1"), {{"X", "B", "1"}}},
        NamesCase{"NotANumberCountsAsZero",
                  Surname("A", "TWO") + Surname("B", "1") + FirstName("X", "1"),
                  {{"X", "B", "1"}}},
        NamesCase{"MissingCountIsZero",
                  "<LNameInfo><LName>A</LName></LNameInfo>" + Surname("B", "1") + FirstName("X", "1"),
                  {{"X", "B", "1"}}},
        NamesCase{"FractionTakesItsWholePart",
                  Surname("A", "2.7") + FirstName("X", "1") + FirstName("Y", "2") + FirstName("Z", "3"),
                  {{"X", "A", "1"}, {"Y", "A", "2"}}},
        NamesCase{"MoreClaimedThanPresentStopsAtTheLast",
                  Surname("A", "2") + Surname("B", "5") + FirstName("X", "1") + FirstName("Y", "2")
                      + FirstName("Z", "3"),
                  {{"X", "A", "1"}, {"Y", "A", "2"}, {"Z", "B", "3"}}},
        NamesCase{"HugeCountStopsAtTheLast", Surname("A", "1e300") + FirstName("X", "1"), {{"X", "A", "1"}}},
        NamesCase{"MissingChildrenReadAsEmpty",
                  Surname("A", "1") + "<FNameInfo><PsgrNum>1</PsgrNum></FNameInfo>",
                  {{"", "A", ""}}},
        NamesCase{"SegmentsButNoNames", Segment("1", "HKG", "LHR"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Retrieval, NamesButNoSegmentsLeaveThePlaceholderFlightRowOnly)
{
    // With names but no AirSeg, only the placeholder flight row remains, while the names table
    // gains its one data row.
    ASSERT_EQ(Retrieve(Booking(Surname("A", "1") + FirstName("X", "1"))), "OK");
    EXPECT_EQ(api.arrFlights.RowCount(), 1);
    EXPECT_EQ(api.arrNames.RowCount(), 2);
}

TEST_F(Retrieval, SegmentWithMissingChildrenReadsThemAsEmpty)
{
    // Only SegNum and EndAirp are present. The absent children fill their columns with empty text,
    // so column 7 reads SIN and columns 2 and 10 are empty.
    ASSERT_EQ(Retrieve(Booking("<AirSeg><SegNum>3</SegNum><EndAirp>SIN</EndAirp></AirSeg>")), "OK");
    ASSERT_EQ(api.arrFlights.RowCount(), 2);
    EXPECT_EQ(api.arrFlights.at(1, 2), "3");
    EXPECT_EQ(api.arrFlights.at(2, 2), "");
    EXPECT_EQ(api.arrFlights.at(7, 2), "SIN");
    EXPECT_EQ(api.arrFlights.at(10, 2), "");
}

TEST_F(Retrieval, OnlyDirectChildrenOfTheBookingAreRead)
{
    // The stray FNameInfo and AirSeg sit inside Other, not PNRBFRetrieve. No row may come from
    // them, even though this response has no Control element.
    const std::string response = "<AgencyPNRBFDisplay_7_0><PNRBFRetrieve>" + Surname("A", "1") + FirstName("X", "1")
                                 + "<GenPNRInfo><RecLoc>ABC123</RecLoc></GenPNRInfo></PNRBFRetrieve>"
                                   "<Other>"
                                 + FirstName("STRAY", "9") + Segment("9", "AAA", "BBB")
                                 + "</Other></AgencyPNRBFDisplay_7_0>";
    ASSERT_EQ(Retrieve(response), "OK");
    EXPECT_EQ(Names(), (Rows{{"X", "A", "1"}}));
    EXPECT_EQ(api.arrFlights.RowCount(), 1);
}

struct NoBookingCase {
    const char* name;
    std::string response;
};

class NoBooking : public Retrieval, public ::testing::WithParamInterface<NoBookingCase> {};

TEST_P(NoBooking, GivesNoRlocAndChangesNothing)
{
    // A preset locator shows whether the failed retrieval overwrites it.
    api.strRecordLocator = "OLD";
    EXPECT_EQ(Retrieve(GetParam().response), "NO RLOC");
    EXPECT_EQ(api.strRecordLocator, "OLD");
    EXPECT_EQ(api.arrNames.RowCount(), 1);
    EXPECT_EQ(api.arrFlights.RowCount(), 1);
    EXPECT_TRUE(messenger.shown.empty());
}

// An empty or self-closed RecLoc, no GenPNRInfo at all, and an error response without a booking
// all give NO RLOC, even when names are present.
INSTANTIATE_TEST_SUITE_P(
    RecordLocators, NoBooking,
    ::testing::Values(
        NoBookingCase{"EmptyRecLoc",
                      Booking(Surname("A", "1") + FirstName("X", "1"), "<GenPNRInfo><RecLoc></RecLoc></GenPNRInfo>")},
        NoBookingCase{"SelfClosedRecLoc",
                      Booking(Surname("A", "1") + FirstName("X", "1"), "<GenPNRInfo><RecLoc/></GenPNRInfo>")},
        NoBookingCase{"MissingRecLoc", Booking(Surname("A", "1") + FirstName("X", "1"), "")},
        NoBookingCase{
            "ErrorResponse",
            "<AgencyPNRBFDisplay_7_0><ErrText><Err>1</Err><Text>NO B.F.</Text></ErrText></AgencyPNRBFDisplay_7_0>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Retrieval, RecordLocatorIsFoundAnywhere)
{
    // The first RecLoc in document order wins, here one nested under an unrelated element. OK
    // needs neither GenPNRInfo nor PNRBFRetrieve.
    ASSERT_EQ(
        Retrieve(
            "<AgencyPNRBFDisplay_7_0><X><RecLoc>ZZ9999</RecLoc></X><RecLoc>SECOND</RecLoc></AgencyPNRBFDisplay_7_0>"),
        "OK");
    EXPECT_EQ(api.strRecordLocator, "ZZ9999");
}

TEST_F(Retrieval, MalformedResponseShowsTheDomErrorAndGivesTheEmptyResult)
{
    // An unclosed element, empty text and plain text are each refused by the XML parser. The
    // messages are cleared on each pass, so every response must show exactly one message.
    for (const std::string response : {"<AgencyPNRBFDisplay_7_0><PNRBFRetrieve>", "", "not xml"}) {
        messenger.shown.clear();
        EXPECT_EQ(Retrieve(response), "") << response;
        ASSERT_EQ(messenger.shown.size(), 1u) << response;
        // The message ends after "loadXML - " with no parser detail, uses the "Tolvik" caption and
        // has only an OK button.
        EXPECT_EQ(messenger.shown[0].text, "DOM Error: loadXML - ");
        EXPECT_EQ(messenger.shown[0].caption, "Tolvik");
        EXPECT_EQ(messenger.shown[0].buttons, MessageButtons::Ok);
    }
    // A parse failure leaves the names table at its placeholder and the locator empty.
    EXPECT_EQ(api.arrNames.RowCount(), 1);
    EXPECT_EQ(api.strRecordLocator, "");
}

class FailingChannel : public IXmlChannelObject {
public:
    std::string SubmitRequest(const std::string&, const std::string&) override
    {
        // Every request fails with this host error code and text.
        throw HostCallError(-2147219874, "Transaction failed");
    }
};

TEST_F(Retrieval, FailedRequestIsReportedAndGivesTheEmptyResult)
{
    api.objXmlChannel = std::make_unique<FailingChannel>();

    EXPECT_EQ(RetrieveCurrentBooking(api, api), "");

    ASSERT_EQ(messenger.shown.size(), 1u);
    // The code is shown in decimal, then as its 32-bit two's-complement hex: -2147219874 + 2^32 =
    // 2147747422 = 0x8004065E. The two parts are joined by CR LF, and the message uses the error
    // icon.
    EXPECT_EQ(messenger.shown[0].text, "Error (-2147219874) Transaction failed\r\nError Code in Hex - 8004065E");
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::Error);
}

TEST_F(Retrieval, WithoutStructuredDataObjectGivesTheEmptyResult)
{
    // With no XML channel at all, the retrieval gives the empty result without sending anything.
    api.objXmlChannel.reset();
    EXPECT_EQ(RetrieveCurrentBooking(api, api), "");
}

} // namespace
} // namespace tolvik
