/*
 * Runs the credential-storing command in three steps: it checks that the keyring can be reached,
 * asks for the user and the password, then stores them. Each outcome is reported on `messages`,
 * with exit code 0 for success and 1 for any refusal.
 */
#include "xmlselect/StoreCredentialsCommand.h"

namespace tolvik::xmlselect {

namespace {

void TellEnvironmentInstead(std::ostream& messages)
{
    messages << "Without a keyring, set " << kUserVariable << " and " << kPasswordVariable
             << " in the environment that starts Tolvik.\n";
}

} // namespace

int StoreCredentialsCommand(CredentialKeyring& keyring, const AskLine& ask, std::ostream& messages)
{
    // This check comes before any question, so the agent is never asked for a password that could
    // not be kept.
    if (const std::string why = keyring.Unreachable(); !why.empty()) {
        messages << "tolvik: the user and password cannot be stored: " << why << ".\n";
        TellEnvironmentInstead(messages);
        return 1;
    }
    Credentials credentials;
    credentials.user = ask("XML Select user: ", false);
    credentials.password = ask("XML Select password: ", true);
    if (!credentials.Complete()) {
        messages << "tolvik: nothing stored: the user and the password must not be empty\n";
        return 1;
    }
    const std::string problem = keyring.Store(credentials);
    // The local copy of the password is overwritten with zeros whether the store succeeded or
    // failed.
    credentials.password.assign(credentials.password.size(), '\0');
    if (!problem.empty()) {
        messages << "tolvik: the system keyring did not take them: " << problem << ".\n";
        TellEnvironmentInstead(messages);
        return 1;
    }
    messages << "Stored in the system keyring under \"" << kKeyringService << "\".\n";
    return 0;
}

} // namespace tolvik::xmlselect
