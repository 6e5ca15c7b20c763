// The structured-data readers over hostile documents: well-formed responses
// of the simulated host with elements dropped, duplicated, renamed, texts
// replaced and nested garbage added, and cut-off documents. No reader may
// crash or let an exception out, and the tables keep their shape.
#include "booking/BookingRetrieval.h"
#include "common/XmlDom.h"
#include "quote/FareQuoteRun.h"
#include "quote/PassengerTypeQuotes.h"
#include "quote/StoredQuoteReader.h"
#include "sim/SimulatedHost.h"
#include "tests/quote/QuoteTestSupport.h"
#include "tests/robustness/RobustnessSupport.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace tolvik::test {
namespace {

// Real responses: the booking, the stored-fare list and stored fares of the
// simulated host, plain and with an equivalent amount, plain and padded keys.
std::vector<std::string> SeedResponses()
{
    // Each scenario that loads adds six responses, and the hand-built list adds one more, so with
    // all three scenarios loaded there are nineteen seeds.
    std::vector<std::string> seeds;
    // Appending a [display] section to the default text gives the padded-key variant without
    // needing a separate scenario file.
    const std::string padded = sim::DefaultScenarioText() + "\n[display]\nunique-keys = padded\n";
    std::string usd;
    {
        // Reading in binary keeps the file's line endings unchanged for the scenario parser.
        std::ifstream in(std::string(TOLVIK_SCENARIO_DIR) + "/usd-equivalent.scn", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        usd = text.str();
    }
    // Each scenario gets its own host, so fares stored under one scenario cannot appear in
    // another's responses.
    for (const std::string& scenario : {sim::DefaultScenarioText(), padded, usd}) {
        std::string error;
        auto host = sim::MakeSimulatedHostFromText(scenario, "seed", error);
        EXPECT_TRUE(host) << error;
        // A scenario that fails to load is recorded as a failure by the EXPECT above, but the
        // remaining scenarios still contribute their seeds.
        if (!host)
            continue;
        auto terminal = sim::AsFactory(host)->CreateTerminalObject();
        seeds.push_back(host->SubmitRequest(kFareListRequest, "")); // no stored fare yet
        // These entries go through the terminal object, so the host holds stored fares before the
        // fare-display requests below are made.
        for (const char* entry :
             {"FQP1.2*CH.3/CCX-PRI*1A2B:P/S1.2", "FQP1.3/CCX:N/S1.2@YEE6M", "FQP1.2*CH.3/CCX:N/S1.2/*USD"})
            terminal->SendCommand("<FORMAT>" + std::string(entry) + "</FORMAT>");
        // Five structured-data requests per scenario: the booking, the fare list and the fare
        // displays for numbers 1 to 3.
        for (const std::string& request : {kCurrentPnrRequest, kFareListRequest, FareDisplayRequest("1"),
                                           FareDisplayRequest("2"), FareDisplayRequest("3")})
            seeds.push_back(host->SubmitRequest(request, ""));
    }
    // This list puts 12 between 1 and 3, so the largest number is neither the first nor the last.
    seeds.push_back(StoredFareList({"1", "12", "3"}));
    return seeds;
}

// Walks the tree depth-first in document order, parent before children. Index 0 is therefore the
// top-level element, which MutateXml relies on when it skips index 0. The recursion goes as deep
// as the seed document is nested.
void CollectElements(pugi::xml_node node, std::vector<pugi::xml_node>& out)
{
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) {
            out.push_back(child);
            CollectElements(child, out);
        }
}

// One to four structural changes, then now and then a cut or character changes.
std::string MutateXml(const std::string& seed, Rng& rng)
{
    // The parse result is not checked. If fewer than two elements come out, the loop below stops
    // before making any change.
    pugi::xml_document doc;
    doc.load_string(seed.c_str());
    const size_t changes = 1 + rng.Below(4);
    for (size_t n = 0; n < changes; ++n) {
        // The list is rebuilt for each change because the previous change may have removed, copied
        // or renamed nodes.
        std::vector<pugi::xml_node> elements;
        CollectElements(doc, elements);
        if (elements.size() < 2)
            break;
        // 1 + Below(size - 1) ranges over 1 to size - 1. For example, with five elements Below(4)
        // gives 0 to 3, so the target is one of elements 1 to 4.
        pugi::xml_node target = elements[1 + rng.Below(elements.size() - 1)]; // never the root
        switch (rng.Below(6)) {
        case 0:
            // Removing the target also drops its whole subtree.
            target.parent().remove_child(target);
            break;
        case 1:
            // Each copy carries the whole subtree and goes right after the target, so the parent
            // ends up with two or three identical elements in a row.
            for (size_t r = 1 + rng.Below(2); r > 0; --r)
                target.parent().insert_copy_after(target, target);
            break;
        case 2:
        case 3:
            // a leaf gets a hostile text; an inner element loses its children for it
            while (target.first_child())
                target.remove_child(target.first_child());
            target.text().set(rng.Pick(HostileTexts()).c_str());
            break;
        case 4: {
            // Names are taken from the list collected before this change. The added nodes
            // therefore reuse real element names in the wrong places: a random name, then X, then
            // another random name holding a hostile text.
            pugi::xml_node garbage = target.append_child(rng.Pick(elements).name());
            garbage.append_child("X")
                .append_child(rng.Pick(elements).name())
                .text()
                .set(rng.Pick(HostileTexts()).c_str());
            break;
        }
        default:
            // The target may be given its own name, in which case nothing changes.
            target.set_name(rng.Pick(elements).name());
            break;
        }
    }
    std::ostringstream out;
    // format_raw adds no indentation or line breaks between elements, and no XML declaration is
    // written.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    std::string xml = out.str();
    // One document in eight is cut to a random length from zero up to its full size. One in ten of
    // the rest (7 in 80 overall) get character-level changes that can break well-formedness.
    if (rng.OneIn(8))
        xml.resize(rng.Below(xml.size() + 1));
    else if (rng.OneIn(10))
        xml = MutateText(xml, rng);
    return xml;
}

// Columns and rows are counted from 1. A row is empty only when every column holds an empty
// string.
bool RowIsEmpty(const TextTable& table, int row)
{
    for (int column = 1; column <= table.ColumnCount(); ++column)
        if (!table.at(column, row).empty())
            return false;
    return true;
}

// Every request on the channel is answered through its fallback with the given response. The name
// and flight tables start with zero rows or one row depending on startEmpty.
void CheckRetrieval(const std::string& response, bool startEmpty)
{
    RecordingMessenger messenger;
    AgencyAPI api;
    auto channel = std::make_unique<FakeXmlChannel>();
    channel->fallback = response;
    api.objXmlChannel = std::move(channel);
    api.messenger = &messenger;
    api.arrNames.Reset(startEmpty ? 0 : 1);
    api.arrFlights.Reset(startEmpty ? 0 : 1);
    const std::string result = RetrieveCurrentBooking(api, api);
    // Any result other than "OK", "NO RLOC" or empty fails here. The ASSERT then returns from this
    // function, so no further checks run.
    ASSERT_TRUE(result == "OK" || result == "NO RLOC" || result.empty()) << Show(result) << " for " << Show(response);
    // The column counts must hold whatever the response was, including after a failed retrieval.
    EXPECT_EQ(api.arrNames.ColumnCount(), 23);
    EXPECT_EQ(api.arrFlights.ColumnCount(), 10);
    if (result != "OK")
        return;
    ASSERT_GE(api.arrNames.RowCount(), 1) << Show(response);
    ASSERT_GE(api.arrFlights.RowCount(), 1) << Show(response);
    // Row 1 must stay empty after a successful read, so data from the response may only go into
    // row 2 onward.
    EXPECT_TRUE(RowIsEmpty(api.arrNames, 1)) << "names placeholder row filled from " << Show(response);
    EXPECT_TRUE(RowIsEmpty(api.arrFlights, 1)) << "flights placeholder row filled from " << Show(response);
    for (int row = 2; row <= api.arrNames.RowCount(); ++row)
        EXPECT_EQ(api.arrNames.at(5, row), "NOT FINISHED") << "row " << row << " of " << Show(response);
}

void CheckLatestFareNum(const std::string& response)
{
    QuoteHarness h;
    h.channel->fallback = response;
    // Accepts an empty result, or a space followed by at least one digit, such as " 12". A lone "
    // " or "12" without the leading space fails.
    const std::string latest = GetLatestStoredFareNum(h.api);
    const bool digits = latest.size() >= 2 && latest[0] == ' '
                        && std::all_of(latest.begin() + 1, latest.end(),
                                       [](unsigned char c) { return std::isdigit(c); });
    EXPECT_TRUE(latest.empty() || digits) << Show(latest) << " for " << Show(response);
}

void CheckStoredQuote(const std::string& response, bool privateFare)
{
    QuoteHarness h;
    h.StandardBooking();
    h.api.strPrivateFareNum = "1";
    h.api.strPublishedFareNum = "2";
    h.channel->fallback = response;
    // The row count is taken after the booking is set up and before the read, and the read must
    // leave it unchanged.
    const int rows = h.api.arrNames.RowCount();
    if (privateFare)
        ReadPrivateStoredQuote(h.api.Work(), h.selection);
    else
        ReadPublishedStoredQuote(h.api.Work(), h.selection);
    EXPECT_EQ(h.api.arrNames.RowCount(), rows) << Show(response);
    EXPECT_EQ(h.api.arrNames.ColumnCount(), 23);
    EXPECT_TRUE(RowIsEmpty(h.api.arrNames, 1)) << "placeholder row filled from " << Show(response);
}

void CheckSegmentFareInfo(const std::string& response)
{
    QuoteHarness h;
    h.StandardBooking();
    h.api.strPublishedFareNum = "2";
    h.channel->fallback = response;
    PassengerTypeQuoteList list;
    // Four records with plain, zero-padded and empty unique keys.
    for (const char* key : {"1", "2", "0001", ""}) {
        PassengerTypeQuote record;
        record.strUniqueKey = key;
        list.Append(record);
    }
    ReadSegmentFareInfo(h.api.Work(), h.selection, list);
    ReadSegmentFareInfo(h.api.Work(), h.selection, list); // a second read replaces the first
    // The lists keep an unused slot 0, so arrItems holds lngCount + 1 items. For example, four
    // records give five items.
    ASSERT_EQ(list.lngCount + 1, static_cast<int32_t>(list.arrItems.size()));
    for (int32_t i = 1; i <= list.lngCount; ++i) {
        const SegmentFareInfoList& segments = list.arrItems[static_cast<size_t>(i)].segmentList;
        // Each record's segment list keeps the same rule: intSegmentCount + 1 entries.
        EXPECT_EQ(segments.intSegmentCount + 1, static_cast<int>(segments.arrSegments.size()))
            << "record " << i << " of " << Show(response);
    }
}

TEST(ReaderRobustness, HostileDocumentsLeaveTheTablesWhole)
{
    const std::vector<std::string> seeds = SeedResponses();
    ASSERT_GE(seeds.size(), 10u);
    // A fixed seed makes every run produce the same mutations, so a failing input can be
    // reproduced.
    Rng rng(90210);
    // The loop stops after the first failure, so one broken reader does not flood the log.
    for (int i = 0; i < 1200 && !::testing::Test::HasFailure(); ++i) {
        const std::string& seed = seeds[static_cast<size_t>(i) % seeds.size()];
        // The first seeds.size() iterations pass each seed unchanged. After that, seed i modulo
        // the seed count is mutated, so with nineteen seeds each one is mutated about 62 times.
        const std::string response = i < static_cast<int>(seeds.size()) ? seed : MutateXml(seed, rng);
        // Odd iterations start the tables with zero rows and even ones with one row, so both
        // starting shapes are covered.
        ExpectNoEscape([&] { CheckRetrieval(response, i % 2 == 1); }, "RetrieveCurrentBooking", response);
        ExpectNoEscape([&] { CheckLatestFareNum(response); }, "GetLatestStoredFareNum", response);
        ExpectNoEscape([&] { CheckStoredQuote(response, true); }, "ReadPrivateStoredQuote", response);
        ExpectNoEscape([&] { CheckStoredQuote(response, false); }, "ReadPublishedStoredQuote", response);
        ExpectNoEscape([&] { CheckSegmentFareInfo(response); }, "ReadSegmentFareInfo", response);
    }
}

// A document nested far deeper than any real response, inside the right root.
std::string DeepDocument(int depth, const char* element)
{
    // Each level adds an opening and a closing tag. For "X" that is 7 bytes per level, so 100000
    // levels come to about 700 KB.
    std::string xml = "<AgencyPNRBFDisplay_7_0>";
    for (int i = 0; i < depth; ++i)
        xml += std::string("<") + element + ">";
    xml += "1";
    for (int i = 0; i < depth; ++i)
        xml += std::string("</") + element + ">";
    return xml + "</AgencyPNRBFDisplay_7_0>";
}

TEST(ReaderRobustness, DeeplyNestedDocumentsAreReadWithoutExhaustingTheStack)
{
    for (const char* element : {"FareNum", "DocProdDisplayStoredQuote", "UniqueKey", "X"}) {
        // The failure message names the element instead of printing the whole nested document.
        const std::string response = DeepDocument(100000, element);
        ExpectNoEscape([&] { CheckRetrieval(response, false); }, "RetrieveCurrentBooking", element);
        ExpectNoEscape([&] { CheckLatestFareNum(response); }, "GetLatestStoredFareNum", element);
        ExpectNoEscape([&] { CheckStoredQuote(response, true); }, "ReadPrivateStoredQuote", element);
        ExpectNoEscape([&] { CheckStoredQuote(response, false); }, "ReadPublishedStoredQuote", element);
        ExpectNoEscape([&] { CheckSegmentFareInfo(response); }, "ReadSegmentFareInfo", element);
    }
}

} // namespace
} // namespace tolvik::test
