/*
 * Runs StoreCredentialsCommand against a fake keyring and a scripted prompt, checking its exit
 * code, the prompts it shows, what it stores and the messages it writes. An unreachable keyring
 * must be reported before any prompt, and an empty password stores nothing. A keyring that refuses
 * the store gives exit code 1, with its reason passed on.
 */
#include "xmlselect/StoreCredentialsCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace tolvik::xmlselect {
namespace {

// Each string field, empty by default, is what the matching method returns; a non-empty one stands
// for a problem. Store records every credential it is given, even when it then reports a problem.
class FakeKeyring : public CredentialKeyring {
public:
    std::string unreachable, storeProblem;
    std::vector<Credentials> stored;
    std::string Unreachable() override { return unreachable; }
    std::string Store(const Credentials& credentials) override
    {
        stored.push_back(credentials);
        return storeProblem;
    }
};

struct CommandRun {
    int exitCode = 0;
    std::vector<std::string> asked;
    std::string messages;
};

CommandRun StoreWith(FakeKeyring& keyring, std::vector<std::string> answers)
{
    CommandRun run;
    std::ostringstream messages;
    run.exitCode = StoreCredentialsCommand(
        keyring,
        [&](const char* prompt, bool) {
            run.asked.emplace_back(prompt);
            std::string answer = answers.empty() ? "" : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return answer;
        },
        messages);
    run.messages = messages.str();
    return run;
}

TEST(StoreCredentialsCommandTest, NoKeyringIsToldBeforeAnythingIsAsked)
{
    FakeKeyring keyring;
    keyring.unreachable = "no system keyring (Secret Service or KWallet) can be reached in this session";
    const CommandRun run = StoreWith(keyring, {"agency1", "s3cret"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.asked.empty());
    EXPECT_TRUE(keyring.stored.empty());
    EXPECT_NE(run.messages.find("cannot be stored: no system keyring"), std::string::npos) << run.messages;
    // The message names the user's environment variable, so an unreachable keyring still leaves
    // the user a way forward.
    EXPECT_NE(run.messages.find("TOLVIK_XMLSELECT_USER"), std::string::npos) << run.messages;
}

TEST(StoreCredentialsCommandTest, AsksAndStoresOrSaysWhyNot)
{
    FakeKeyring keyring;
    CommandRun run = StoreWith(keyring, {"agency1", "s3cret"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.asked, (std::vector<std::string>{"XML Select user: ", "XML Select password: "}));
    ASSERT_EQ(keyring.stored.size(), 1u);
    EXPECT_EQ(keyring.stored[0].user, "agency1");
    EXPECT_EQ(keyring.stored[0].password, "s3cret");
    // The password never appears in the messages.
    EXPECT_EQ(run.messages.find("s3cret"), std::string::npos);

    // An empty password ends the command with 1, and the stored count stays at 1 from the earlier
    // run.
    run = StoreWith(keyring, {"agency1", ""});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(keyring.stored.size(), 1u);

    keyring.storeProblem = "the system keyring refused access";
    run = StoreWith(keyring, {"agency1", "s3cret"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.messages.find("did not take them: the system keyring refused access"), std::string::npos);
}

} // namespace
} // namespace tolvik::xmlselect
