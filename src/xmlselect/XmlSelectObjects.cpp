/*
 * Adapts one shared XML Select session to the terminal and XML-channel objects. The factory gives
 * each object it creates the same session for as long as any of them holds it. The terminal splits
 * each reply screen into lines that it keeps for reading; the channel passes requests straight
 * through.
 */
#include "xmlselect/XmlSelectObjects.h"

#include "xmlselect/ScreenText.h"

#include <limits>

namespace tolvik::xmlselect {

namespace {

// What the terminal product reports for a line index out of range (DISP_E_BADINDEX).
constexpr int32_t kBadIndexError = static_cast<int32_t>(0x8002000Bu);

} // namespace

void XmlSelectTerminal::SendCommand(const std::string& text)
{
    // The reply of the previous entry stays readable when this one fails.
    m_lines = ScreenTextToLines(m_session->SubmitTerminalTransaction(UnwrapFormat(text)));
}

void XmlSelectTerminal::SetOwnEntryReport(OwnEntryReport report)
{
    // An empty report clears the session's hook instead of wrapping a null function.
    if (!report) {
        m_session->SetOwnEntryReport(nullptr);
        return;
    }
    m_session->SetOwnEntryReport([report = std::move(report)](const std::string& entry, const std::string& screen) {
        report(entry, ScreenTextToLines(screen));
    });
}

int16_t XmlSelectTerminal::GetLineCount()
{
    // The count is clamped, so a reply of 40000 lines reports 32767 rather than wrapping to a
    // negative count.
    return static_cast<int16_t>(std::min<std::size_t>(m_lines.size(), std::numeric_limits<int16_t>::max()));
}

std::string XmlSelectTerminal::GetLine(int16_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_lines.size())
        throw HostCallError(kBadIndexError, "Invalid index");
    return m_lines[static_cast<std::size_t>(index)];
}

std::string XmlSelectTerminal::FetchText()
{
    std::string text;
    for (const std::string& line : m_lines)
        text += line + "\n";
    return text;
}

std::string XmlSelectXmlChannel::SubmitRequest(const std::string& request, const std::string& header)
{
    return m_session->SubmitXmlOnSession(request, header);
}

std::shared_ptr<XmlSelectSession> XmlSelectObjectFactory::SharedSession()
{
    std::shared_ptr<XmlSelectSession> session = m_session.lock();
    // The session is held only weakly. Once every terminal and channel is gone it is destroyed,
    // and the next object gets a new session built from the settings and credentials.
    if (!session) {
        session = std::make_shared<XmlSelectSession>(m_settings, m_credentials);
        m_session = session;
    }
    return session;
}

std::unique_ptr<ITerminalObject> XmlSelectObjectFactory::CreateTerminalObject()
{
    return std::make_unique<XmlSelectTerminal>(SharedSession());
}

std::unique_ptr<IXmlChannelObject> XmlSelectObjectFactory::CreateXmlChannelObject()
{
    return std::make_unique<XmlSelectXmlChannel>(SharedSession());
}

} // namespace tolvik::xmlselect
