#pragma once
// A small hand-fed host for unit tests: replies are queued per entry text or
// in order, every entry and request is recorded, any call can be made to fail.
#include "common/Messenger.h"
#include "host/HostObjects.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolvik::test {

class FakeTerminal : public ITerminalObject {
public:
    std::vector<std::string> sent;                                          // unwrapped entries, in order
    std::map<std::string, std::deque<std::vector<std::string>>> repliesFor; // per entry, consumed in order
    std::deque<std::vector<std::string>> replies;                           // otherwise, consumed in order
    std::vector<std::string> fallback{"INVALID FORMAT", "><"};
    std::optional<HostCallError> failNextSend;
    int fetchTextCalls = 0;

    void SendCommand(const std::string& text) override
    {
        if (failNextSend) {
            HostCallError error = *failNextSend;
            failNextSend.reset();
            throw error;
        }
        const std::string entry = UnwrapFormat(text);
        sent.push_back(entry);
        auto keyed = repliesFor.find(entry);
        if (keyed != repliesFor.end() && !keyed->second.empty()) {
            m_current = keyed->second.front();
            keyed->second.pop_front();
        } else if (!replies.empty()) {
            m_current = replies.front();
            replies.pop_front();
        } else {
            m_current = fallback;
        }
    }
    int16_t GetLineCount() override { return static_cast<int16_t>(m_current.size()); }
    std::string GetLine(int16_t index) override
    {
        if (index < 0 || static_cast<size_t>(index) >= m_current.size())
            throw HostCallError(-2147352567, "Line index out of range");
        return m_current[static_cast<size_t>(index)];
    }
    std::string FetchText() override
    {
        ++fetchTextCalls;
        return {};
    }
    void SetCurrentReply(std::vector<std::string> lines) { m_current = std::move(lines); }

private:
    std::vector<std::string> m_current;
};

// A terminal that fails while its reply is read: GetLine from a given index on,
// GetLineCount on request; its line count may also be set to anything.
class FailingTerminal : public ITerminalObject {
public:
    std::vector<std::string> lines;
    int failFrom = 1000;
    bool failCount = false;
    int16_t countOverride = 0;
    bool useCountOverride = false;

    void SendCommand(const std::string&) override {}
    int16_t GetLineCount() override
    {
        if (failCount)
            throw HostCallError(-2147467259, "Unspecified error");
        return useCountOverride ? countOverride : static_cast<int16_t>(lines.size());
    }
    std::string GetLine(int16_t index) override
    {
        if (index >= failFrom || index < 0 || static_cast<size_t>(index) >= lines.size())
            throw HostCallError(-2147352567, "Line not available");
        return lines[static_cast<size_t>(index)];
    }
    std::string FetchText() override { return {}; }
};

class FakeXmlChannel : public IXmlChannelObject {
public:
    std::vector<std::string> requests;
    std::vector<std::string> headers;
    // First handler whose key occurs in the request answers it.
    std::vector<std::pair<std::string, std::string>> responses;
    std::string fallback = "<Error/>";

    std::string SubmitRequest(const std::string& request, const std::string& header) override
    {
        requests.push_back(request);
        headers.push_back(header);
        for (const auto& [key, response] : responses)
            if (request.find(key) != std::string::npos)
                return response;
        return fallback;
    }
};

// Hands out the two fakes (owned by the test) through non-owning wrappers.
class FakeFactory : public IHostObjectFactory {
public:
    FakeTerminal terminal;
    FakeXmlChannel channel;
    bool terminalCreatable = true;
    int terminalsCreated = 0, channelsCreated = 0;

    std::unique_ptr<ITerminalObject> CreateTerminalObject() override
    {
        if (!terminalCreatable)
            return nullptr;
        ++terminalsCreated;
        return std::make_unique<TerminalRef>(terminal);
    }
    std::unique_ptr<IXmlChannelObject> CreateXmlChannelObject() override
    {
        ++channelsCreated;
        return std::make_unique<ChannelRef>(channel);
    }

private:
    struct TerminalRef : ITerminalObject {
        explicit TerminalRef(FakeTerminal& t) : t(t) {}
        void SendCommand(const std::string& text) override { t.SendCommand(text); }
        int16_t GetLineCount() override { return t.GetLineCount(); }
        std::string GetLine(int16_t i) override { return t.GetLine(i); }
        std::string FetchText() override { return t.FetchText(); }
        FakeTerminal& t;
    };
    struct ChannelRef : IXmlChannelObject {
        explicit ChannelRef(FakeXmlChannel& c) : c(c) {}
        std::string SubmitRequest(const std::string& r, const std::string& h) override { return c.SubmitRequest(r, h); }
        FakeXmlChannel& c;
    };
};

// Records every box and answers from a queue (Yes/No boxes with no queued answer fail the test via `unanswered`).
class RecordingMessenger : public IMessenger {
public:
    std::vector<MessageBoxRequest> shown;
    std::deque<MessageAnswer> answers;
    int unanswered = 0;

    MessageAnswer Show(const MessageBoxRequest& request) override
    {
        shown.push_back(request);
        if (request.buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (answers.empty()) {
            ++unanswered;
            return MessageAnswer::No;
        }
        MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace tolvik::test
