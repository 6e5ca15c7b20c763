// Every failure on the way to the host becomes a HostCallError with a stable
// number per kind and a description the agent can act on.
#include "quote/FareQuoteRun.h"
#include "tests/quote/QuoteTestSupport.h"
#include "tests/xmlselect/LoopbackFixture.h"

#include <functional>

namespace tolvik::test {
namespace {

using simservice::HttpFault;
using xmlselect::FailureKind;
using xmlselect::XmlSelectObjectFactory;

HttpFault On(HttpFault::Kind kind, const std::string& match, int times = 1, int delayMs = 0)
{
    HttpFault fault;
    fault.kind = kind;
    fault.match = match;
    fault.times = times;
    fault.delayMs = delayMs;
    return fault;
}

// The error of sending `entry` after a good sign-on entry, or nullopt.
std::optional<HostCallError> ErrorOf(ITerminalObject& terminal, const std::string& entry)
{
    try {
        terminal.SendCommand(WrapFormat(entry));
    } catch (const HostCallError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(ServiceFaultTest, EachFailureHasItsOwnNumberAndAnActionableDescription)
{
    struct Case {
        const char* name;
        std::function<void(Loopback&, xmlselect::XmlSelectSettings&)> arrange;
        FailureKind kind;
        const char* advice; // a piece of the description that tells the agent what to do
    };
    const Case cases[] = {
        {"HTTP status 500", [](Loopback& l, auto&) { l.service->AddFault(On(HttpFault::Kind::Status500, "*R")); },
         FailureKind::HttpStatus, "HTTP status 500"},
        {"SOAP Fault", [](Loopback& l, auto&) { l.service->AddFault(On(HttpFault::Kind::SoapFault, "*R")); },
         FailureKind::SoapFault, "temporarily unable"},
        {"answer later than the time limit",
         [](Loopback& l, auto& s) {
             s.timeoutMs = 300;
             l.service->AddFault(On(HttpFault::Kind::Delay, "*R", 1, 3000));
         },
         FailureKind::Timeout, "check the booking"},
        {"connection dropped", [](Loopback& l, auto&) { l.service->AddFault(On(HttpFault::Kind::Drop, "*R", 1)); },
         FailureKind::ConnectionDropped, "check the booking"},
        {"answer that is not XML", [](Loopback& l, auto&) { l.service->AddFault(On(HttpFault::Kind::NotXml, "*R")); },
         FailureKind::NotXml, "XmlSelectEndpoint"},
        {"expired token, renewal not allowed",
         [](Loopback& l, auto&) { l.service->AddFault(On(HttpFault::Kind::ExpireToken, "*R")); },
         FailureKind::SessionExpired, "start it again"},
    };
    for (const Case& c : cases) {
        Loopback loop({kServiceUser, kServicePassword});
        xmlselect::XmlSelectSettings settings = loop.Settings();
        c.arrange(loop, settings);
        XmlSelectObjectFactory factory(settings, Loopback::Fixed());
        auto terminal = factory.CreateTerminalObject();
        ASSERT_FALSE(ErrorOf(*terminal, "OP/W*")) << c.name;
        const std::vector<std::string> entriesBefore = loop.serviceHost->ReceivedEntries();

        const std::optional<HostCallError> error = ErrorOf(*terminal, "*R");
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->number(), Number(c.kind)) << c.name << ": " << error->description();
        EXPECT_NE(error->description().find(c.advice), std::string::npos) << c.name << ": " << error->description();
        EXPECT_EQ(error->description().find(kServicePassword), std::string::npos) << c.name;
        // Faults in front of the host keep the entry from it; a late answer does not.
        if (c.kind != FailureKind::Timeout) {
            EXPECT_EQ(loop.serviceHost->ReceivedEntries(), entriesBefore) << c.name;
        }
        // The reply before the failure stays readable, and the link works on
        // (an expired session only for a new step, see below).
        EXPECT_EQ(terminal->GetLine(0).substr(0, 10), " *GALILEO*") << c.name;
        if (c.kind != FailureKind::SessionExpired) {
            EXPECT_FALSE(ErrorOf(*terminal, "OP/W*")) << c.name;
        }
    }
}

TEST(ServiceFaultTest, SetUpFailuresAreReportedAtTheSignOnEntry)
{
    Loopback loop({kServiceUser, kServicePassword});
    const std::string port = std::to_string(loop.port);
    struct Case {
        const char* name;
        std::string endpoint, profile;
        xmlselect::Credentials credentials;
        FailureKind kind;
        const char* advice;
    };
    const Case cases[] = {
        {"plain http to another machine",
         "http://xmlselect.agency.invalid/soap",
         "P7ZZ",
         {kServiceUser, kServicePassword},
         FailureKind::InsecureEndpoint,
         "https://"},
        {"TLS refused",
         "https://127.0.0.1:" + port + "/soap",
         "P7ZZ",
         {kServiceUser, kServicePassword},
         FailureKind::TlsFailure,
         "certificate"},
        {"nobody listening",
         "http://127.0.0.1:1/soap",
         "P7ZZ",
         {kServiceUser, kServicePassword},
         FailureKind::NoConnection,
         "network connection"},
        {"no endpoint",
         "",
         "P7ZZ",
         {kServiceUser, kServicePassword},
         FailureKind::BadConfiguration,
         "XmlSelectEndpoint"},
        {"user and password in the address",
         "http://" + std::string(kServiceUser) + ":" + kServicePassword + "@127.0.0.1:" + port + "/soap",
         "P7ZZ",
         {kServiceUser, kServicePassword},
         FailureKind::BadConfiguration,
         "keyring"},
        {"no profile",
         loop.Endpoint(),
         "",
         {kServiceUser, kServicePassword},
         FailureKind::BadConfiguration,
         "XmlSelectProfile"},
        {"no password",
         loop.Endpoint(),
         "P7ZZ",
         {kServiceUser, ""},
         FailureKind::NoCredentials,
         "TOLVIK_XMLSELECT_PASSWORD"},
        {"password refused", loop.Endpoint(), "P7ZZ", {kServiceUser, "guess"}, FailureKind::NotAuthorized, "keyring"},
    };
    for (const Case& c : cases) {
        XmlSelectObjectFactory factory({c.endpoint, c.profile, 3000}, [&c] { return c.credentials; });
        auto terminal = factory.CreateTerminalObject();
        ASSERT_TRUE(terminal) << c.name;
        const std::optional<HostCallError> error = ErrorOf(*terminal, "OP/W*");
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->number(), Number(c.kind)) << c.name << ": " << error->description();
        EXPECT_NE(error->description().find(c.advice), std::string::npos) << c.name << ": " << error->description();
        EXPECT_EQ(error->description().find(kServicePassword), std::string::npos) << c.name;
    }
    EXPECT_TRUE(loop.serviceHost->ReceivedEntries().empty());
}

// A session that cannot be begun has no token to expire: the agent reads the service's own words.
TEST(ServiceFaultTest, AFaultBeginningTheSessionIsNotTakenForATimeOut)
{
    Loopback loop({kServiceUser, kServicePassword});
    HttpFault refused = On(HttpFault::Kind::SoapFault, "");
    refused.method = "BeginSession";
    refused.text = "Unable to begin session: Host Access Profile P7ZZ is invalid";
    loop.service->AddFault(refused);
    XmlSelectObjectFactory factory(loop.Settings(), Loopback::Fixed());
    auto terminal = factory.CreateTerminalObject();

    const std::optional<HostCallError> error = ErrorOf(*terminal, "OP/W*");

    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), Number(FailureKind::SoapFault)) << error->description();
    EXPECT_NE(error->description().find("Host Access Profile P7ZZ is invalid"), std::string::npos)
        << error->description();
    EXPECT_TRUE(loop.serviceHost->ReceivedEntries().empty());
}

