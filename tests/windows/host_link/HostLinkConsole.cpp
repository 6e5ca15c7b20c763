// The host link through the terminal backend, run from a console: the sign-in,
// the booking request, the entries given as arguments, and the close. It
// writes what an agent would see, one line each: "> entry" for the actions
// box, "@ request" and "< response" for the structured-data channel, and
// "! caption | icon | text" for a message box.
//   host_link_console FOLDER [ENTRY...]
// FOLDER receives logs.txt.
#include "agency/AgencyAPI.h"
#include "host/HostConnection.h"
#include "terminal/TerminalBackend.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// CR LF as "\n", so that each box stays on one line.
std::string OneLine(std::string text)
{
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        text.replace(at, 2, "\\n");
    return text;
}

class ConsoleMessenger : public tolvik::IMessenger {
public:
    tolvik::MessageAnswer Show(const tolvik::MessageBoxRequest& request) override
    {
        std::cout << "! " << request.caption << " | " << (request.icon == tolvik::MessageIcon::Error ? "error" : "none")
                  << " | " << OneLine(request.text) << '\n';
        return request.buttons == tolvik::MessageButtons::YesNo ? tolvik::MessageAnswer::No : tolvik::MessageAnswer::Ok;
    }
};

const std::string kBookingRequest =
    "<AgencyPNRBFDisplay_7_0><PNRBFRetrieveMods><CurrentPNR /></PNRBFRetrieveMods></AgencyPNRBFDisplay_7_0>";

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: host_link_console FOLDER [ENTRY...]\n";
        return 2;
    }
    const std::shared_ptr<tolvik::IHostObjectFactory> factory = tolvik::terminal::MakeTerminalObjectFactory();
    ConsoleMessenger messenger;
    tolvik::AgencyAPI api;
    api.hostFactory = factory.get();
    api.messenger = &messenger;
    api.programFolder = argv[1];
    api.appendToActions = [](const std::string& text) {
        std::cout << "> " << text.substr(std::string("\r\nCmd : ").size()) << '\n';
    };
    api.log.SetClock([] { return "10:11:12"; });

    const std::string status = tolvik::OpenHostConnection(api);
    std::cout << "= OpenHostConnection " << (status.empty() ? "(empty)" : status) << '\n';
    if (status == "OK") {
        std::cout << "@ " << kBookingRequest << '\n';
        try {
            std::cout << "< " << tolvik::XmlChannel(api).SubmitRequest(kBookingRequest, api.strApplicationHeader)
                      << '\n';
        } catch (const tolvik::HostCallError& error) {
            api.Message(tolvik::DescribeHostCallError(error), tolvik::kApplicationTitle, tolvik::MessageIcon::Error);
        }
        for (int i = 2; i < argc; ++i) {
            try {
                tolvik::SendTerminalCommand(api, argv[i]);
                tolvik::TerminalReply reply;
                tolvik::CopyReplyLines(tolvik::Terminal(api), reply);
                for (const std::string& line : reply.arrLines)
                    std::cout << "  " << line << '\n';
            } catch (const tolvik::HostCallError& error) {
                api.Message(tolvik::DescribeHostCallError(error), tolvik::kApplicationTitle,
                            tolvik::MessageIcon::Error);
            }
        }
    }
    tolvik::CloseHostConnection(api);
    std::cout << "= CloseHostConnection\n";
    return status == "OK" ? 0 : 1;
}
