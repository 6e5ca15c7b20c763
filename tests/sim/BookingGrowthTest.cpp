// The host writes the parts of its answers that no entry changes once, and
// pages a long display as the terminal asks for it. What it answers must stay
// what the booking holds at that moment, however the booking grows.
#include "SimTestSupport.h"

#include <sstream>

namespace tolvik::sim::test {
namespace {

std::string PnrElement(const std::string& response)
{
    XmlDocument doc;
    EXPECT_TRUE(doc.LoadXml(response));
    std::ostringstream out;
    FirstChildElement(doc.Root(), "PNRBFRetrieve").print(out, "", pugi::format_raw);
    return out.str();
}

std::vector<std::string> ListedFares(const std::string& response)
{
    XmlDocument doc;
    EXPECT_TRUE(doc.LoadXml(response));
    std::vector<std::string> numbers;
    for (pugi::xml_node quote : SelectNodes(doc.Document(), "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote"))
        numbers.push_back(
            ChildText(FirstChildElement(FirstChildElement(quote, "FareNumInfo"), "FareNumAry"), "FareNum"));
    return numbers;
}

// Every page of the reply on screen, "MD" after "MD", as the terminal shows them.
std::vector<std::vector<std::string>> AllPages(SimulatedHost& host)
{
    std::vector<std::vector<std::string>> pages{host.CurrentReply()};
    while (pages.back().back() != "><" && pages.size() < 100)
        pages.push_back(Send(host, "MD"));
    return pages;
}

TEST(BookingGrowthTest, FareResponsesCarryTheBookingAndEveryFareStoredNow)
{
    auto host = DefaultHost();
    const std::string booking = PnrElement(host->SubmitRequest(kCurrentPnrRequest, ""));
    EXPECT_EQ(ListedFares(host->SubmitRequest(kFareListRequest, "")), (std::vector<std::string>{""}));
    for (int k = 0; k < 5; ++k)
        Send(*host, "FQP1/CCX:N/S1");
    Send(*host, "FX2");
    Send(*host, "FX4");
    const std::string list = host->SubmitRequest(kFareListRequest, "");
    EXPECT_EQ(ListedFares(list), (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_EQ(PnrElement(list), booking);
    Send(*host, "FQP1/CCX:N/S1");
    EXPECT_EQ(ListedFares(host->SubmitRequest(kFareListRequest, "")), (std::vector<std::string>{"1", "3", "5", "6"}));
    const std::string display = host->SubmitRequest(FareDisplayRequest("6"), "");
    EXPECT_EQ(PnrElement(display), booking);
    EXPECT_EQ(ListedFares(display), (std::vector<std::string>{"6"}));
    EXPECT_EQ(PnrElement(host->SubmitRequest(FareDisplayRequest("2"), "")), booking);
}

TEST(BookingGrowthTest, TheEndDisplayListsEveryFareStoredNowPageByPage)
{
    auto host = DefaultHost();
    const auto endDisplay = [&] {
        Send(*host, "R.P");
        Send(*host, "ER"); // the fare guarantee warning first
        Send(*host, "ER");
        return AllPages(*host);
    };
    const auto fareLines = [](const std::vector<std::vector<std::string>>& pages) {
        std::vector<std::string> fares;
        for (size_t p = 0; p < pages.size(); ++p)
            for (size_t i = p == 0 ? 0 : 1; i + 1 < pages[p].size(); ++i) // past the overlap, before the prompt
                if (pages[p][i].rfind("FQ", 0) == 0)
                    fares.push_back(pages[p][i]);
        return fares;
    };

    for (int k = 0; k < 40; ++k)
        Send(*host, "FQP1/CCX:N/S1");
    auto pages = endDisplay();
    ASSERT_GT(pages.size(), 2u);
    EXPECT_EQ(pages.front().at(1), "ZX7Q4K/1A2B");
    for (size_t p = 0; p < pages.size(); ++p) {
        ExpectScreenPage(pages[p], "page " + std::to_string(p + 1));
        if (p > 0) {
            EXPECT_EQ(pages[p].front(), pages[p - 1][pages[p - 1].size() - 2]) << "page " << p + 1;
        }
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= 40; ++n)
        expected.push_back("FQ" + std::to_string(n) + " FQP1/CCX:N/S1");
    EXPECT_EQ(fareLines(pages), expected);
    EXPECT_EQ(Send(*host, "MD")[0], "NOTHING TO SCROLL");

    // The head stays, the fares are those of the moment.
    Send(*host, "FX1");
    Send(*host, "FQP1/CCX:N/S1");
    pages = endDisplay();
    EXPECT_EQ(pages.front().at(1), "ZX7Q4K/1A2B");
    expected.erase(expected.begin());
    expected.push_back("FQ41 FQP1/CCX:N/S1");
    EXPECT_EQ(fareLines(pages), expected);
}

} // namespace
} // namespace tolvik::sim::test
