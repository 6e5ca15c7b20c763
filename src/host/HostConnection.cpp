#include "host/HostConnection.h"

#include <cstdio>
#include <exception>

namespace tolvik {

namespace {

// E_POINTER: what the automation layer reports for a call on a missing object.
constexpr int32_t kNoObjectError = static_cast<int32_t>(0x80004003u);

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ContainsIgnoringCase(const std::string& text, const std::string& part)
{
    if (part.size() > text.size())
        return false;
    for (size_t start = 0; start + part.size() <= text.size(); ++start) {
        size_t k = 0;
        while (k < part.size() && LowerAscii(text[start + k]) == LowerAscii(part[k]))
            ++k;
        if (k == part.size())
            return true;
    }
    return false;
}

void RemoveAll(std::string& text, const std::string& marker)
{
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.erase(at, marker.size());
}

// Lines 0 to count - 1 of the latest reply, or of all but its last line.
// A terminal that fails while the reply is read ends the reply there.
std::vector<std::string> ReadReplyLines(ITerminalObject* terminal, bool withLastLine)
{
    std::vector<std::string> lines;
    if (!terminal)
        return lines;
    try {
        const int count = terminal->GetLineCount();
        const int wanted = withLastLine ? count : count - 1;
        for (int index = 0; index < wanted; ++index)
            lines.push_back(terminal->GetLine(static_cast<int16_t>(index)));
    } catch (const std::exception&) {
    }
    return lines;
}

std::string LogFilePath(const std::string& folder)
{
    if (folder.empty())
        return "logs.txt";
    if (folder.back() == '/' || folder.back() == '\\')
        return folder + "logs.txt";
    return folder + "/logs.txt";
}

} // namespace

std::string BuildApplicationHeader(const HostIdentity& identity)
{
    return "<Application><VendorId>" + identity.VendorId + "</VendorId><VendorType>G</VendorType><SourceId>"
        + identity.SourceId + "</SourceId><SourceType>G</SourceType></Application>";
}

std::string DescribeHostCallError(const HostCallError& error)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(static_cast<uint32_t>(error.number())));
    return "Error (" + std::to_string(error.number()) + ") " + error.description() + "\r\n"
        + "Error Code in Hex - " + hex;
}

std::string OpenHostConnection(AgencyAPI& api)
{
    api.objTerminal.reset();
    try {
        if (api.hostFactory)
            api.objTerminal = api.hostFactory->CreateTerminalObject();
    } catch (const HostCallError&) {
        api.objTerminal.reset();
    }
    if (!api.objTerminal) {
        api.Message("Err creating HostAccess Terminal Object");
        return "";
    }

    if (!api.log.HasProblemReporter()) {
        const std::string text = "Tolvik cannot write its log file logs.txt in " + api.programFolder
            + ". This run is not being logged.";
        api.log.SetProblemReporter([&api, text](const std::string&) { api.Message(text); });
    }
    api.log.OpenLog(LogFilePath(api.programFolder));

    std::string banner;
    try {
        SendTerminalCommand(api, "OP/W*");
        banner = api.objTerminal->GetLine(0);
    } catch (const HostCallError& error) {
        // The sign-in cannot be proven; the start-up reports its own failure after this.
        api.Message(DescribeHostCallError(error), kApplicationTitle, MessageIcon::Error);
        return "";
    }

    if (StartsWith(banner, "*APOLLO*"))
        return "FAIL";
    if (StartsWith(banner, " *GALILEO*")) {
        try {
            api.objXmlChannel = api.hostFactory->CreateXmlChannelObject();
        } catch (const HostCallError&) {
            api.objXmlChannel.reset();
        }
        // Without the structured-data object no booking can be read.
        if (!api.objXmlChannel)
            return "";
        api.strApplicationHeader = BuildApplicationHeader(api.identity);
        api.arrNames.Reset(1);
        api.arrFlights.Reset(1);
        api.strNettAi.clear();
        api.strNettVc.clear();
        api.strPrivateFareNum = "UNKNOWN";
        api.strPublishedFareNum = "UNKNOWN";
        return "OK";
    }
    if (StartsWith(banner, "SIGN IN"))
        return "SIGN IN";
    return "";
}

void CloseHostConnection(AgencyAPI& api)
{
    api.log.CloseLog();
    api.objTerminal.reset();
    api.objXmlChannel.reset();
}

void SendTerminalCommand(AgencyAPI& api, const std::string& entry)
{
    if (api.appendToActions)
        api.appendToActions("\r\nCmd : " + entry);
    if (!api.objTerminal)
        throw HostCallError(kNoObjectError, "HostAccess Terminal Object not created");
    api.objTerminal->SendCommand("<FORMAT>" + entry + "</FORMAT>");
    api.strLastCommand = entry;
    api.log.LogRequest(entry);
    api.log.LogResponse(*api.objTerminal);
}

bool ReplyContainsText(AgencyAPI& api, const std::string& text)
{
    for (const std::string& line : ReadReplyLines(api.objTerminal.get(), false))
        if (ContainsIgnoringCase(line, text))
            return true;
    return false;
}

void ShowCommandError(AgencyAPI& api, const std::string& title)
{
    std::string message = "[Command] \r\n" + api.strLastCommand + "\r\n\r\n[Response]\r\n";
    bool first = true;
    for (std::string line : ReadReplyLines(api.objTerminal.get(), false)) {
        RemoveAll(line, "<CARRIAGE_RETURN/>");
        RemoveAll(line, "<SOM/>");
        if (!first)
            message += "\r\n";
        message += line;
        first = false;
    }
    api.Message(message, title, MessageIcon::Error);
}

void CopyReplyLines(ITerminalObject& terminal, TerminalReply& reply)
{
    reply.arrLines = ReadReplyLines(&terminal, true);
    reply.lngLineCount = static_cast<int32_t>(reply.arrLines.size());
}

} // namespace tolvik
