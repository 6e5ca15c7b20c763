#pragma once
// Host connection and terminal command channel (AgencyAPI).
#include "agency/AgencyAPI.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvik {

struct TerminalReply {
    int32_t lngLineCount = 0;
    std::vector<std::string> arrLines; // indexes 0 .. lngLineCount - 1, markers included
};

// "OK", "FAIL", "SIGN IN" or "".
std::string OpenHostConnection(AgencyAPI& api);
void CloseHostConnection(AgencyAPI& api);
// Echoes, sends and logs one entry. A failed SendCommand propagates as
// HostCallError; strLastCommand then keeps its previous value.
void SendTerminalCommand(AgencyAPI& api, const std::string& entry);
bool ReplyContainsText(const AgencyAPI& api, const std::string& text);
void ShowCommandError(const AgencyAPI& api, const std::string& title);
void CopyReplyLines(ITerminalObject& terminal, TerminalReply& reply);

// The terminal and structured-data objects; a missing object throws HostCallError.
ITerminalObject& Terminal(const AgencyAPI& api);
IXmlChannelObject& XmlChannel(const AgencyAPI& api);

// The application header built from the installation identity.
std::string BuildApplicationHeader(const HostIdentity& identity);

// "Error (" n ") " description CR LF "Error Code in Hex - " HEX, the report of a failed host call.
std::string DescribeHostCallError(const HostCallError& error);

} // namespace tolvik
