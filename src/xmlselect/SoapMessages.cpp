/*
 * Builds and reads the SOAP 1.1 envelopes for the four service methods, both the client's calls
 * and the loopback service's answers. Builders fill an Envelope through StartEnvelope and
 * MethodElement, then serialize it with Finish. Readers go through OpenEnvelope, which checks the
 * XML, its depth and the Envelope/Body shape, and match elements by local name. Embedded
 * structured-data documents are copied in with xmlns="" (Embed) and taken out again without it
 * (ElementAsDocument).
 */
#include "xmlselect/SoapMessages.h"

#include "common/XmlDom.h"

#include <pugixml.hpp>

#include <cstring>
#include <sstream>

namespace tolvik::xmlselect::soap {

namespace {

constexpr const char* kHostErrorNamespace = "urn:tolvik:host";
// The envelope, its body, the method's element and its result or request wrap
// a structured-data document of up to kMaxXmlDepth levels; a few more levels
// leave room for a service's own wrapping. Anything deeper is garbled or hostile.
constexpr int kMaxEnvelopeDepth = kMaxXmlDepth + 8;

// Element names without their namespace prefix: prefixes differ between
// services and toolkits.
const char* LocalName(const pugi::xml_node& node)
{
    // The last colon decides, so "soap:Body" gives "Body", and a name without a prefix is returned
    // as is.
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Returns a null node when there is no match. pugixml null nodes have no children, so chained
// Child calls on a missing element just stay null.
pugi::xml_node Child(const pugi::xml_node& parent, const char* localName)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && std::strcmp(LocalName(child), localName) == 0)
            return child;
    return {};
}

pugi::xml_node FirstElement(const pugi::xml_node& parent)
{
    // Text, comments and processing instructions are skipped.
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return child;
    return {};
}

std::string Serialize(const pugi::xml_document& document)
{
    std::ostringstream out;
    // The output is raw, with no indentation and no declaration. Finish prepends its own
    // declaration.
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// An embedded element as a document of its own, without the xmlns=""
// that kept it out of the service's namespace.
std::string ElementAsDocument(const pugi::xml_node& element)
{
    pugi::xml_document document;
    pugi::xml_node copy = document.append_copy(element);
    // Only an empty xmlns is removed, so an element declaring a real namespace keeps it.
    if (pugi::xml_attribute empty = copy.attribute("xmlns"); empty && std::strlen(empty.value()) == 0)
        copy.remove_attribute(empty);
    return Serialize(document);
}

struct Envelope {
    pugi::xml_document document;
    pugi::xml_node header, body;
};

void StartEnvelope(Envelope& envelope, bool withHeader)
{
    // The "soap" prefix is bound on the root, and the header is created only when asked for.
    pugi::xml_node root = envelope.document.append_child("soap:Envelope");
    root.append_attribute("xmlns:soap") = kEnvelopeNamespace;
    if (withHeader)
        envelope.header = root.append_child("soap:Header");
    envelope.body = root.append_child("soap:Body");
}

pugi::xml_node MethodElement(Envelope& envelope, const std::string& name)
{
    pugi::xml_node method = envelope.body.append_child(name.c_str());
    // The default namespace covers the method element and its unprefixed children such as Token
    // and Profile.
    method.append_attribute("xmlns") = kServiceNamespace;
    return method;
}

void AddText(pugi::xml_node parent, const char* name, const std::string& text)
{
    // pugixml escapes the text when saving, so markup in a value stays text.
    parent.append_child(name).text().set(text.c_str());
}

// Puts a document inside `parent`: as elements when it parses, else as text.
bool Embed(pugi::xml_node parent, const std::string& text)
{
    pugi::xml_document inner;
    // parse_ws_pcdata keeps whitespace-only text. Input that does not parse, or has no element, is
    // stored as escaped text instead.
    if (!inner.load_string(text.c_str(), pugi::parse_default | pugi::parse_ws_pcdata) || !FirstElement(inner)) {
        parent.text().set(text.c_str());
        return false;
    }
    pugi::xml_node copy = parent.append_copy(FirstElement(inner));
    // xmlns="" keeps the embedded document's unprefixed names out of the service namespace.
    if (!copy.attribute("xmlns"))
        copy.append_attribute("xmlns") = "";
    return true;
}

std::string Finish(const Envelope& envelope)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + Serialize(envelope.document);
}

// The body of an envelope, or a null node with `problem` set.
pugi::xml_node OpenEnvelope(pugi::xml_document& document, const std::string& text, std::string& problem)
{
    if (text.empty()) {
        problem = "the answer was empty";
        return {};
    }
    pugi::xml_parse_result parsed = document.load_string(text.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        problem = "the answer is not XML";
        return {};
    }
    // Depth is checked after parsing, and the document is reset so a rejected tree is not kept.
    if (NestsDeeperThan(document, kMaxEnvelopeDepth)) {
        document.reset();
        problem = "the answer nests elements more than " + std::to_string(kMaxEnvelopeDepth) + " levels deep";
        return {};
    }
    pugi::xml_node envelope = FirstElement(document);
    if (std::strcmp(LocalName(envelope), "Envelope") != 0) {
        problem = "the answer is XML but not a SOAP envelope";
        return {};
    }
    pugi::xml_node body = Child(envelope, "Body");
    if (!body)
        problem = "the SOAP envelope has no body";
    return body;
}

} // namespace

