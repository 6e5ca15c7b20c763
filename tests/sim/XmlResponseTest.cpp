/*
 * Checks the XML side of the simulated host. Each test submits a request string through
 * SubmitRequest, loads the reply into an XmlDocument and inspects element order, text and error
 * blocks. The current-PNR request is compared against the scenario booking. The fare-list and
 * fare-display requests are read after terminal entries sent with Send have stored or cancelled
 * fares, so their XML reflects what the terminal side has written. Scenario text passed to
 * HostFrom or DefaultHostWith sets up bookings and display options for single cases.
 */
#include "SimTestSupport.h"

namespace tolvik::sim::test {
namespace {

// Shared by the current-PNR checks: the first PNRBFRetrieve child of the root.
pugi::xml_node Retrieve(XmlDocument& doc)
{
    return FirstChildElement(doc.Root(), "PNRBFRetrieve");
}

TEST(XmlResponseTest, CurrentPnrHasTheBookingInTheHostsOrder)
{
    auto host = DefaultHost();
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(host->SubmitRequest(kCurrentPnrRequest, "")));
    EXPECT_STREQ(doc.Root().name(), "AgencyPNRBFDisplay_7_0");
    // Each LNameInfo is followed by the FNameInfo entries of its passengers, CHAN's two then
    // WONG's one, and all names come before the segments.
    EXPECT_EQ(ChildNames(Retrieve(doc)),
              (std::vector<std::string>{"Control", "LNameInfo", "FNameInfo", "FNameInfo", "LNameInfo", "FNameInfo",
                                        "AirSeg", "AirSeg", "GenPNRInfo"}));
    auto lnames = SelectNodes(doc.Document(), "AgencyPNRBFDisplay_7_0/PNRBFRetrieve/LNameInfo");
    EXPECT_EQ(ChildNames(lnames[0]), (std::vector<std::string>{"LNameNum", "NumPsgrs", "NameType", "LName"}));
    // Surname and passenger count are joined so one check covers both: CHAN with 2, WONG with 1.
    EXPECT_EQ(ChildText(lnames[0], "LName") + ChildText(lnames[0], "NumPsgrs"), "CHAN2");
    EXPECT_EQ(ChildText(lnames[1], "LName") + ChildText(lnames[1], "NumPsgrs"), "WONG1");
    auto fnames = SelectNodes(doc.Document(), "AgencyPNRBFDisplay_7_0/PNRBFRetrieve/FNameInfo");
    EXPECT_EQ(ChildNames(fnames[0]), (std::vector<std::string>{"PsgrNum", "AbsNameNum", "FName"}));
    EXPECT_EQ(ChildText(fnames[1], "AbsNameNum"), "2");
    EXPECT_EQ(ChildText(fnames[1], "FName"), "SIU MING MSTR");

