#pragma once
// The message boxes of a scripted session: each one is written to the
// transcript ("! CAPTION | ICON | TEXT -> ANSWER") and answered without a
// window: OK boxes with OK, Yes/No questions from the answers the script queued.
#include "common/Messenger.h"

#include <deque>
#include <stdexcept>
#include <string>

namespace tolvik::script {

class ScriptTranscript;

// A question came up that the script gave no answer for. Thrown out of the
// handler that asked, so that the session stops instead of waiting.
class UnansweredQuestion : public std::runtime_error {
public:
    explicit UnansweredQuestion(const MessageBoxRequest& request);
    const MessageBoxRequest& request() const { return m_request; }

private:
    MessageBoxRequest m_request;
};

class ScriptedMessenger : public IMessenger {
public:
    explicit ScriptedMessenger(ScriptTranscript& transcript) : m_transcript(transcript) {}

    void QueueAnswer(MessageAnswer answer) { m_answers.push_back(answer); }
    size_t QueuedAnswers() const { return m_answers.size(); }

    MessageAnswer Show(const MessageBoxRequest& request) override;

    // The question that went unanswered, also when a handler swallowed the exception.
    bool HasUnansweredQuestion() const { return m_unanswered; }
    const std::string& UnansweredMessage() const { return m_unansweredMessage; }

private:
    bool m_unanswered = false;
    std::string m_unansweredMessage;
    ScriptTranscript& m_transcript;
    std::deque<MessageAnswer> m_answers;
};

// The transcript line of a box and its answer (`answer` without the "-> ").
std::string MessageLine(const MessageBoxRequest& request, const std::string& answer);

} // namespace tolvik::script
