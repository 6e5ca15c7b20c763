// tolvik-simservice: the XML Select web service on loopback, in front of the
// simulated host, for tests and for rehearsing the web-service set-up.
#include "simservice/SimService.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: tolvik-simservice [--scenario FILE] --listen 127.0.0.1:PORT [--user NAME]\n"
    "                         [--http-fault SPEC]... [--token-idle SECONDS]\n"
    "                         [--max-request-bytes N] [--request-timeout SECONDS]\n"
    "                         [--screen-style lines|unbroken] [--end-item +|\\|]\n"
    "                         [--session-booking none|open]\n"
    "  --scenario FILE     simulated host scenario (default: the built-in one)\n"
    "  --listen ADDR:PORT  loopback address and port; port 0 picks a free one\n"
    "  --user NAME         require HTTP Basic authentication with this user and the\n"
    "                      password in TOLVIK_SIMSERVICE_PASSWORD\n"
    "  --http-fault SPEC   kind=status500|soapfault|delay|drop|dropafter|notxml|expiretoken\n"
    "                      [,method=NAME][,match=TEXT][,skip=N][,times=N][,delay=MS]\n"
    "  --token-idle SECS   session tokens expire after this long unused\n"
    "  --max-request-bytes N\n"
    "                      larger requests are refused with HTTP 413 (default 4194304, 4 MiB)\n"
    "  --request-timeout SECS\n"
    "                      a connection that has not sent a whole request this long\n"
    "                      after it opened or after its last answer is closed (default 30)\n"
    "  --screen-style lines|unbroken\n"
    "                      terminal screens as lines with line feeds (default), or\n"
    "                      unbroken, every row filled to 64 columns\n"
    "  --end-item CHAR     the profile's end item, + (default) or |; the host reads\n"
    "                      | as + when it is |\n"
    "  --session-booking none|open\n"
    "                      every session starts with no booking retrieved, as on the\n"
    "                      real service (default), or finds the scenario's booking\n"
    "                      open, as a terminal beside the tool does\n"
    "It prints \"listening on ADDR:PORT\" once it is ready.\n";

// A whole number from `lowest` up; false when `text` is not one.
bool ToNumber(const std::string& text, long long lowest, long long& value)
{
    // std::stoll throws on text that is not a number or is out of range; both become false.
    try {
        std::size_t used = 0;
        value = std::stoll(text, &used);
        // A value must use up the whole text: "12k" stops after 2 characters and is refused, and
        // so is any value under `lowest`.
        return used == text.size() && value >= lowest;
    } catch (const std::exception&) {
        return false;
    }
}

int Fail(const std::string& text)
{
    std::cerr << "tolvik-simservice: " << text << '\n';
    // Exit status 2 for every argument or start-up error.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::string scenario, listen, user;
    char endItem = '+';
    std::vector<tolvik::simservice::HttpFault> faults;
    tolvik::simservice::SimServiceOptions options;
    // Every option takes a value, so a last argument without one fails as "needs a value", even an
    // unknown option.
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            std::cerr << kUsage;
            return Fail(name + " needs a value");
        }
        // Consumes the value, so the loop moves on to the next option name.
        const std::string value = argv[++i];
        if (name == "--scenario") {
            scenario = value;
        } else if (name == "--listen") {
            listen = value;
        } else if (name == "--user") {
            options.user = value;
        } else if (name == "--http-fault") {
            tolvik::simservice::HttpFault fault;
            std::string error;
            if (!tolvik::simservice::ParseHttpFault(value, fault, error))
                return Fail("--http-fault " + value + ": " + error);
            // Faults are kept until the service exists and are added in command-line order.
            faults.push_back(fault);
        } else if (name == "--token-idle") {
            // A value of 0 keeps tokens from expiring.
            options.tokenIdleSeconds = std::atoi(value.c_str());
        } else if (name == "--max-request-bytes") {
            long long bytes = 0;
            if (!ToNumber(value, 1, bytes))
                return Fail("--max-request-bytes needs a whole number of bytes, not " + value);
            options.maxRequestBytes = bytes;
        } else if (name == "--request-timeout") {
            long long seconds = 0;
            // The upper bound keeps the milliseconds inside an int: a day is 86,400,000 ms.
            if (!ToNumber(value, 1, seconds) || seconds > 24 * 3600)
                return Fail("--request-timeout needs a whole number of seconds up to a day, not " + value);
            options.requestTimeoutMs = static_cast<int>(seconds * 1000);
        } else if (name == "--end-item") {
            if (value != "+" && value != "|")
                return Fail("--end-item is + or |, not " + value);
            // Only "+" or "|" reach this line, so the first character is the whole value.
            endItem = value[0];
        } else if (name == "--session-booking") {
            if (value != "none" && value != "open")
                return Fail("--session-booking is none or open, not " + value);
            options.sessionsFindBookingOpen = value == "open";
        } else if (name == "--screen-style") {
            if (value != "lines" && value != "unbroken")
                return Fail("--screen-style is lines or unbroken, not " + value);
            options.screenStyle = value == "unbroken" ? tolvik::simservice::ScreenStyle::Unbroken
                                                      : tolvik::simservice::ScreenStyle::Lines;
        } else {
            std::cerr << kUsage;
            return Fail("unknown argument " + name);
        }
    }

    // The last colon splits address from port, so "::1:8080" gives the address "::1" and the port
    // "8080".
    const std::size_t colon = listen.rfind(':');
    if (listen.empty() || colon == std::string::npos) {
        std::cerr << kUsage;
        return Fail("--listen ADDRESS:PORT is required");
    }
    // Text that is not an address gives a null address, which is refused below together with
    // non-loopback ones.
    const QHostAddress address(QString::fromStdString(listen.substr(0, colon)));
    bool portOk = false;
    const uint port = QString::fromStdString(listen.substr(colon + 1)).toUInt(&portOk);
    // Plain HTTP with a password: only ever on this machine.
    if (address.isNull() || !address.isLoopback())
        return Fail("the service listens on a loopback address only (127.0.0.1 or ::1), not " + listen);
    // toUInt accepts "70000", so the range is checked here; port 0 passes and asks the system for
    // a free port.
    if (!portOk || port > 65535)
        return Fail("not a port number in " + listen);
    if (!options.user.empty()) {
        // The password comes only from the environment; an unset or empty variable is refused.
        const char* password = std::getenv("TOLVIK_SIMSERVICE_PASSWORD");
        if (!password || !*password)
            return Fail("--user needs the password in TOLVIK_SIMSERVICE_PASSWORD");
        options.password = password;
    }

    std::string error;
    // An empty scenario path loads the built-in scenario, as the error text reflects.
    auto host = tolvik::sim::MakeSimulatedHost(scenario, error);
    if (!host)
        return Fail("cannot load the scenario " + (scenario.empty() ? std::string("(built-in)") : scenario) + ": "
                    + error);

    // The end item is set on the host before the service starts answering calls.
    host->SetEndItem(endItem);
    tolvik::simservice::SimService service(host, options);
    for (const auto& fault : faults)
        service.AddFault(fault);
    const quint16 bound = service.Listen(address, static_cast<quint16>(port));
    if (bound == 0)
        return Fail("cannot listen on " + listen);
    // std::endl flushes, so a process waiting for this line sees it as soon as the service is
    // listening.
    std::cout << "listening on " << address.toString().toStdString() << ':' << bound << std::endl;
    // Runs the event loop; requests are answered only from here on.
    return QCoreApplication::exec();
}
