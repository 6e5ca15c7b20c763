#include "host/HostConnection.h"

#include "common/EntryText.h"
#include "common/TextNumbers.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

namespace tolvik {

namespace {

// E_POINTER: what the automation layer reports for a call on a missing object.
constexpr int32_t kNoObjectError = static_cast<int32_t>(0x80004003u);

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

std::optional<char> FirstControlCharacter(const std::string& text)
{
    for (char c : text)
        if (IsControlCharacter(c))
            return c;
    return std::nullopt;
}

// The entry as the log may show it: control characters left out, so that a
// card number they split is still masked whole.
std::string WithoutControlCharacters(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (!IsControlCharacter(c))
            kept += c;
    return kept;
}

std::string LogFilePath(const std::string& folder)
{
    return (std::filesystem::path(folder) / "logs.txt").string();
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
    return "Error (" + std::to_string(error.number()) + ") " + error.description() + "\r\n" + "Error Code in Hex - "
           + hex;
}

std::string OpenHostSession(HostSession& host)
{
    host.objTerminal.reset();
    try {
        if (host.hostFactory)
            host.objTerminal = host.hostFactory->CreateTerminalObject();
    } catch (const HostCallError&) {
        host.objTerminal.reset();
    }
    if (!host.objTerminal) {
        host.Message("Err creating HostAccess Terminal Object");
        return "";
    }
    // The booking a renewed web-service session retrieves again is an entry too.
    host.objTerminal->SetOwnEntryReport([&host](const std::string& entry, const std::vector<std::string>& reply) {
        if (host.appendToActions)
            host.appendToActions("\r\nCmd : " + entry);
        host.log.LogRequest(entry);
        host.log.LogResponseLines(reply);
    });

    if (!host.log.HasProblemReporter()) {
        const std::string text = "Tolvik cannot write its log file logs.txt in " + host.programFolder
                                 + ". This run is not being logged.";
        host.log.SetProblemReporter([&host, text](const std::string&) { host.Message(text); });
    }
    host.log.OpenLog(LogFilePath(host.programFolder));

    std::string banner;
    try {
        SendTerminalCommand(host, "OP/W*");
        banner = host.objTerminal->GetLine(0);
    } catch (const HostCallError& error) {
        // The sign-in cannot be proven; the start-up reports its own failure after this.
        host.Message(DescribeHostCallError(error), kApplicationTitle, MessageIcon::Error);
        return "";
    }

    if (banner.starts_with("*APOLLO*"))
        return "FAIL";
    if (banner.starts_with(" *GALILEO*")) {
        try {
            host.objXmlChannel = host.hostFactory->CreateXmlChannelObject();
        } catch (const HostCallError&) {
            host.objXmlChannel.reset();
        }
        // Without the structured-data object no booking can be read.
        if (!host.objXmlChannel)
            return "";
        host.strApplicationHeader = BuildApplicationHeader(host.identity);
        return "OK";
    }
    if (banner.starts_with("SIGN IN"))
        return "SIGN IN";
    return "";
}

void CloseHostConnection(HostSession& host)
{
    host.log.CloseLog();
    host.objTerminal.reset();
    host.objXmlChannel.reset();
}

void AllowSessionRenewal(const HostSession& host, const std::string& bookingLocator)
{
    if (host.objTerminal)
        host.objTerminal->AllowRenewalForNextCall(bookingLocator);
}

ITerminalObject& Terminal(const HostSession& host)
{
    if (!host.objTerminal)
        throw HostCallError(kNoObjectError, "HostAccess Terminal Object not created");
    return *host.objTerminal;
}

IXmlChannelObject& XmlChannel(const HostSession& host)
{
    if (!host.objXmlChannel)
        throw HostCallError(kNoObjectError, "Structured data object not created");
    return *host.objXmlChannel;
}

void SendTerminalCommand(HostSession& host, const std::string& entry)
{
    // Whatever built the entry, a line break or another control character
    // would end or garble it on the host: it does not leave.
    if (const std::optional<char> c = FirstControlCharacter(entry)) {
        host.log.WriteLogLine("Entry not sent, it holds " + ForbiddenCharacterName(*c) + ": "
                              + MaskCardNumbers(WithoutControlCharacters(entry)));
        throw HostCallError(kEntryRefusedError,
                            "The entry holds " + ForbiddenCharacterName(*c) + " and was not sent to the host");
    }
    if (host.appendToActions)
        host.appendToActions("\r\nCmd : " + entry);
    Terminal(host).SendCommand(WrapFormat(entry));
    host.strLastCommand = entry;
    host.log.LogRequest(entry);
    host.log.LogResponse(*host.objTerminal);
}

bool ReplyContainsText(const HostSession& host, const std::string& text)
{
    const std::string wanted = ToLower(text);
    for (const std::string& line : ReadReplyLines(host.objTerminal.get(), false))
        if (ToLower(line).find(wanted) != std::string::npos)
            return true;
    return false;
}

void ShowCommandError(const HostSession& host, const std::string& title)
{
    std::string message = "[Command] \r\n" + host.strLastCommand + "\r\n\r\n[Response]\r\n";
    bool first = true;
    for (std::string line : MaskCardNumbersInLines(ReadReplyLines(host.objTerminal.get(), false))) {
        line = RemoveAll(RemoveAll(line, "<CARRIAGE_RETURN/>"), "<SOM/>");
        if (!first)
            message += "\r\n";
        message += line;
        first = false;
    }
    // The entry may carry a card number (a form of payment): never shown in clear.
    host.Message(MaskCardNumbers(message), title, MessageIcon::Error);
}

void CopyReplyLines(ITerminalObject& terminal, TerminalReply& reply)
{
    reply.arrLines = ReadReplyLines(&terminal, true);
    reply.lngLineCount = static_cast<int32_t>(reply.arrLines.size());
}

} // namespace tolvik