std::string SoapAction(const std::string& method)
{
    // The action is quoted, e.g. "EndSession" gives "\"<service namespace>/EndSession\"".
    return "\"" + std::string(kServiceNamespace) + "/" + method + "\"";
}

std::string BuildBeginSession(const std::string& profile)
{
    Envelope envelope;
    StartEnvelope(envelope, false);
    AddText(MethodElement(envelope, kBeginSession), "Profile", profile);
    return Finish(envelope);
}

std::string BuildSubmitTerminalTransaction(const std::string& token, const std::string& entry)
{
    Envelope envelope;
    StartEnvelope(envelope, false);
    pugi::xml_node method = MethodElement(envelope, kSubmitTerminalTransaction);
    AddText(method, "Token", token);
    AddText(method, "Request", entry);
    // IntermediateResponse is always sent, as an empty element.
    method.append_child("IntermediateResponse");
    return Finish(envelope);
}

std::optional<std::string> BuildSubmitXmlOnSession(const std::string& token, const std::string& request,
                                                   const std::string& applicationHeader)
{
    Envelope envelope;
    StartEnvelope(envelope, !applicationHeader.empty());
    if (!applicationHeader.empty()) {
        pugi::xml_node block = envelope.header.append_child("ApplicationHeader");
        block.append_attribute("xmlns") = kToolNamespace;
        // An application header that does not parse is still sent, as text.
        Embed(block, applicationHeader);
    }
    pugi::xml_node method = MethodElement(envelope, kSubmitXmlOnSession);
    AddText(method, "Token", token);
    // The request, unlike the header, must be XML, otherwise no envelope is built.
    if (!Embed(method.append_child("Request"), request))
        return std::nullopt;
    // Filter carries one empty "_" element outside the service namespace.
    pugi::xml_node filterContent = method.append_child("Filter").append_child("_");
    filterContent.append_attribute("xmlns") = "";
    return Finish(envelope);
}

std::string BuildEndSession(const std::string& token)
{
    Envelope envelope;
    StartEnvelope(envelope, false);
    AddText(MethodElement(envelope, kEndSession), "Token", token);
    return Finish(envelope);
}

Answer ParseAnswer(const std::string& body, const std::string& method)
{
    Answer answer;
    pugi::xml_document document;
    pugi::xml_node soapBody = OpenEnvelope(document, body, answer.problem);
    if (!soapBody)
        return answer;
    // A Fault is reported even when a response element is also present.
    if (pugi::xml_node fault = Child(soapBody, "Fault")) {
        answer.kind = Answer::Kind::Fault;
        answer.faultCode = ElementText(Child(fault, "faultcode"));
        answer.faultString = ElementText(Child(fault, "faultstring"));
        if (pugi::xml_node hostError = Child(Child(fault, "detail"), "HostCallError")) {
            const std::string number = ElementText(Child(hostError, "Number"));
            try {
                std::size_t used = 0;
                // The number must convert completely and fit in int32. Otherwise stoll throws or
                // the check fails, and the fault stays without hostError.
                const long long value = std::stoll(number, &used);
                if (used == number.size() && value >= INT32_MIN && value <= INT32_MAX)
                    answer.hostError = HostError{static_cast<int32_t>(value),
                                                 ElementText(Child(hostError, "Description"))};
            } catch (const std::exception&) {
            }
        }
        return answer;
    }
    // The response must be named after the method, e.g. "BeginSessionResponse".
    pugi::xml_node response = Child(soapBody, (method + "Response").c_str());
    if (!response) {
        answer.problem = "the answer holds no " + method + "Response";
        return answer;
    }
    answer.kind = Answer::Kind::Result;
    pugi::xml_node result = Child(response, (method + "Result").c_str());
    // An element result comes back as its own document, and anything else as the result's text.
    if (pugi::xml_node element = FirstElement(result))
        answer.result = ElementAsDocument(element);
    else
        answer.result = ElementText(result);
    return answer;
}

