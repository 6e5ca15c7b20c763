#include "xmlselect/Credentials.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace tolvik::xmlselect {

namespace {

// Empty when the keyring has no such entry or cannot be reached in time.
std::string ReadKeyringEntry(const char* key)
{
    // The job deletes itself when it finishes, also after we stopped waiting.
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kKeyringService));
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(QString::fromLatin1(key));
    std::string value;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&value, &loop](QKeychain::Job* finished) {
        if (finished->error() == QKeychain::NoError)
            value = static_cast<QKeychain::ReadPasswordJob*>(finished)->textData().toStdString();
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return value;
}

constexpr int kProbeTimeoutMs = 5000;
constexpr int kWriteTimeoutMs = 30000;

// What a failed keyring job means for the agent. The keyring library's own
// text is often only "Unknown error".
std::string PlainReason(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
        return "no system keyring (Secret Service or KWallet) is running in this session";
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return "the system keyring refused access";
    case QKeychain::NotImplemented:
        return "this system has no keyring Tolvik can use";
    default: {
        const std::string detail = job.errorString().toStdString();
        const bool plain = !detail.empty() && detail != "Unknown error";
        return "no system keyring (Secret Service or KWallet) can be reached in this session"
               + (plain ? " (" + detail + ")" : std::string());
    }
    }
}

// Waits for the job to finish; false when it did not within `timeoutMs`.
bool RunJob(QKeychain::Job* job, int timeoutMs, const std::function<void(QKeychain::Job&)>& finished)
{
    // The job deletes itself when it finishes, also after we stopped waiting.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    bool done = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* ended) {
        done = true;
        finished(*ended);
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done;
}

// Empty when written, else the keyring's reason.
std::string WriteKeyringEntry(const char* key, const std::string& value)
{
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(kKeyringService));
    job->setKey(QString::fromLatin1(key));
    job->setTextData(QString::fromStdString(value));
    std::string problem;
    if (!RunJob(job, kWriteTimeoutMs, [&problem](QKeychain::Job& ended) {
            if (ended.error() != QKeychain::NoError)
                problem = PlainReason(ended);
        }))
        return "the system keyring did not answer in time";
    return problem;
}

class SystemKeyring : public CredentialKeyring {
public:
    std::string Unreachable() override
    {
        // A read answers "no such entry" from a keyring that works.
        auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kKeyringService));
        job->setKey(QString::fromLatin1(kKeyringUserEntry));
        std::string problem;
        if (!RunJob(job, kProbeTimeoutMs, [&problem](QKeychain::Job& ended) {
                if (ended.error() != QKeychain::NoError && ended.error() != QKeychain::EntryNotFound)
                    problem = PlainReason(ended);
            }))
            return "the system keyring did not answer within " + std::to_string(kProbeTimeoutMs / 1000) + " seconds";
        return problem;
    }

    std::string Store(const Credentials& credentials) override
    {
        std::string problem = WriteKeyringEntry(kKeyringUserEntry, credentials.user);
        if (problem.empty())
            problem = WriteKeyringEntry(kKeyringPasswordEntry, credentials.password);
        return problem;
    }
};

std::string ReadVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

Credentials ReadCredentialsFromKeyringOrEnvironment()
{
    Credentials credentials;
    credentials.user = ReadKeyringEntry(kKeyringUserEntry);
    credentials.password = ReadKeyringEntry(kKeyringPasswordEntry);
    if (credentials.user.empty())
        credentials.user = ReadVariable(kUserVariable);
    if (credentials.password.empty())
        credentials.password = ReadVariable(kPasswordVariable);
    return credentials;
}

std::unique_ptr<CredentialKeyring> MakeSystemKeyring()
{
    return std::make_unique<SystemKeyring>();
}

} // namespace tolvik::xmlselect
