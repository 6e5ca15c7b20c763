#pragma once
// The SOAP 1.1 documents of the XML Select web service, for both sides: the
// backend builds the calls and reads the answers, the loopback service reads
// the calls and builds the answers. Plain text in, plain text out.
#include <cstdint>
#include <optional>
#include <string>

namespace tolvik::xmlselect::soap {

inline constexpr const char* kServiceNamespace = "http://webservices.galileo.com";
inline constexpr const char* kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
// Our own SOAP header block carrying the application header of structured-data
// requests, for the loopback service only: the real service does not know it.
inline constexpr const char* kToolNamespace = "urn:tolvik:host";

inline constexpr const char* kBeginSession = "BeginSession";
inline constexpr const char* kSubmitTerminalTransaction = "SubmitTerminalTransaction";
inline constexpr const char* kSubmitXmlOnSession = "SubmitXmlOnSession";
inline constexpr const char* kEndSession = "EndSession";

// The SOAPAction header value of a method, quoted.
std::string SoapAction(const std::string& method);

// ---- the backend's side ----
std::string BuildBeginSession(const std::string& profile);
std::string BuildSubmitTerminalTransaction(const std::string& token, const std::string& entry);
// Null when `request` is not a well-formed XML document. An empty
// `applicationHeader` gives an envelope without a SOAP header.
std::optional<std::string> BuildSubmitXmlOnSession(const std::string& token, const std::string& request,
                                                   const std::string& applicationHeader);
std::string BuildEndSession(const std::string& token);

// A failure the host itself reported, carried in the detail of a SOAP Fault.
struct HostError {
    int32_t number = 0;
    std::string description;
};

struct Answer {
    enum class Kind { Result, Fault, Malformed } kind = Kind::Malformed;
    // Result: the text of <Method>Result, or, when it holds an element, that
    // element as a document of its own.
    std::string result;
    // Fault
    std::string faultCode, faultString;
    std::optional<HostError> hostError;
    // Malformed: what is wrong, for the agent's message
    std::string problem;
};

// Reads the answer to `method`.
Answer ParseAnswer(const std::string& body, const std::string& method);

// ---- the service's side ----
struct Call {
    std::string method; // empty when the document is not a call we know
    std::string profile, token, entry, request, applicationHeader;
    std::string problem; // why the document was not understood
};

Call ParseCall(const std::string& body);

// An answer whose <Method>Result is `text` (BeginSession, SubmitTerminalTransaction).
std::string BuildTextResult(const std::string& method, const std::string& text);
// The answer to SubmitXmlOnSession: the response document as XML content when
// it is well-formed, else as text.
std::string BuildXmlResult(const std::string& response);
std::string BuildEndSessionResult();
std::string BuildFault(const std::string& faultCode, const std::string& faultString,
                       const std::optional<HostError>& hostError = std::nullopt);

} // namespace tolvik::xmlselect::soap
