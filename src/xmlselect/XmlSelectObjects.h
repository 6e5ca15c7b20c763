#pragma once
// The terminal object and the structured-data object on one XML Select
// session, and the factory that makes them.
#include "host/HostObjects.h"
#include "xmlselect/XmlSelectSession.h"

#include <memory>
#include <string>
#include <vector>

namespace tolvik::xmlselect {

class XmlSelectTerminal : public ITerminalObject {
public:
    explicit XmlSelectTerminal(std::shared_ptr<XmlSelectSession> session) : m_session(std::move(session)) {}

    // The service takes the bare entry: the "<FORMAT>" wrapping is removed.
    void SendCommand(const std::string& text) override;
    int16_t GetLineCount() override;
    std::string GetLine(int16_t index) override;
    // The service hands out the whole screen text with each entry, so there is
    // nothing further to fetch: the latest reply's lines, one per line.
    std::string FetchText() override;
    void AllowRenewalForNextCall(const std::string& bookingLocator) override
    {
        m_session->AllowRenewalForNextCall(bookingLocator);
    }
    void SetOwnEntryReport(OwnEntryReport report) override;

    XmlSelectSession& Session() { return *m_session; }

private:
    std::shared_ptr<XmlSelectSession> m_session;
    std::vector<std::string> m_lines;
};

class XmlSelectXmlChannel : public IXmlChannelObject {
public:
    explicit XmlSelectXmlChannel(std::shared_ptr<XmlSelectSession> session) : m_session(std::move(session)) {}
    std::string SubmitRequest(const std::string& request, const std::string& header) override;

private:
    std::shared_ptr<XmlSelectSession> m_session;
};

// Both objects share one session, which signs off when both are released.
// Making them does not reach the service: the first entry signs on.
class XmlSelectObjectFactory : public IHostObjectFactory {
public:
    XmlSelectObjectFactory(XmlSelectSettings settings, CredentialSource credentials)
        : m_settings(std::move(settings)), m_credentials(std::move(credentials))
    {
    }

    std::unique_ptr<ITerminalObject> CreateTerminalObject() override;
    std::unique_ptr<IXmlChannelObject> CreateXmlChannelObject() override;

private:
    std::shared_ptr<XmlSelectSession> SharedSession();

    XmlSelectSettings m_settings;
    CredentialSource m_credentials;
    std::weak_ptr<XmlSelectSession> m_session;
};

} // namespace tolvik::xmlselect
