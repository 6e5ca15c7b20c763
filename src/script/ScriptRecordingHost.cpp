/*
 * Wraps a host object factory so that every terminal entry and structured-data request goes into
 * the script transcript before it is passed on. The recording objects own the inner objects they
 * wrap and forward everything else to them unchanged. Card numbers are masked and each entry is
 * put on one transcript line before it is written.
 */
#include "script/ScriptRecordingHost.h"

#include "host/Logging.h"
#include "script/ScriptTranscript.h"

#include <string>

namespace tolvik::script {

namespace {

class RecordingTerminal : public ITerminalObject {
public:
    RecordingTerminal(std::unique_ptr<ITerminalObject> inner, ScriptTranscript& transcript)
        : m_inner(std::move(inner)), m_transcript(transcript)
    {
    }
    void SendCommand(const std::string& text) override
    {
        // The transcript line is written before the command goes to the host, so an entry that
        // fails still appears. The command itself is sent exactly as given.
        m_transcript.WriteLine("> " + OneLine(MaskCardNumbers(UnwrapFormat(text))));
        m_inner->SendCommand(text);
    }
    int16_t GetLineCount() override { return m_inner->GetLineCount(); }
    std::string GetLine(int16_t index) override { return m_inner->GetLine(index); }
    std::string FetchText() override { return m_inner->FetchText(); }
    void AllowRenewalForNextCall(const std::string& bookingLocator) override
    {
        m_inner->AllowRenewalForNextCall(bookingLocator);
    }
    void SetOwnEntryReport(OwnEntryReport report) override
    {
        // Entries the terminal makes by itself are written to the transcript too. The callback
        // captures this, and the inner terminal that keeps it is owned by m_inner, so it is
        // destroyed along with this object. An empty report is only transcribed.
        m_inner->SetOwnEntryReport(
            [this, report = std::move(report)](const std::string& entry, const std::vector<std::string>& reply) {
                m_transcript.WriteLine("> " + OneLine(MaskCardNumbers(entry)));
                if (report)
                    report(entry, reply);
            });
    }

private:
    std::unique_ptr<ITerminalObject> m_inner;
    ScriptTranscript& m_transcript;
};

class RecordingChannel : public IXmlChannelObject {
public:
    RecordingChannel(std::unique_ptr<IXmlChannelObject> inner, ScriptTranscript& transcript)
        : m_inner(std::move(inner)), m_transcript(transcript)
    {
    }
    std::string SubmitRequest(const std::string& request, const std::string& header) override
    {
        std::string line;
        line.reserve(request.size());
        // CR and LF are removed so that the request fits on one transcript line. The header is not
        // written, and the original request is passed on.
        for (char c : request)
            if (c != '\r' && c != '\n')
                line += c;
        m_transcript.WriteLine("@ " + MaskCardNumbers(line));
        return m_inner->SubmitRequest(request, header);
    }

private:
    std::unique_ptr<IXmlChannelObject> m_inner;
    ScriptTranscript& m_transcript;
};

} // namespace

ScriptRecordingHost::ScriptRecordingHost(std::shared_ptr<IHostObjectFactory> inner, ScriptTranscript& transcript)
    : m_inner(std::move(inner)), m_transcript(transcript)
{
}

std::unique_ptr<ITerminalObject> ScriptRecordingHost::CreateTerminalObject()
{
    auto terminal = m_inner->CreateTerminalObject();
    // A null result from the inner factory is passed on as null rather than wrapped.
    if (!terminal)
        return nullptr;
    return std::make_unique<RecordingTerminal>(std::move(terminal), m_transcript);
}

std::unique_ptr<IXmlChannelObject> ScriptRecordingHost::CreateXmlChannelObject()
{
    auto channel = m_inner->CreateXmlChannelObject();
    if (!channel)
        return nullptr;
    return std::make_unique<RecordingChannel>(std::move(channel), m_transcript);
}

} // namespace tolvik::script