    auto segs = SelectNodes(doc.Document(), "AgencyPNRBFDisplay_7_0/PNRBFRetrieve/AirSeg");
    std::vector<std::string> names = ChildNames(segs[0]);
    // Only the first twelve children are compared. resize drops any extra names and pads a shorter
    // list with empty ones, which then fails the comparison.
    names.resize(12);
    EXPECT_EQ(names, (std::vector<std::string>{"SegNum", "Status", "Dt", "DayChg", "AirV", "NumPsgrs", "StartAirp",
                                               "EndAirp", "StartTm", "EndTm", "BIC", "FltNum"}));
    std::string first;
    for (const char* field :
         {"SegNum", "AirV", "FltNum", "BIC", "Dt", "StartAirp", "EndAirp", "Status", "StartTm", "EndTm"})
        first += ChildText(segs[0], field) + " ";
    // Times are written as plain numbers without padding to four digits, as 545 here and 745 below
    // show.
    EXPECT_EQ(first, "1 CX 251 Y 20261105 HKG LHR HK 2355 545 ");
    EXPECT_EQ(ChildText(segs[1], "StartTm") + "/" + ChildText(segs[1], "EndTm"), "1215/745");
    // RecLoc is searched for anywhere under the root, not at a fixed path.
    EXPECT_EQ(ElementText(ElementsByTagName(doc.Root(), "RecLoc").at(0)), "ZX7Q4K");
}

TEST(XmlResponseTest, RequestIsReadAsXmlNotAsText)
{
    auto host = DefaultHost();
    XmlDocument doc;
    // A declaration, line breaks, indentation and an explicit empty CurrentPNR still select the
    // current PNR, so the request is parsed rather than matched as a string.
    ASSERT_TRUE(
        doc.LoadXml(host->SubmitRequest("<?xml version=\"1.0\"?>\n<AgencyPNRBFDisplay_7_0>\n  <PNRBFRetrieveMods>"
                                        "<CurrentPNR></CurrentPNR></PNRBFRetrieveMods>\n</AgencyPNRBFDisplay_7_0>",
                                        "")));
    EXPECT_EQ(ElementsByTagName(doc.Root(), "RecLoc").size(), 1u);

    // An unclosed document, a foreign root and a root with no retrieve mods each get a reply that
    // still loads and holds one TransactionErrorCode.
    for (const char* bad :
         {"<AgencyPNRBFDisplay_7_0><PNRBFRetrieveMods>", "<Other_1_0/>", "<AgencyPNRBFDisplay_7_0/>"}) {
        ASSERT_TRUE(doc.LoadXml(host->SubmitRequest(bad, ""))) << bad;
        EXPECT_EQ(ElementsByTagName(doc.Root(), "TransactionErrorCode").size(), 1u) << bad;
    }
    // The error reply takes its root name from the request's root.
    ASSERT_TRUE(doc.LoadXml(host->SubmitRequest("<Other_1_0/>", "")));
    EXPECT_STREQ(doc.Root().name(), "Other_1_0");
}

TEST(XmlResponseTest, NoBookingMeansNoOrEmptyRecordLocator)
{
    XmlDocument doc;
    // A scenario without a booking section yields no RecLoc at all. A booking whose recloc is
    // empty yields one empty RecLoc.
    auto absent = HostFrom("[signin]\nstate = galileo\n");
    ASSERT_TRUE(doc.LoadXml(absent->SubmitRequest(kCurrentPnrRequest, "")));
    EXPECT_TRUE(ElementsByTagName(doc.Root(), "RecLoc").empty());

    auto empty = HostFrom("[booking]\nrecloc =\n");
    ASSERT_TRUE(doc.LoadXml(empty->SubmitRequest(kCurrentPnrRequest, "")));
    ASSERT_EQ(ElementsByTagName(doc.Root(), "RecLoc").size(), 1u);
    EXPECT_EQ(ElementText(ElementsByTagName(doc.Root(), "RecLoc")[0]), "");
}

TEST(XmlResponseTest, TextIsEscaped)
{
    // The values contain <, &, quotes and an apostrophe; they come back intact only if the reply
    // escapes them.
    auto host = HostFrom(
        "[booking]\nrecloc = AB<C&\n[surname]\nname = O'NEIL & \"SONS\"\n[passenger]\nabsnamenum = 1\nfname = <MR>\n");
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(host->SubmitRequest(kCurrentPnrRequest, "")));
    EXPECT_EQ(ElementText(ElementsByTagName(doc.Root(), "LName")[0]), "O'NEIL & \"SONS\"");
    EXPECT_EQ(ElementText(ElementsByTagName(doc.Root(), "FName")[0]), "<MR>");
    EXPECT_EQ(ElementText(ElementsByTagName(doc.Root(), "RecLoc")[0]), "AB<C&");
}

// Collects every FareNum under every stored-quote element in document order; empty when the reply
// lists none.
std::vector<std::string> FareNums(SimulatedHost& host)
{
    XmlDocument doc;
    EXPECT_TRUE(doc.LoadXml(host.SubmitRequest(kFareListRequest, "")));
    std::vector<std::string> out;
    for (pugi::xml_node quote : SelectNodes(doc.Document(), "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote"))
        for (pugi::xml_node num : SelectNodes(quote, "FareNumInfo/FareNumAry/FareNum"))
            out.push_back(ElementText(num));
    return out;
}

// Text of the ErrText block in the first stored-quote element. The tests expect an empty string
// when no error block is sent.
std::string ErrorText(const std::string& response)
{
    XmlDocument doc;
    EXPECT_TRUE(doc.LoadXml(response));
    return ChildText(FirstChildElement(FirstChildElement(doc.Root(), "DocProdDisplayStoredQuote"), "ErrText"), "Text");
}

