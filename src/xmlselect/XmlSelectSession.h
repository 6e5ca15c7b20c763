#pragma once
// One signed-on session of the XML Select web service, shared by the terminal
// object and the structured-data object: BeginSession on the first call,
// every entry and request on its token, EndSession when both objects are gone.
#include "xmlselect/Credentials.h"
#include "xmlselect/SoapMessages.h"
#include "xmlselect/XmlSelectSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tolvik::xmlselect {

class SoapTransport;

class XmlSelectSession {
public:
    XmlSelectSession(XmlSelectSettings settings, CredentialSource credentials);
    ~XmlSelectSession();
    XmlSelectSession(const XmlSelectSession&) = delete;
    XmlSelectSession& operator=(const XmlSelectSession&) = delete;

    // The screen text the host answered to one terminal entry.
    std::string SubmitTerminalTransaction(const std::string& entry);
    // The response document to one structured-data request.
    std::string SubmitXmlOnSession(const std::string& request, const std::string& applicationHeader);

    // Token renewal. A token that timed out is renewed once, transparently,
    // only for a call that starts something new: the first call of the session
    // (the sign-on entry), or the next call after AllowRenewalForNextCall.
    // Any call, answered or failed, uses the permission up. Every other call
    // on an expired token fails with the session-expired error, so a run that
    // stores fares is never continued on a fresh session that lacks them.
    // A fresh session has no booking open: with `bookingLocator` (six letters
    // and digits) it retrieves that booking ("*" + locator) before the call
    // goes on; any other text retrieves nothing.
    void AllowRenewalForNextCall(const std::string& bookingLocator = {});
    // Told of the retrieval a renewal sends, with the screen text it answered.
    using OwnEntryReport = std::function<void(const std::string& entry, const std::string& screen)>;
    void SetOwnEntryReport(OwnEntryReport report) { m_ownEntryReport = std::move(report); }

    // Signs off now (also done by the destructor); a later call signs on anew.
    void EndSession() noexcept;

private:
    using BodyBuilder = std::function<std::string(const std::string& token)>;
    std::string Call(const std::string& method, const BodyBuilder& body);
    std::string CallOnce(const std::string& method, const std::string& envelope);
    void BeginSession();
    SoapTransport& Transport();

    XmlSelectSettings m_settings;
    CredentialSource m_credentials;
    std::unique_ptr<SoapTransport> m_transport;
    std::string m_token;
    bool m_renewalAllowed = true;
    std::string m_reopenLocator; // the booking a renewal retrieves; empty: none
    OwnEntryReport m_ownEntryReport;
};

// Whether a SOAP Fault says that the session token is no longer valid: the
// service's "Could not locate Session Token Information", with or without
// its "Session May Have Timed Out." tail, or any other fault that names
// "token" or "session" together with "expired", "invalid", "timed out" or
// "not found"; in any letter case.
bool IsExpiredTokenFault(const soap::Answer& fault);

// The SubmitXmlOnSession call as it goes to `endpoint`. The application header
// travels as a SOAP header of our own to the loopback service on this computer
// only, which checks it; any other service gets the call without it. Null when
// `request` is not well-formed XML.
std::optional<std::string> BuildStructuredDataCall(const std::string& endpoint, const std::string& token,
                                                   const std::string& request, const std::string& applicationHeader);

} // namespace tolvik::xmlselect
