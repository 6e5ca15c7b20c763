#pragma once
// The error numbers of the web-service backend: one stable number per kind of
// failure, in the interface-specific range of the automation error codes, so
// the "Error (n) ..." messages read like those of the terminal product.
#include "host/HostObjects.h"

#include <cstdint>
#include <string>

namespace tolvik::xmlselect {

enum class FailureKind : uint32_t {
    BadConfiguration = 0x80042001u,  // endpoint or profile missing or unusable
    InsecureEndpoint = 0x80042002u,  // http:// to a host that is not this machine
    NoCredentials = 0x80042003u,     // no user or password in the keyring or the environment
    NoConnection = 0x80042004u,      // host not found, connection refused, network down
    TlsFailure = 0x80042005u,        // certificate or handshake refused
    Timeout = 0x80042006u,           // no complete answer within the time limit
    HttpStatus = 0x80042007u,        // an HTTP status other than 200 (and 401/403)
    NotAuthorized = 0x80042008u,     // HTTP 401 or 403: user or password refused
    SoapFault = 0x80042009u,         // the service answered with a SOAP Fault
    NotXml = 0x8004200Au,            // the answer is not the expected SOAP document
    SessionExpired = 0x8004200Bu,    // the session token timed out and was not renewed
    ConnectionDropped = 0x8004200Cu, // the service closed the connection before answering
    BadRequest = 0x8004200Du,        // a structured-data request that is not well-formed XML
};

inline int32_t ErrorNumber(FailureKind kind)
{
    return static_cast<int32_t>(static_cast<uint32_t>(kind));
}

inline HostCallError Failure(FailureKind kind, const std::string& description)
{
    return HostCallError(ErrorNumber(kind), description);
}

// A failure after the request was written: the host may have run the entry.
inline HostCallError FailureAfterSending(FailureKind kind, const std::string& description)
{
    return HostCallError(ErrorNumber(kind), description, true);
}

} // namespace tolvik::xmlselect
