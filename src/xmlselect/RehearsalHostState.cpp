/*
 * Fetches the simulated host's state from the loopback service. The endpoint is first checked,
 * then one GET of kRehearsalHostStatePath goes through SoapTransport with the session's
 * credentials, and the body comes back split into lines.
 */
#include "xmlselect/RehearsalHostState.h"

#include "xmlselect/SoapTransport.h"
#include "xmlselect/XmlSelectErrors.h"

#include <sstream>

namespace tolvik::xmlselect {

std::vector<std::string> FetchRehearsalHostState(const XmlSelectSettings& settings, const Credentials& credentials)
{
    bool insecure = false;
    // A non-empty problem means the endpoint cannot be used, and insecure selects which failure
    // kind reports it.
    const std::string problem = CheckEndpoint(settings.endpoint, insecure);
    if (!problem.empty())
        throw Failure(insecure ? FailureKind::InsecureEndpoint : FailureKind::BadConfiguration, problem);
    SoapTransport transport(QUrl(QString::fromStdString(settings.endpoint)), credentials.user, credentials.password,
                            settings.timeoutMs);
    const HttpAnswer answer = transport.Get(kRehearsalHostStatePath);
    // Any status other than 200 is taken to mean the endpoint is not the loopback service.
    if (answer.status != 200)
        throw Failure(FailureKind::HttpStatus,
                      "The host state is only shown by the loopback service tolvik-simservice (HTTP "
                          + std::to_string(answer.status) + " from " + transport.EndpointForMessages() + ").");
    std::vector<std::string> lines;
    std::istringstream in(answer.body);
    // The body is split at LF. A final LF adds no empty line, and a CR before an LF stays in the
    // line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace tolvik::xmlselect