TEST(XmlResponseTest, FareListIndexesTheStoredFares)
{
    auto host = DefaultHost();
    EXPECT_TRUE(FareNums(*host).empty());
    EXPECT_EQ(ErrorText(host->SubmitRequest(kFareListRequest, "")), "NO STORED FARES EXIST");
    // Three quotes make fares 1, 2 and 3. FX2 cancels fare 2, and the list keeps 1 and 3 without
    // renumbering or an error block.
    Send(*host, "FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2");
    Send(*host, "FQP1.2*CH.3/CCX:N/S1.2");
    Send(*host, "FQP1.3/CCX:N/S1.2");
    Send(*host, "FX2");
    EXPECT_EQ(FareNums(*host), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(ErrorText(host->SubmitRequest(kFareListRequest, "")), "");
}

TEST(XmlResponseTest, FareDisplayDetailsEachPassengerTypeInEntryOrder)
{
    auto host = DefaultHost();
    // One quote for child 2 and adults 1 and 3 gives fare 1 with two passenger types. The child,
    // named first, gets unique key 1.
    Send(*host, "FQP2*CH.1.3/CCX:N/S1.2@YEE6M");
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(host->SubmitRequest(FareDisplayRequest("1"), "")));
    const std::string base = "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote/";
    auto fareNums = SelectNodes(doc.Document(), base + "FareNumInfo/FareNumAry/FareNum");
    ASSERT_EQ(fareNums.size(), 1u);
    EXPECT_EQ(ElementText(fareNums[0]), "1");

    auto gen = SelectNodes(doc.Document(), base + "GenQuoteDetails");
    ASSERT_EQ(gen.size(), 2u);
    // Both totals exceed their base by 368, from the two TaxData items: 3000 + 368 = 3368 and 4000
    // + 368 = 4368.
    EXPECT_EQ(ChildText(gen[0], "UniqueKey") + ":" + ChildText(gen[0], "BaseFareAmt") + ":"
                  + ChildText(gen[0], "TotAmt"),
              "1:3000:3368");
    EXPECT_EQ(ChildText(gen[1], "UniqueKey") + ":" + ChildText(gen[1], "BaseFareAmt") + ":"
                  + ChildText(gen[1], "TotAmt"),
              "2:4000:4368");
    EXPECT_EQ(ChildText(gen[0], "QuoteNum"), "1");
    // With no equivalent, EquivCurrency is empty and EquivAmt is 0; base and total are HKD with 0
    // decimal places.
    EXPECT_EQ(ChildText(gen[0], "BaseFareCurrency") + ChildText(gen[0], "BaseDecPos") + "|"
                  + ChildText(gen[0], "EquivCurrency") + "|" + ChildText(gen[0], "EquivAmt")
                  + ChildText(gen[0], "TotCurrency") + ChildText(gen[0], "TotDecPos"),
              "HKD0||0HKD0");
    EXPECT_EQ(SelectNodes(gen[0], "TaxDataAry/TaxData").size(), 2u);

    auto desc = SelectNodes(doc.Document(), base + "AgntEnteredPsgrDescInfo");
    ASSERT_EQ(desc.size(), 2u);
    EXPECT_EQ(ChildText(desc[0], "AgntEnteredPsgrDesc"), "CNN");
    auto adults = SelectNodes(desc[1], "ApplesToAry/AppliesTo");
    ASSERT_EQ(adults.size(), 2u);
    // Adult passenger 3 is first name 1 under surname 2, which gives "213".
    EXPECT_EQ(ChildNames(adults[1]), (std::vector<std::string>{"LNameNum", "FNameNum", "AbsNameNum"}));
    EXPECT_EQ(ChildText(adults[1], "LNameNum") + ChildText(adults[1], "FNameNum") + ChildText(adults[1], "AbsNameNum"),
              "213");

    auto fc = SelectNodes(doc.Document(), base + "FareConstruction");
    ASSERT_EQ(fc.size(), 2u);
    EXPECT_EQ(ChildText(fc[1], "UniqueKey"), "2");
    EXPECT_EQ(ChildText(fc[1], "FareConstructText").substr(0, 10), "HKG CX LON");

    std::vector<std::string> segs;
    for (pugi::xml_node s : SelectNodes(doc.Document(), base + "SegRelatedInfo"))
        segs.push_back(ChildText(s, "UniqueKey") + "/" + ChildText(s, "RelSegNum") + "/" + ChildText(s, "FIC"));
    // Each type's segment info is keyed by unique key in key order. Segment 1 keeps the type's own
    // basis, and segment 2 shows YEE6M for both types.
    EXPECT_EQ(segs, (std::vector<std::string>{"1/1/YRTCH", "1/2/YEE6M", "2/1/YRT", "2/2/YEE6M"}));
}

