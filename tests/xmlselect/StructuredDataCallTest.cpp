#include "xmlselect/XmlSelectSession.h"

#include <gtest/gtest.h>

namespace tolvik::xmlselect {
namespace {

TEST(StructuredDataCallTest, ApplicationHeaderGoesToThisComputerOnly)
{
    const std::string request = "<AgencyPNRBFDisplay_7_0><PNRBFRetrieveMods><CurrentPNR/></PNRBFRetrieveMods>"
                                "</AgencyPNRBFDisplay_7_0>";
    const std::string header = "<Application><VendorId>VIVO</VendorId><VendorType>G</VendorType>"
                               "<SourceId>ZUDIRU</SourceId><SourceType>G</SourceType></Application>";
    struct Case {
        const char* endpoint;
        bool withHeader;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/XMLSelect", true},
        {"http://[::1]:8080/XMLSelect", true},
        {"http://localhost:8080/XMLSelect", true},
        {"https://americas.webservices.travelport.com/B2BGateway/service/XMLSelect", false},
        {"https://10.0.0.5/XMLSelect", false},
        {"https://127.0.0.1.example.com/XMLSelect", false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> envelope = BuildStructuredDataCall(c.endpoint, "TOK1", request, header);
        ASSERT_TRUE(envelope) << c.endpoint;
        const soap::Call call = soap::ParseCall(*envelope);
        EXPECT_EQ(call.request, request) << c.endpoint;
        EXPECT_EQ(envelope->find("ApplicationHeader") != std::string::npos, c.withHeader) << c.endpoint;
        // The tool namespace appears only together with the header, so dropping the header leaves
        // no trace of it.
        EXPECT_EQ(envelope->find(soap::kToolNamespace) != std::string::npos, c.withHeader) << c.endpoint;
        EXPECT_EQ(envelope->find("soap:Header") != std::string::npos, c.withHeader) << c.endpoint;
        // Parsed back, the header is exactly the one given, or empty where it was left out.
        EXPECT_EQ(call.applicationHeader, c.withHeader ? header : "") << c.endpoint;
    }
}

} // namespace
} // namespace tolvik::xmlselect
