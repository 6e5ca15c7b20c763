#include "app/xmlselect_module/StoreCredentials.h"

#include "xmlselect/Credentials.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace tolvik {

namespace {

std::string ReadLine(const char* prompt, bool hidden)
{
    std::cerr << prompt << std::flush;
    termios saved{};
    const bool terminal = hidden && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << '\n';
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

int StoreXmlSelectCredentials()
{
    xmlselect::Credentials credentials;
    credentials.user = ReadLine("XML Select user: ", false);
    credentials.password = ReadLine("XML Select password: ", true);
    if (!credentials.Complete()) {
        std::cerr << "tolvik: nothing stored: the user and the password must not be empty\n";
        return 1;
    }
    const std::string problem = xmlselect::StoreCredentialsInKeyring(credentials);
    if (!problem.empty()) {
        std::cerr << "tolvik: the system keyring did not take them (" << problem << ").\n"
                  << "Without a keyring, set " << xmlselect::kUserVariable << " and " << xmlselect::kPasswordVariable
                  << " in the environment that starts Tolvik.\n";
        return 1;
    }
    std::cerr << "Stored in the system keyring under \"" << xmlselect::kKeyringService << "\".\n";
    return 0;
}

} // namespace tolvik
