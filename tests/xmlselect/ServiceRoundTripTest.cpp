// The web-service path gives the same answers as the simulated host called directly.
#include "tests/xmlselect/LoopbackFixture.h"

#include <pugixml.hpp>

#include <sstream>

namespace tolvik::test {
namespace {

using xmlselect::FailureKind;
using xmlselect::XmlSelectObjectFactory;

// Parses with whitespace-only text kept, then saves raw without a declaration. Indentation and the
// XML declaration then do not affect the comparison, but whitespace inside elements does. Text
// that fails to parse comes back prefixed and unchanged, so it can never equal a parsed answer.
std::string Normalized(const std::string& xml)
{
    pugi::xml_document document;
    if (!document.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata))
        return "not XML: " + xml;
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

std::vector<std::string> LinesOf(ITerminalObject& terminal)
{
    std::vector<std::string> lines;
    // Reads every row through GetLine, using the same int16_t index type as GetLineCount.
    for (int16_t i = 0; i < terminal.GetLineCount(); ++i)
        lines.push_back(terminal.GetLine(i));
    return lines;
}

const std::string kHeader = "<Application><VendorId>VIVO</VendorId><VendorType>G</VendorType><SourceId>ZUDIRU"
                            "</SourceId><SourceType>G</SourceType></Application>";
const std::string kCurrentBooking =
    "<AgencyPNRBFDisplay_7_0><PNRBFRetrieveMods><CurrentPNR /></PNRBFRetrieveMods></AgencyPNRBFDisplay_7_0>";
const std::string kFareList = "<AgencyPNRBFDisplay_7_0><FareRedisplayMods><DisplayAction><Action>I</Action>"
                              "</DisplayAction></FareRedisplayMods></AgencyPNRBFDisplay_7_0>";
const std::string kFareOne = "<AgencyPNRBFDisplay_7_0><FareRedisplayMods><DisplayAction><Action>D</Action>"
                             "</DisplayAction><FareNumInfo><FareNumAry><FareNum>1</FareNum></FareNumAry></FareNumInfo>"
                             "</FareRedisplayMods></AgencyPNRBFDisplay_7_0>";

TEST(ServiceRoundTripTest, EntriesAndRequestsGiveTheDirectHostsAnswers)
{
    Loopback loop({kServiceUser, kServicePassword});
    XmlSelectObjectFactory factory(loop.Settings(), Loopback::Fixed());
    // The same simulated host is called directly, without the web service, to give the reference
    // answers.
    auto direct = sim::AsFactory(loop.directHost);

    std::unique_ptr<ITerminalObject> terminal = factory.CreateTerminalObject();
    std::unique_ptr<ITerminalObject> directTerminal = direct->CreateTerminalObject();
    // Channels are created only after the first entry (the sign-on) has been sent, on both paths
    // alike.
    std::unique_ptr<IXmlChannelObject> channel, directChannel;

    // Start-up, a quote that stores a fare, its display over two pages, a
    // refusal, an empty entry and a cancel.
    const std::vector<std::string> entries = {"OP/W*", "FQP1.2.3/CCX-PRI*1A2B:P/S1.2", "*FF1", "MD", "MD", "XYZZY", "",
                                              "FX1"};
    for (const std::string& entry : entries) {
        terminal->SendCommand(WrapFormat(entry));
        directTerminal->SendCommand(WrapFormat(entry));
        EXPECT_EQ(LinesOf(*terminal), LinesOf(*directTerminal)) << entry;
        EXPECT_EQ(terminal->FetchText(), directTerminal->FetchText()) << entry;
        // Each entry is followed by the three structured requests, so the answers are compared in
        // every booking state the entries produce.
        if (!channel) {
            channel = factory.CreateXmlChannelObject();
            directChannel = direct->CreateXmlChannelObject();
        }
        for (const std::string& request : {kCurrentBooking, kFareList, kFareOne})
            EXPECT_EQ(Normalized(channel->SubmitRequest(request, kHeader)),
                      Normalized(directChannel->SubmitRequest(request, kHeader)))
                << entry << " then " << request;
    }
    // A header the host refuses is refused alike.
    const std::string otherHeader = "<Application><VendorId>ABCD</VendorId></Application>";
    EXPECT_EQ(Normalized(channel->SubmitRequest(kCurrentBooking, otherHeader)),
              Normalized(directChannel->SubmitRequest(kCurrentBooking, otherHeader)));

    // Both hosts must have received the same commands and headers, and requests that are equal
    // after normalising. So the service path neither drops, adds nor reorders calls.
    EXPECT_EQ(loop.serviceHost->ReceivedCommands(), loop.directHost->ReceivedCommands());
    EXPECT_EQ(loop.serviceHost->ReceivedHeaders(), loop.directHost->ReceivedHeaders());
    ASSERT_EQ(loop.serviceHost->ReceivedRequests().size(), loop.directHost->ReceivedRequests().size());
    for (std::size_t i = 0; i < loop.directHost->ReceivedRequests().size(); ++i)
        EXPECT_EQ(Normalized(loop.serviceHost->ReceivedRequests()[i]),
                  Normalized(loop.directHost->ReceivedRequests()[i]));

    // Both objects used one session, which ends when both are released.
    EXPECT_EQ(loop.service->SessionsBegun(), 1);
    // Releasing the terminal alone does not end the session while the channel still holds it.
    terminal.reset();
    EXPECT_EQ(loop.service->SessionsEnded(), 0);
    channel.reset();
    EXPECT_EQ(loop.service->SessionsEnded(), 1);
}

TEST(ServiceRoundTripTest, HostFailuresKeepTheirNumberAndDescription)
{
    // The scenario makes the host fail any entry beginning with FQ with number -100 and its own
    // text.
    Loopback loop({}, DefaultScenarioWith(
                          "[fault]\nentry-prefix = FQ\nerror-number = -100\nerror-text = Host link lost\n"));
    XmlSelectObjectFactory factory(loop.Settings(), Loopback::Fixed());
    auto terminal = factory.CreateTerminalObject();
    terminal->SendCommand(WrapFormat("OP/W*"));
    const std::vector<std::string> before = LinesOf(*terminal);
    try {
        terminal->SendCommand(WrapFormat("FQP1/CCX-PRI"));
        // Reached only if SendCommand returned normally. The failure must arrive as a
        // HostCallError.
        FAIL() << "the host's failure did not arrive";
    } catch (const HostCallError& error) {
        EXPECT_EQ(error.number(), -100);
        EXPECT_EQ(error.description(), "Host link lost");
    }
    // The reply of the entry before stays readable.
    EXPECT_EQ(LinesOf(*terminal), before);
}

TEST(ServiceRoundTripTest, BasicAuthenticationIsCheckedWhenAUserIsSet)
{
    Loopback loop({kServiceUser, kServicePassword});
    struct Case {
        const char* name;
        std::string user, password;
        bool accepted;
    };
    // Either a wrong user or a wrong password is refused with NotAuthorized.
    const Case cases[] = {
        {"right user and password", kServiceUser, kServicePassword, true},
        {"wrong password", kServiceUser, "guess", false},
        {"wrong user", "agent8", kServicePassword, false},
    };
    for (const Case& c : cases) {
        XmlSelectObjectFactory factory(loop.Settings(), Loopback::Fixed(c.user, c.password));
        auto terminal = factory.CreateTerminalObject();
        try {
            terminal->SendCommand(WrapFormat("OP/W*"));
            EXPECT_TRUE(c.accepted) << c.name;
        } catch (const HostCallError& error) {
            EXPECT_FALSE(c.accepted) << c.name;
            EXPECT_EQ(error.number(), Number(FailureKind::NotAuthorized)) << c.name;
            // The description must not repeat the password that was given.
            EXPECT_EQ(error.description().find(c.password), std::string::npos) << c.name;
        }
    }

    // Without --user the service takes anyone.
    Loopback open;
    XmlSelectObjectFactory factory(open.Settings(), Loopback::Fixed("anyone", "anything"));
    EXPECT_NO_THROW(factory.CreateTerminalObject()->SendCommand(WrapFormat("OP/W*")));
}

} // namespace
} // namespace tolvik::test