TEST(ServiceFaultTest, ExpiredTokenIsRenewedOnlyWhereNothingIsUnderWay)
{
    Loopback loop;
    XmlSelectObjectFactory factory(loop.Settings(), Loopback::Fixed());
    auto terminal = factory.CreateTerminalObject();
    auto& session = static_cast<xmlselect::XmlSelectTerminal&>(*terminal).Session();

    // The sign-on entry renews once, transparently.
    loop.service->AddFault(On(HttpFault::Kind::ExpireToken, "OP/W*"));
    EXPECT_FALSE(ErrorOf(*terminal, "OP/W*"));
    EXPECT_EQ(loop.service->SessionsBegun(), 2);

    // Inside a run: no renewal, and the entry does not reach the host.
    loop.service->AddFault(On(HttpFault::Kind::ExpireToken, "FQ"));
    const std::optional<HostCallError> error = ErrorOf(*terminal, "FQP1.2.3/CCX-PRI*1A2B:P/S1.2");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), Number(FailureKind::SessionExpired));
    EXPECT_EQ(loop.serviceHost->ReceivedEntries(), std::vector<std::string>{"OP/W*"});
    EXPECT_EQ(loop.service->SessionsBegun(), 2);

    // The first call of a new step, when the caller allows it.
    session.AllowRenewalForNextCall();
    EXPECT_FALSE(ErrorOf(*terminal, "*R"));
    EXPECT_EQ(loop.service->SessionsBegun(), 3);
    // The permission was used up.
    loop.service->AddFault(On(HttpFault::Kind::ExpireToken, "*R"));
    EXPECT_TRUE(ErrorOf(*terminal, "*R"));
}

