#pragma once
// The agency's web-service user and password. They come from the system
// keyring (service "Tolvik XML Select", entries "user" and "password") and,
// for each one the keyring does not have, from the environment variables
// TOLVIK_XMLSELECT_USER and TOLVIK_XMLSELECT_PASSWORD. They are never written
// to a file, the log or a message.
#include <functional>
#include <memory>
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

// The system keyring as the command that stores the credentials uses it.
class CredentialKeyring {
public:
    virtual ~CredentialKeyring() = default;
    // Empty when the keyring answers; else, in plain words, why it cannot be used.
    virtual std::string Unreachable() = 0;
    // Stores both. Empty when stored, else what went wrong, in plain words.
    virtual std::string Store(const Credentials& credentials) = 0;
};

// The system keyring (Secret Service, KWallet). Needs a running Qt application object.
std::unique_ptr<CredentialKeyring> MakeSystemKeyring();

} // namespace tolvik::xmlselect
