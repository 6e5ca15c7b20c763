#pragma once
// The steps of tolvik --store-xmlselect-credentials: make sure the keyring
// answers, then ask for the user and the password and store them.
#include "xmlselect/Credentials.h"

#include <functional>
#include <ostream>
#include <string>

namespace tolvik::xmlselect {

// Asks one question and gives the answer; `hidden` for the password.
using AskLine = std::function<std::string(const char* prompt, bool hidden)>;

// Returns the exit code; says what happened on `messages`.
int StoreCredentialsCommand(CredentialKeyring& keyring, const AskLine& ask, std::ostream& messages);

} // namespace tolvik::xmlselect
