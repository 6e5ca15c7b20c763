/*
 * Answers message boxes for a scripted session and logs each one to the transcript. Boxes with
 * only OK are answered at once. Questions take the oldest answer the script queued; when none is
 * queued, the box is logged as unanswered and UnansweredQuestion is thrown, with the first such
 * message kept even if a handler catches the exception.
 */
#include "script/ScriptedMessenger.h"

#include "script/ScriptTranscript.h"

namespace tolvik::script {

UnansweredQuestion::UnansweredQuestion(const MessageBoxRequest& request)
    : std::runtime_error("question \"" + OneLine(request.text) + "\" (caption \"" + request.caption
                         + "\") came up with no answer queued; add \"answer Yes\" or \"answer No\" before the action"),
      m_request(request)
{
}

std::string MessageLine(const MessageBoxRequest& request, const std::string& answer)
{
    const char* icon = request.icon == MessageIcon::Error ? "error" : "none";
    return "! " + request.caption + " | " + icon + " | " + OneLine(request.text) + " -> " + answer;
}

MessageAnswer ScriptedMessenger::Show(const MessageBoxRequest& request)
{
    // OK-only boxes never consume a queued answer, so the answer queue serves Yes/No questions
    // only.
    if (request.buttons == MessageButtons::Ok) {
        m_transcript.WriteLine(MessageLine(request, "OK"));
        return MessageAnswer::Ok;
    }
    if (m_answers.empty()) {
        // The line is written before throwing, so the transcript shows the question even when the
        // session stops.
        m_transcript.WriteLine(MessageLine(request, "(no answer)"));
        UnansweredQuestion stop(request);
        if (!m_unanswered) {
            m_unanswered = true;
            m_unansweredMessage = stop.what();
        }
        throw stop;
    }
    const MessageAnswer answer = m_answers.front();
    m_answers.pop_front();
    // Only Yes and No are queued by the runner; any answer other than Yes is logged as "No".
    m_transcript.WriteLine(MessageLine(request, answer == MessageAnswer::Yes ? "Yes" : "No"));
    return answer;
}

} // namespace tolvik::script
