/*
 * Checks IsExpiredTokenFault on server faults that differ only in their fault string: the known
 * wordings of an ended session, in any letter case and with trailing text, and nearby faults that
 * are not.
 */
#include "xmlselect/XmlSelectSession.h"

#include <gtest/gtest.h>

namespace tolvik::xmlselect {
namespace {

TEST(ExpiredTokenFaultTest, ServiceWordingsAreRecognised)
{
    struct Case {
        const char* faultString;
        bool expired;
    };
    // The last case shares its opening words with the expired wording, so those words alone must
    // not count.
    const Case cases[] = {
        {"Could not locate Session Token Information", true},
        {"Could not locate Session Token Information. Session May Have Timed Out.", true},
        {"could not locate session token information", true},
        {"Session token expired or invalid", true},
        {"Transaction already in progress", false},
        {"The service is temporarily unable to process the request", false},
        {"Could not locate Host Access Profile", false},
    };
    for (const Case& c : cases) {
        soap::Answer fault;
        fault.kind = soap::Answer::Kind::Fault;
        fault.faultCode = "soap:Server";
        fault.faultString = c.faultString;
        EXPECT_EQ(IsExpiredTokenFault(fault), c.expired) << c.faultString;
    }
}

} // namespace
} // namespace tolvik::xmlselect
