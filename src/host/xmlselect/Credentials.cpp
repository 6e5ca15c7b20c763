/*
 * Reads and stores the web-service user and password through QKeychain jobs. Each job runs to its
 * end inside a local event loop, so callers get a plain synchronous answer. Reading falls back to
 * the environment field by field: a user from the keyring can pair with a password from the
 * environment. Storing writes the user first and the password only after the user was stored, and
 * returns the first problem text.
 */
#include "host/xmlselect/Credentials.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

#include <cstdlib>

namespace tolvik::xmlselect {

namespace {

// Empty when the keyring has no such entry or cannot be reached in time.
std::string ReadKeyringEntry(const char* key)
{
    // The job deletes itself when it finishes, also after we stopped waiting.
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kKeyringService));
    job->setAutoDelete(true);
    // With the insecure fallback off, a keyring that cannot be used ends the job with an error and
    // the value stays empty.
    job->setInsecureFallback(false);
    job->setKey(QString::fromLatin1(key));
    std::string value;
    QEventLoop loop;
    // The connection uses `loop` as its context, so Qt drops it when `loop` is destroyed on
    // return; a job that finishes after the timeout cannot write to the gone locals.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&value, &loop](QKeychain::Job* finished) {
        if (finished->error() == QKeychain::NoError)
            value = static_cast<QKeychain::ReadPasswordJob*>(finished)->textData().toStdString();
        loop.quit();
    });
    // Whichever comes first, the job's finished signal or this 5-second timer, ends the wait; on
    // timeout `value` is still empty.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    job->start();
    // The wait still runs other events but holds back clicks and keys, so the agent cannot start
    // another action in the middle of a keyring call.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return value;
}

// Empty when written, else the keyring's reason.
std::string WriteKeyringEntry(const char* key, const std::string& value)
{
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(kKeyringService));
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(QString::fromLatin1(key));
    job->setTextData(QString::fromStdString(value));
    // A wait ended by the 30-second timer returns this text; a finished job replaces it with "" or
    // the keyring's own error string.
    std::string problem = "the keyring did not answer in time";
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&problem, &loop](QKeychain::Job* finished) {
        problem = finished->error() == QKeychain::NoError ? "" : finished->errorString().toStdString();
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return problem;
}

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

std::string StoreCredentialsInKeyring(const Credentials& credentials)
{
    std::string problem = WriteKeyringEntry(kKeyringUserEntry, credentials.user);
    // When writing the password fails, the user entry written just before stays in the keyring.
    if (problem.empty())
        problem = WriteKeyringEntry(kKeyringPasswordEntry, credentials.password);
    return problem;
}

} // namespace tolvik::xmlselect
