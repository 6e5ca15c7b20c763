#pragma once
// The agency's web-service user and password. They come from the system
// keyring (service "Tolvik XML Select", entries "user" and "password") and,
// for each one the keyring does not have, from the environment variables
// TOLVIK_XMLSELECT_USER and TOLVIK_XMLSELECT_PASSWORD. They are never written
// to a file, the log or a message.
#include <functional>
#include <string>

namespace tolvik::xmlselect {

inline constexpr const char* kKeyringService = "Tolvik XML Select";
inline constexpr const char* kKeyringUserEntry = "user";
inline constexpr const char* kKeyringPasswordEntry = "password";
inline constexpr const char* kUserVariable = "TOLVIK_XMLSELECT_USER";
inline constexpr const char* kPasswordVariable = "TOLVIK_XMLSELECT_PASSWORD";

struct Credentials {
    std::string user, password;
    bool Complete() const { return !user.empty() && !password.empty(); }
};

// Reads the credentials when the first call needs them.
using CredentialSource = std::function<Credentials()>;

// Keyring first, then the environment. Needs a running Qt application object.
Credentials ReadCredentialsFromKeyringOrEnvironment();

// Stores both in the system keyring. Empty when stored, else what went wrong.
std::string StoreCredentialsInKeyring(const Credentials& credentials);

} // namespace tolvik::xmlselect
