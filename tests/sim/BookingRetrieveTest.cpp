// A booking that is not retrieved yet: the host answers as with none until
// "*" + its record locator retrieves it; another locator is refused.
#include "tests/sim/SimTestSupport.h"

#include "sim/HostTexts.h"

namespace tolvik::sim::test {
namespace {

bool BookingAnswerHasRecLoc(SimulatedHost& host)
{
    XmlDocument doc;
    EXPECT_TRUE(doc.LoadXml(host.SubmitRequest(kCurrentPnrRequest, "")));
    return !ElementsByTagName(doc.Document(), "RecLoc").empty()
           || !ElementsByTagName(doc.Document(), "FNameInfo").empty();
}

TEST(BookingRetrieveTest, NothingIsOpenUntilTheRecordLocatorRetrievesIt)
{
    std::string scenario = DefaultScenarioText();
    scenario.replace(scenario.find("recloc = ZX7Q4K"), 15, "recloc = ZX7Q4K\nopen = no");
    auto host = HostFrom(scenario);
    ASSERT_TRUE(host);
    EXPECT_FALSE(host->GetBooking().IsOpen());
    EXPECT_FALSE(BookingAnswerHasRecLoc(*host));
    EXPECT_EQ(Send(*host, "FQP1/CCX").at(1), kNoBookingFile);
    EXPECT_EQ(Send(*host, "*FF1").at(1), kNoBookingFile);

    // Another locator: the host's refusal, and still nothing open.
    const std::vector<std::string> refused = Send(*host, "*AB12CD");
    EXPECT_EQ(refused, (std::vector<std::string>{">*AB12CD", "INVALID RECORD LOCATOR", "><"}));
    EXPECT_FALSE(BookingAnswerHasRecLoc(*host));

    // The scenario's locator opens it: the booking display, and the booking answer.
    const std::vector<std::string> opened = Send(*host, "*ZX7Q4K");
    ExpectScreenPage(opened, "retrieval");
    EXPECT_EQ(opened.at(0), ">*ZX7Q4K");
    EXPECT_EQ(opened.at(1), "ZX7Q4K/1A2B");
    EXPECT_TRUE(host->GetBooking().IsOpen());
    EXPECT_TRUE(BookingAnswerHasRecLoc(*host));
    EXPECT_EQ(Send(*host, "FQP1/CCX").at(1).substr(0, 7), "   PSGR");

    // A new session of the web service finds nothing retrieved; the fares stay in the booking.
    host->CloseBooking();
    EXPECT_FALSE(BookingAnswerHasRecLoc(*host));
    EXPECT_EQ(host->StoredFares().size(), 1u);
    Send(*host, "*ZX7Q4K");
    EXPECT_TRUE(host->GetBooking().IsOpen());
}

TEST(BookingRetrieveTest, RefusalTextAndNoBookingAtAll)
{
    // The refusal is the scenario's when it gives one.
    auto host = HostFrom("[booking]\nrecloc = QW12ER\nopen = no\nunknown-locator = NO SUCH RECORD\n");
    EXPECT_EQ(Send(*host, "*ZX7Q4K").at(1), "NO SUCH RECORD");
    // Without any booking, every locator is refused.
    auto empty = HostFrom("[signin]\nstate = galileo\n");
    EXPECT_EQ(Send(*empty, "*QW12ER").at(1), "INVALID RECORD LOCATOR");
    // Signed out, the host asks for the sign-in first.
    auto signedOut = HostFrom("[signin]\nstate = signin\n[booking]\nrecloc = QW12ER\nopen = no\n");
    EXPECT_EQ(Send(*signedOut, "*QW12ER").at(0), kSignIn);
    EXPECT_FALSE(signedOut->GetBooking().IsOpen());
}

} // namespace
} // namespace tolvik::sim::test
