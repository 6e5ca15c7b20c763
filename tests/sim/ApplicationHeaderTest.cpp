// The structured-data channel answers only the installation the scenario
// names, with the header exactly as the tool builds it.
#include "SimTestSupport.h"

#include "host/HostConnection.h"

namespace tolvik::sim::test {
namespace {

// One case: installation is scenario text added to the default host, empty to keep the identity it
// ships with; header goes with the current-booking request; answered expects the booking rather
// than a refusal.
struct HeaderCase {
    const char* name;
    const char* installation; // scenario section, or "" for the shipped identity
    std::string header;
    bool answered;
};

class ApplicationHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ApplicationHeaderTest, AnswersOnlyTheKnownInstallation)
{
    // The ASSERT stops the case if the added scenario text does not load.
    auto host = DefaultHostWith(GetParam().installation);
    ASSERT_TRUE(host);
    XmlDocument doc;
    // The reply must parse as XML whether the host answers or refuses.
    ASSERT_TRUE(doc.LoadXml(host->SubmitRequest(kCurrentPnrRequest, GetParam().header)));
    // Answered means exactly one RecLoc and no error; refused means no RecLoc and exactly one
    // TransactionErrorCode.
    EXPECT_EQ(ElementsByTagName(doc.Root(), "RecLoc").size(), GetParam().answered ? 1u : 0u);
    const auto errors = ElementsByTagName(doc.Root(), "TransactionErrorCode");
    // This is an ASSERT because errors[0] is read below only when the case is refused.
    ASSERT_EQ(errors.size(), GetParam().answered ? 0u : 1u);
    if (!GetParam().answered) {
        EXPECT_EQ(ChildText(errors[0], "Code"), "APPLICATION NOT AUTHORIZED");
    }
}

// Built from a default identity so it stays the header the default host accepts; kOther is refused
// by default but accepted when a scenario names vendor ABCD and source QWERTY.
const std::string kShipped = BuildApplicationHeader(HostIdentity{});
const std::string kOther = BuildApplicationHeader(HostIdentity{"ABCD", "QWERTY"});

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Headers, ApplicationHeaderTest,
    ::testing::Values(HeaderCase{"ShippedIdentity", "", kShipped, true},
                      HeaderCase{"OtherInstallation", "", kOther, false},
                      HeaderCase{"OtherVendorOnly", "", BuildApplicationHeader(HostIdentity{"ABCD", "ZUDIRU"}), false},
                      HeaderCase{"OtherSourceOnly", "", BuildApplicationHeader(HostIdentity{"VIVO", "QWERTY"}), false},
                      HeaderCase{"LowerCaseVendor", "", BuildApplicationHeader(HostIdentity{"vivo", "ZUDIRU"}), false},
                      HeaderCase{"NoIdentifiers", "", "<Application/>", false},
                      HeaderCase{"NotXml", "", "<Application><VendorId>VIVO", false},
                      HeaderCase{"OtherRoot", "", "<Header><VendorId>VIVO</VendorId><SourceId>ZUDIRU</SourceId></Header>", false},
                      HeaderCase{"NoHeaderIsNotChecked", "", "", true},
                      HeaderCase{"ScenarioInstallation", "[installation]\nvendor-id = ABCD\nsource-id = QWERTY\n", kOther, true},
                      HeaderCase{"ScenarioRefusesShipped", "[installation]\nvendor-id = ABCD\nsource-id = QWERTY\n", kShipped, false},
                      HeaderCase{"ScenarioVendorOnly", "[installation]\nvendor-id = ABCD\n", BuildApplicationHeader(HostIdentity{"ABCD", "ZUDIRU"}),
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ApplicationHeaderTest, FaultsStillComeFirst)
{
    // The fault section makes the host reply "<broken" to the current-booking request.
    auto host = DefaultHostWith("[fault]\nrequest = current-pnr\nresponse = <broken\n");
    ASSERT_TRUE(host);
    // kOther would be refused by the default identity, so getting the raw fault text shows faults
    // are applied before the header check.
    EXPECT_EQ(host->SubmitRequest(kCurrentPnrRequest, kOther), "<broken");
}

} // namespace
} // namespace tolvik::sim::test