Call ParseCall(const std::string& body)
{
    Call call;
    pugi::xml_document document;
    pugi::xml_node soapBody = OpenEnvelope(document, body, call.problem);
    if (!soapBody)
        return call;
    pugi::xml_node method = FirstElement(soapBody);
    const std::string name = method ? LocalName(method) : "";
    // Only the four service methods are accepted, by local name.
    if (name != kBeginSession && name != kSubmitTerminalTransaction && name != kSubmitXmlOnSession
        && name != kEndSession) {
        call.problem = name.empty() ? "the SOAP body is empty" : "unknown method " + name;
        return call;
    }
    call.method = name;
    // Profile and Token are read for every method, whether it uses them or not.
    call.profile = ElementText(Child(method, "Profile"));
    call.token = ElementText(Child(method, "Token"));
    pugi::xml_node request = Child(method, "Request");
    if (name == kSubmitXmlOnSession) {
        if (pugi::xml_node element = FirstElement(request))
            call.request = ElementAsDocument(element);
        else
            call.request = ElementText(request);
        // The application header is looked for under the envelope's Header, beside the Body.
        pugi::xml_node header = Child(Child(FirstElement(document), "Header"), "ApplicationHeader");
        if (pugi::xml_node element = FirstElement(header))
            call.applicationHeader = ElementAsDocument(element);
        else
            call.applicationHeader = ElementText(header);
    } else {
        // For the other methods the Request is plain text, the terminal entry.
        call.entry = ElementText(request);
    }
    return call;
}

std::string BuildTextResult(const std::string& method, const std::string& text)
{
    Envelope envelope;
    StartEnvelope(envelope, false);
    pugi::xml_node response = MethodElement(envelope, method + "Response");
    AddText(response, (method + "Result").c_str(), text);
    return Finish(envelope);
}

std::string BuildXmlResult(const std::string& responseDocument)
{
    Envelope envelope;
    StartEnvelope(envelope, false);
    pugi::xml_node response = MethodElement(envelope, std::string(kSubmitXmlOnSession) + "Response");
    // A response document that does not parse is sent as text; Embed's result is not checked.
    Embed(response.append_child((std::string(kSubmitXmlOnSession) + "Result").c_str()), responseDocument);
    return Finish(envelope);
}

std::string BuildEndSessionResult()
{
    Envelope envelope;
    StartEnvelope(envelope, false);
    // EndSession's response carries no result element.
    MethodElement(envelope, std::string(kEndSession) + "Response");
    return Finish(envelope);
}

std::string BuildFault(const std::string& faultCode, const std::string& faultString,
                       const std::optional<HostError>& hostError)
{
    Envelope envelope;
    StartEnvelope(envelope, false);
    pugi::xml_node fault = envelope.body.append_child("soap:Fault");
    AddText(fault, "faultcode", faultCode);
    AddText(fault, "faultstring", faultString);
    if (hostError) {
        pugi::xml_node detail = fault.append_child("detail").append_child("HostCallError");
        // Only the HostCallError detail gets this namespace; faultcode and faultstring have none.
        detail.append_attribute("xmlns") = kHostErrorNamespace;
        AddText(detail, "Number", std::to_string(hostError->number));
        AddText(detail, "Description", hostError->description);
    }
    return Finish(envelope);
}

} // namespace tolvik::xmlselect::soap
