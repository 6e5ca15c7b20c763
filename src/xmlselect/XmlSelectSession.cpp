/*
 * Carries out the calls of one XML Select session. Each public call goes through Call, which signs
 * on when no token is held, sends one SOAP envelope through CallOnce, and may renew an expired
 * token once when renewal was allowed beforehand. CallOnce turns the HTTP status and the parsed
 * SOAP answer into either the result text or a thrown Failure or HostCallError. The checks run in
 * a fixed order: authorization, redirect, SOAP fault, other status, then an unreadable answer. The
 * transport is built on first need, after the endpoint, profile and credentials are checked.
 * EndSession posts the sign-off under its own short time limit and swallows any failure.
 */
#include "xmlselect/XmlSelectSession.h"

#include "xmlselect/SoapTransport.h"
#include "xmlselect/XmlSelectErrors.h"

#include <QUrl>

#include <algorithm>
#include <cctype>
#include <utility>

namespace tolvik::xmlselect {

namespace {

// Works on a copy, byte by byte. The unsigned char parameter keeps std::tolower defined for bytes
// above 127.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Plain case-sensitive substring test, so the text is lowercased before it is searched.
bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The sign-off gets its own time limit, passed to Post in place of m_settings.timeoutMs. That
// limit is at least five seconds, so releasing the session never waits on the longer per-call
// limit.
constexpr int kEndSessionTimeoutMs = 3000;

} // namespace

bool IsExpiredTokenFault(const soap::Answer& fault)
{
    // The fault string and code are joined with a space, so a phrase may match in either part. For
    // example, faultString "Session Expired" becomes "session expired ...", which sets both flags
    // below.
    const std::string text = Lower(fault.faultString + " " + fault.faultCode);
    // The service's own phrase matches on its own, whatever else the fault says.
    if (Contains(text, "could not locate session token"))
        return true;
    // A subject word and a gone word are both needed. "Invalid password" names neither token nor
    // session and gives false; "Invalid token" gives true.
    const bool aboutSession = Contains(text, "token") || Contains(text, "session");
    const bool gone = Contains(text, "expired") || Contains(text, "invalid") || Contains(text, "timed out")
                      || Contains(text, "not found");
    return aboutSession && gone;
}

XmlSelectSession::XmlSelectSession(XmlSelectSettings settings, CredentialSource credentials)
    : m_settings(std::move(settings)), m_credentials(std::move(credentials))
{
}

XmlSelectSession::~XmlSelectSession()
{
    // EndSession is noexcept, so the destructor cannot throw from a failed sign-off.
    EndSession();
}

SoapTransport& XmlSelectSession::Transport()
{
    // Once built, the transport is reused. If any check below throws, nothing is stored, so the
    // next call runs every check again.
    if (m_transport)
        return *m_transport;
    bool insecure = false;
    // CheckEndpoint fills `insecure`, which picks the failure kind when a problem text comes back.
    const std::string problem = CheckEndpoint(m_settings.endpoint, insecure);
    if (!problem.empty())
        throw Failure(insecure ? FailureKind::InsecureEndpoint : FailureKind::BadConfiguration, problem);
    if (m_settings.profile.empty())
        throw Failure(
            FailureKind::BadConfiguration,
            "No Host Access Profile is set: give XmlSelectProfile in the [Installation] section of test.ini.");
    // With no credential source set, a default-built Credentials is checked in its place.
    Credentials credentials = m_credentials ? m_credentials() : Credentials{};
    if (!credentials.Complete())
        throw Failure(FailureKind::NoCredentials,
                      "The XML Select user or password is missing. Store them in the system keyring (service \""
                          + std::string(kKeyringService) + "\", entries \"" + kKeyringUserEntry + "\" and \""
                          + kKeyringPasswordEntry + "\") or set " + kUserVariable + " and " + kPasswordVariable + ".");
    // User and password are moved into the transport; `credentials` is not used after this.
    m_transport = std::make_unique<SoapTransport>(QUrl(QString::fromStdString(m_settings.endpoint)),
                                                  std::move(credentials.user), std::move(credentials.password),
                                                  m_settings.timeoutMs);
    return *m_transport;
}

std::string XmlSelectSession::CallOnce(const std::string& method, const std::string& envelope)
{
    // Configuration failures from Transport are thrown here, before anything is posted.
    SoapTransport& transport = Transport();
    const HttpAnswer http = transport.Post(method, envelope);
    const std::string& where = transport.EndpointForMessages();
    // Authorization is checked before the body is parsed, so a 401 or 403 carrying a SOAP fault
    // still reports NotAuthorized.
    if (http.status == 401 || http.status == 403)
        throw Failure(FailureKind::NotAuthorized,
                      "The XML Select service refused the user and password (HTTP " + std::to_string(http.status)
                          + "). Check the entries in the system keyring with your agency's web-service administrator.");
    // A 3xx answer is reported as a configuration matter; the redirect is not followed here.
    if (http.status >= 300 && http.status < 400)
        throw Failure(FailureKind::HttpStatus,
                      "The XML Select service at " + where + " redirects elsewhere (HTTP " + std::to_string(http.status)
                          + "). Put the service's current address in XmlSelectEndpoint of test.ini.");

    const soap::Answer answer = soap::ParseAnswer(http.body, method);
    if (answer.kind == soap::Answer::Kind::Fault) {
        // A SOAP Fault may come with any status; SOAP 1.1 says 500.
        if (answer.hostError)
            throw HostCallError(answer.hostError->number, answer.hostError->description);
        // A session that is only being begun has no token that could have expired.
        if (method != soap::kBeginSession && IsExpiredTokenFault(answer))
            throw Failure(FailureKind::SessionExpired,
                          "The host session has timed out after a long pause. Nothing of this step reached the host. "
                          "Close Tolvik and start it again to sign on anew.");
        // Any other fault gives a generic failure, with the code in parentheses when there is one.
        // For example, string "Server busy" and code "soap:Server" give "...fault: Server busy
        // (soap:Server). Try again...".
        throw Failure(FailureKind::SoapFault,
                      "The XML Select service reported a fault: " + answer.faultString
                          + (answer.faultCode.empty() ? "" : " (" + answer.faultCode + ")")
                          + ". Try again; if it persists, report it to your web-service administrator.");
    }
    // Faults are handled above, so a 500 that carries a fault never reaches this status check.
    // Only non-fault answers that are not 200 fail here.
    if (http.status != 200)
        throw Failure(FailureKind::HttpStatus,
                      "The XML Select service at " + where + " answered with HTTP status " + std::to_string(http.status)
                          + ". Try again later; if it persists, report it to your web-service administrator.");
    // This runs after the status check, so a non-200 answer with an unreadable body reports its
    // status instead.
    if (answer.kind == soap::Answer::Kind::Malformed)
        throw Failure(FailureKind::NotXml,
                      "The XML Select service at " + where + " gave an answer Tolvik cannot read (" + answer.problem
                          + "). Check XmlSelectEndpoint in test.ini; it must be the XML Select web service.");
    return answer.result;
}

void XmlSelectSession::BeginSession()
{
    // The token is cleared first. If sign-on throws, m_token stays empty, and the next Call tries
    // BeginSession again.
    m_token.clear();
    std::string token = CallOnce(soap::kBeginSession, soap::BuildBeginSession(m_settings.profile));
    // CallOnce with kBeginSession skips the expired-token test, so an empty result is the only
    // check left on the token.
    if (token.empty())
        throw Failure(FailureKind::NotXml, "The XML Select service gave no session token for the profile "
                                               + m_settings.profile + ". Check XmlSelectProfile in test.ini.");
    m_token = std::move(token);
}

void XmlSelectSession::AllowRenewalForNextCall(const std::string& bookingLocator)
{
    // Permission is given whatever the text; only the retrieval depends on the locator's form.
    m_renewalAllowed = true;
    // Only exactly six uppercase ASCII letters or digits count. "ZX7Q4K" is kept; "zx7q4k" or
    // "ZX7Q4" store an empty locator, so nothing is retrieved.
    const bool isLocator = bookingLocator.size() == 6
                           && std::all_of(bookingLocator.begin(), bookingLocator.end(),
                                          [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
    m_reopenLocator = isLocator ? bookingLocator : std::string();
}

std::string XmlSelectSession::Call(const std::string& method, const BodyBuilder& body)
{
    // Permission and locator are taken and cleared before anything is sent, so they are used up
    // whether the call answers or throws. m_renewalAllowed starts true, which lets the session's
    // first call renew.
    const bool mayRenew = m_renewalAllowed;
    const std::string reopenLocator = std::exchange(m_reopenLocator, {});
    m_renewalAllowed = false;
    // The first call, or the first after EndSession, signs on here.
    if (m_token.empty())
        BeginSession();
    try {
        return CallOnce(method, body(m_token));
    } catch (const HostCallError& error) {
        // Rethrows unless renewal was allowed and the error number equals the one for
        // FailureKind::SessionExpired.
        if (!mayRenew || error.number() != ErrorNumber(FailureKind::SessionExpired))
            throw;
    }
    // Replaces the token with a fresh one before anything is resent.
    BeginSession();
    if (!reopenLocator.empty()) {
        // The retrieval entry is "*" plus the locator, e.g. "*ZX7Q4K". It goes through CallOnce
        // directly, so it cannot renew again itself.
        const std::string entry = "*" + reopenLocator;
        const std::string screen = CallOnce(soap::kSubmitTerminalTransaction,
                                            soap::BuildSubmitTerminalTransaction(m_token, entry));
        // The reported entry and screen let the owner show the retrieval among its own entries.
        if (m_ownEntryReport)
            m_ownEntryReport(entry, screen);
    }
    // The body is rebuilt from the new token. A second failure here propagates, with no further
    // renewal.
    return CallOnce(method, body(m_token));
}

std::string XmlSelectSession::SubmitTerminalTransaction(const std::string& entry)
{
    // `entry` is captured by reference; the builder is only run inside Call, while `entry` is
    // still alive.
    return Call(soap::kSubmitTerminalTransaction,
                [&entry](const std::string& token) { return soap::BuildSubmitTerminalTransaction(token, entry); });
}

std::optional<std::string> BuildStructuredDataCall(const std::string& endpoint, const std::string& token,
                                                   const std::string& request, const std::string& applicationHeader)
{
    // The application header is passed on only for an endpoint on this computer; any other
    // endpoint gets an empty header.
    return soap::BuildSubmitXmlOnSession(token, request, IsThisComputer(endpoint) ? applicationHeader : "");
}

std::string XmlSelectSession::SubmitXmlOnSession(const std::string& request, const std::string& applicationHeader)
{
    // The probe is built with an empty token only to test that the request is well-formed. It runs
    // before any sign-on or sending.
    const std::optional<std::string> probe = BuildStructuredDataCall(m_settings.endpoint, "", request,
                                                                     applicationHeader);
    if (!probe) {
        // A rejected request uses up renewal permission and the locator, as a sent call would in
        // Call.
        m_renewalAllowed = false;
        m_reopenLocator.clear();
        throw Failure(FailureKind::BadRequest, "The structured-data request is not well-formed XML and was not sent.");
    }
    return Call(soap::kSubmitXmlOnSession, [&](const std::string& token) {
        // Dereferenced without a check: the probe above was built from the same request and
        // header.
        return *BuildStructuredDataCall(m_settings.endpoint, token, request, applicationHeader);
    });
}

void XmlSelectSession::EndSession() noexcept
{
    // Nothing to end when no token is held or no transport was ever built.
    if (m_token.empty() || !m_transport)
        return;
    // The token is moved out and the member cleared before posting. A later call then signs on
    // anew even if the sign-off fails; the clear leaves the moved-from string surely empty.
    const std::string token = std::move(m_token);
    m_token.clear();
    try {
        // The answer is ignored, and the catch below keeps the noexcept promise.
        m_transport->Post(soap::kEndSession, soap::BuildEndSession(token), kEndSessionTimeoutMs);
    } catch (...) {
        // The host ends an abandoned session by itself after its idle time.
    }
}

} // namespace tolvik::xmlselect
