#pragma once
// Host connection and terminal command channel. The host code works on the
// sections of the module state it needs only: the workstation and the host link.
#include "common/Workstation.h"
#include "host/HostLink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvik {

struct TerminalReply {
    int32_t lngLineCount = 0;
    std::vector<std::string> arrLines; // indexes 0 .. lngLineCount - 1, markers included
};

struct HostSession : Workstation, HostLink {};

// Creates the host objects, opens the log, signs in and reads the banner:
// "OK", "FAIL", "SIGN IN" or "".
std::string OpenHostSession(HostSession& host);
void CloseHostConnection(HostSession& host);
// Echoes, sends and logs one entry. A failed SendCommand propagates as
// HostCallError; strLastCommand then keeps its previous value. An entry that
// holds a control character never reaches the host: it is logged as refused
// and fails the same way, with kEntryRefusedError.
inline constexpr int32_t kEntryRefusedError = static_cast<int32_t>(0x80070057u); // E_INVALIDARG
void SendTerminalCommand(HostSession& host, const std::string& entry);
bool ReplyContainsText(const HostSession& host, const std::string& text);
void ShowCommandError(const HostSession& host, const std::string& title);
void CopyReplyLines(ITerminalObject& terminal, TerminalReply& reply);

// Lets the next host call renew a web-service session that ended, where
// nothing of a run is held (see ITerminalObject::AllowRenewalForNextCall).
void AllowSessionRenewal(const HostSession& host, const std::string& bookingLocator);

// The terminal and structured-data objects; a missing object throws HostCallError.
ITerminalObject& Terminal(const HostSession& host);
IXmlChannelObject& XmlChannel(const HostSession& host);

// The application header built from the installation identity.
std::string BuildApplicationHeader(const HostIdentity& identity);

// "Error (" n ") " description CR LF "Error Code in Hex - " HEX, the report of a failed host call.
std::string DescribeHostCallError(const HostCallError& error);

} // namespace tolvik