// A connection that drops after the host ran the entry is not sent again:
// the quote is stored once, and the agent is told to check the booking.
TEST(ServiceFaultTest, DroppedAnswerIsNotSentAgain)
{
    Loopback loop;
    loop.service->AddFault(On(HttpFault::Kind::DropAfter, "FQ", 1));
    XmlSelectObjectFactory factory(loop.Settings(), Loopback::Fixed());
    auto terminal = factory.CreateTerminalObject();
    ASSERT_FALSE(ErrorOf(*terminal, "OP/W*"));
    const std::optional<HostCallError> error = ErrorOf(*terminal, "FQP1.2.3/CCX-PRI*1A2B:P/S1.2");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), Number(FailureKind::ConnectionDropped));
    EXPECT_EQ(loop.serviceHost->ReceivedEntries(), (std::vector<std::string>{"OP/W*", "FQP1.2.3/CCX-PRI*1A2B:P/S1.2"}));
    EXPECT_EQ(loop.serviceHost->StoredFares().size(), 1u);
}

// A quote run whose stored-fare display fails over the service: the run
// fails, and the fare it stored is cancelled at the end like on the direct host.
TEST(ServiceFaultTest, FailedQuoteRunLeavesNoStoredFare)
{
    for (HttpFault::Kind kind : {HttpFault::Kind::Status500, HttpFault::Kind::Drop, HttpFault::Kind::NotXml}) {
        Loopback loop;
        loop.service->AddFault(On(kind, "*FF", -1));
        XmlSelectObjectFactory factory(loop.Settings(), Loopback::Fixed());
        QuoteHarness h;
        h.StandardBooking();
        h.api.objTerminal = factory.CreateTerminalObject();
        h.api.objXmlChannel = factory.CreateXmlChannelObject();
        h.api.strApplicationHeader = "<Application><VendorId>VIVO</VendorId><VendorType>G</VendorType><SourceId>"
                                     "ZUDIRU</SourceId><SourceType>G</SourceType></Application>";
        h.api.strPrivateFareNum = "UNKNOWN";
        h.api.strPublishedFareNum = "UNKNOWN";

        EXPECT_EQ(RunPrivateQuote(h.api.Work(), h.selection), "FAIL");
        ASSERT_EQ(h.MessageTexts().size(), 1u);
        EXPECT_TRUE(h.MessageTexts()[0].starts_with("Error (")) << h.MessageTexts()[0];
        EXPECT_EQ(loop.serviceHost->StoredFares().size(), 1u);

        CancelPrivateStoredFare(h.api, h.api);
        CancelPublishedStoredFare(h.api, h.api);
        EXPECT_TRUE(loop.serviceHost->StoredFares().empty());
        EXPECT_EQ(loop.serviceHost->CancelledFareNumbers(), std::vector<int>{1});
    }
}

} // namespace
} // namespace tolvik::test
