/*
 * Runs the credentials command against the system keyring. It hands the command a line reader that
 * prompts on standard error and, for hidden input on a terminal, turns echo off while the line is
 * read.
 */
#include "app/xmlselect_module/StoreCredentials.h"

#include "xmlselect/StoreCredentialsCommand.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

namespace tolvik {

namespace {

std::string ReadLine(const char* prompt, bool hidden)
{
    std::cerr << prompt << std::flush;
    termios saved{};
    // When standard input is not a terminal, as with piped input, hidden changes nothing and no
    // terminal state is touched.
    const bool terminal = hidden && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        // Echo is put back even when getline met end of input. A trailing carriage return is
        // dropped below.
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
    const std::unique_ptr<xmlselect::CredentialKeyring> keyring = xmlselect::MakeSystemKeyring();
    return xmlselect::StoreCredentialsCommand(*keyring, &ReadLine, std::cerr);
}

} // namespace tolvik
