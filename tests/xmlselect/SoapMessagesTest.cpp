/*
 * Checks the SOAP message layer by round trips: each Build function makes an envelope, and
 * ParseCall or ParseAnswer must give back the same method, token, profile, entry, request, header
 * or result. ParseAnswer is told which method the answer belongs to, and it reads each answer as a
 * Result, as a Fault with an optional host error, or as Malformed. Documents nested deeper than
 * kMaxXmlDepth must be refused by both parsers with a problem text, while a document exactly that
 * deep still passes.
 */
#include "xmlselect/SoapMessages.h"

#include "common/XmlDom.h"

#include <gtest/gtest.h>

namespace tolvik::xmlselect::soap {
namespace {

TEST(SoapMessagesTest, CallsReachTheServiceIntact)
{
    Call begin = ParseCall(BuildBeginSession("P7ZZ"));
    EXPECT_EQ(begin.method, kBeginSession);
    EXPECT_EQ(begin.profile, "P7ZZ");

    // Blanks, markup characters and an empty entry travel as they are.
    for (const std::string& entry : {std::string("FQP1.2*CH/CCX-PRI*1A2B:P/S1.2"), std::string("   "), std::string(""),
                                     std::string("NP.A<B>&\"C'")}) {
        // Each entry must survive escaping and come back byte for byte. This includes one that is
        // all blanks, an empty one, and one full of markup characters.
        Call call = ParseCall(BuildSubmitTerminalTransaction("TOK1", entry));
        EXPECT_EQ(call.method, kSubmitTerminalTransaction);
        EXPECT_EQ(call.token, "TOK1");
        EXPECT_EQ(call.entry, entry);
    }

    const std::string request = "<AgencyPNRBFDisplay_7_0><PNRBFRetrieveMods><CurrentPNR/></PNRBFRetrieveMods>"
                                "</AgencyPNRBFDisplay_7_0>";
    const std::string header = "<Application><VendorId>VIVO</VendorId><VendorType>G</VendorType>"
                               "<SourceId>ZUDIRU</SourceId><SourceType>G</SourceType></Application>";
    // The structured-data builder returns an optional: an unclosed request gives nothing, as is
    // checked further down.
    std::optional<std::string> envelope = BuildSubmitXmlOnSession("TOK1", request, header);
    ASSERT_TRUE(envelope);
    Call xml = ParseCall(*envelope);
    EXPECT_EQ(xml.method, kSubmitXmlOnSession);
    EXPECT_EQ(xml.request, request);
    EXPECT_EQ(xml.applicationHeader, header);
    // The embedded request sits outside the service's namespace.
    EXPECT_NE(envelope->find("<AgencyPNRBFDisplay_7_0 xmlns=\"\">"), std::string::npos);

    EXPECT_FALSE(BuildSubmitXmlOnSession("TOK1", "<Agency><unclosed>", header));
    EXPECT_EQ(ParseCall(BuildEndSession("TOK1")).token, "TOK1");
}

TEST(SoapMessagesTest, AnswersAndFaults)
{
    // The terminal text keeps its newlines and angle brackets through the round trip.
    Answer text = ParseAnswer(BuildTextResult(kSubmitTerminalTransaction, ">OP/W*\n *GALILEO*\n><"),
                              kSubmitTerminalTransaction);
    EXPECT_EQ(text.kind, Answer::Kind::Result);
    EXPECT_EQ(text.result, ">OP/W*\n *GALILEO*\n><");

    const std::string response = "<AgencyPNRBFDisplay_7_0><PNRBFRetrieve><LName> </LName></PNRBFRetrieve>"
                                 "</AgencyPNRBFDisplay_7_0>";
    EXPECT_EQ(ParseAnswer(BuildXmlResult(response), kSubmitXmlOnSession).result, response);
    // A response that is not XML reaches the caller as the text it was.
    EXPECT_EQ(ParseAnswer(BuildXmlResult("not <xml"), kSubmitXmlOnSession).result, "not <xml");

    // A fault may carry a host error with a number and a description. A fault built without one
    // must leave hostError empty.
    Answer fault = ParseAnswer(BuildFault("soap:Server", "Host link lost", HostError{-100, "Host link lost"}),
                               kSubmitTerminalTransaction);
    EXPECT_EQ(fault.kind, Answer::Kind::Fault);
    EXPECT_EQ(fault.faultCode, "soap:Server");
    ASSERT_TRUE(fault.hostError);
    EXPECT_EQ(fault.hostError->number, -100);
    EXPECT_EQ(fault.hostError->description, "Host link lost");
    EXPECT_FALSE(ParseAnswer(BuildFault("soap:Client", "Bad token"), kEndSession).hostError);

    // Other envelope prefixes are read alike.
    Answer prefixed = ParseAnswer(
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<BeginSessionResponse xmlns=\"http://webservices.galileo.com\">"
        "<BeginSessionResult>T9</BeginSessionResult></BeginSessionResponse></s:Body></s:Envelope>",
        kBeginSession);
    EXPECT_EQ(prefixed.result, "T9");

    // When a BeginSession answer is expected, each of these is Malformed: an empty body, HTML,
    // non-XML text, and even a well-formed answer built for another method.
    for (const std::string& body :
         {std::string(""), std::string("<html>busy</html>"), std::string("{json}"), BuildTextResult(kEndSession, "x")})
        EXPECT_EQ(ParseAnswer(body, kBeginSession).kind, Answer::Kind::Malformed) << body;
}

// `depth` elements, one inside the other, around a little text.
std::string Nested(int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    // For depth 2 this gives <a><a>x</a></a>; depth 0 gives the bare text.
    return open + "x" + close;
}

// Wraps a body in a SOAP 1.1 envelope under the soap prefix, so the deep cases below differ only
// in where the nesting sits.
std::string InEnvelope(const std::string& body)
{
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + body
           + "</soap:Body></soap:Envelope>";
}

TEST(SoapMessagesTest, DeeplyNestedDocumentsAreRefused)
{
    // The deep text is placed inside a result, a fault string and an answer without a namespace.
    // Every path ParseAnswer takes must apply the depth limit.
    const std::string deep = Nested(100000);
    const std::string answers[] = {
        InEnvelope("<BeginSessionResponse xmlns=\"http://webservices.galileo.com\"><BeginSessionResult>" + deep
                   + "</BeginSessionResult></BeginSessionResponse>"),
        InEnvelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + deep
                   + "</faultstring></soap:Fault>"),
        InEnvelope("<BeginSessionResponse>" + deep + "</BeginSessionResponse>"),
    };
    for (const std::string& body : answers) {
        const Answer answer = ParseAnswer(body, kBeginSession);
        // Only the start of the body is printed on failure, since the full text runs to hundreds
        // of kilobytes.
        EXPECT_EQ(answer.kind, Answer::Kind::Malformed) << body.substr(0, 200);
        EXPECT_NE(answer.problem.find("nests elements more than"), std::string::npos) << answer.problem;
    }
    const std::string calls[] = {
        InEnvelope("<BeginSession xmlns=\"http://webservices.galileo.com\"><Profile>" + deep
                   + "</Profile></BeginSession>"),
        InEnvelope("<SubmitTerminalTransaction><Token>T</Token><Request>" + deep
                   + "</Request></SubmitTerminalTransaction>"),
        InEnvelope("<SubmitXmlOnSession><Token>T</Token><Request>" + deep + "</Request></SubmitXmlOnSession>"),
    };
    for (const std::string& body : calls) {
        const Call call = ParseCall(body);
        // ParseCall reports refusal by leaving method empty and filling problem, as it has no
        // Malformed kind.
        EXPECT_TRUE(call.method.empty()) << body.substr(0, 200);
        EXPECT_NE(call.problem.find("nests elements more than"), std::string::npos) << call.problem;
    }

    // A structured-data response as deep as the tool reads still comes through.
    const std::string deepest = Nested(kMaxXmlDepth);
    // The limit counts the embedded document's own depth, not the envelope levels around it. A
    // response exactly kMaxXmlDepth deep comes back unchanged.
    EXPECT_EQ(ParseAnswer(BuildXmlResult(deepest), kSubmitXmlOnSession).result, deepest);
    // The same depth is accepted for both the request and the application header when building a
    // call.
    std::optional<std::string> request = BuildSubmitXmlOnSession("T", deepest, deepest);
    ASSERT_TRUE(request);
    EXPECT_EQ(ParseCall(*request).request, deepest);
}

} // namespace
} // namespace tolvik::xmlselect::soap