TEST(XmlResponseTest, FareDisplayOfUnknownFareIsAnErrorBlock)
{
    auto host = DefaultHost();
    Send(*host, "FQP1.3/CCX:N/S1.2");
    // Out-of-range, empty, non-numeric and negative numbers all get the same error block, and so
    // does a cancelled fare below.
    for (const char* num : {"2", "", "UNKNOWN", "-1"})
        EXPECT_EQ(ErrorText(host->SubmitRequest(FareDisplayRequest(num), "")), "FARE DOES NOT EXIST") << num;
    Send(*host, "FX1");
    EXPECT_EQ(ErrorText(host->SubmitRequest(FareDisplayRequest("1"), "")), "FARE DOES NOT EXIST");
}

TEST(XmlResponseTest, EquivalentAndPaddedKeys)
{
    std::string error;
    auto host = MakeSimulatedHost(std::string(TOLVIK_SCENARIO_DIR) + "/usd-equivalent.scn", error);
    ASSERT_TRUE(host) << error;
    Send(*host, "FQP1.2*CH/CCX:N/S1.2");
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(host->SubmitRequest(FareDisplayRequest("1"), "")));
    pugi::xml_node gen = SelectNodes(doc.Document(), "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote/GenQuoteDetails")
                             .at(0);
    std::string fields;
    for (const char* f : {"BaseFareCurrency", "BaseFareAmt", "BaseDecPos", "EquivCurrency", "EquivAmt", "EquivDecPos",
                          "TotCurrency", "TotAmt", "TotDecPos"})
        fields += ChildText(gen, f) + " ";
    // Amounts are integers with a decimal-place count: USD 51282 at 2 places is 512.82, while the
    // equivalent HKD 4000 and the total 4368 use 0 places.
    EXPECT_EQ(fields, "USD 51282 2 HKD 4000 0 HKD 4368 0 ");

    // With padded unique keys, the first UniqueKey in document order stays "1", while the second
    // passenger-description block's key reads "0002".
    auto keyed = DefaultHostWith("[display]\nunique-keys = padded\n");
    ASSERT_TRUE(keyed);
    Send(*keyed, "FQP1.2*CH.3/CCX:N/S1.2");
    ASSERT_TRUE(doc.LoadXml(keyed->SubmitRequest(FareDisplayRequest("1"), "")));
    EXPECT_EQ(ElementText(ElementsByTagName(doc.Root(), "UniqueKey").at(0)), "1");
    EXPECT_EQ(ChildText(SelectNodes(doc.Document(),
                                    "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote/AgntEnteredPsgrDescInfo")
                            .at(1),
                        "UniqueKey"),
              "0002");
}

// With an equivalent amount the total is in the equivalent's currency and
// places, whatever the base fare's places are.
TEST(XmlResponseTest, TotalFollowsTheEquivalentsCurrencyAndPlaces)
{
    auto host = HostFrom(R"([booking]
recloc = EQ1234
[surname]
name = LEE
[passenger]
absnamenum = 1
fname = AMY MS
[segment]
segnum = 1
airv = JL
fltnum = 1
bic = Y
dt = 20261201
startairp = NRT
endairp = HNL
[fare]
type = AD
base-currency = JPY
base-decimals = 0
base-fare = 60000
currency = USD
decimals = 2
fare = 400.50
tax = US 12.25
)");
    ASSERT_TRUE(host);
    Send(*host, "FQP1/S1");
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(host->SubmitRequest(FareDisplayRequest("1"), "")));
    pugi::xml_node gen = SelectNodes(doc.Document(), "AgencyPNRBFDisplay_7_0/DocProdDisplayStoredQuote/GenQuoteDetails")
                             .at(0);
    std::string fields;
    for (const char* f : {"BaseFareCurrency", "BaseFareAmt", "BaseDecPos", "EquivCurrency", "EquivAmt", "EquivDecPos",
                          "TotCurrency", "TotAmt", "TotDecPos"})
        fields += ChildText(gen, f) + " ";
    // The base stays JPY 60000 at 0 places. The fare of 400.50 USD at 2 places becomes 40050;
    // adding tax 12.25 gives 412.75, written 41275 at 2 places in USD.
    EXPECT_EQ(fields, "JPY 60000 0 USD 40050 2 USD 41275 2 ");
}

} // namespace
} // namespace tolvik::sim::test
