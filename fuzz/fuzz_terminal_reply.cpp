// Terminal replies (one line per input line, the same reply to every entry)
// through the sign-in check, the send routine and the reply routines, a
// private quote run with its further pages, Start to Quote over held fares,
// and the transaction log: no reply may put a run of 13 or more digits into
// logs.txt. An input line "!FAIL ENTRY" makes every send of ENTRY fail: a
// cancel that fails must end Start to Quote before anything is quoted anew.
#include "fuzz/FuzzSupport.h"
#include "host/HostConnection.h"
#include "quote/FareQuoteRun.h"

#include <cctype>
#include <fstream>
#include <iterator>

using namespace tolvik;

namespace {

// Answers every entry with the input's lines; fails the entries the input names.
class FuzzedTerminal : public ITerminalObject {
public:
    std::vector<std::string> reply, failing, sent;
    void SendCommand(const std::string& text) override
    {
        const std::string entry = UnwrapFormat(text);
        for (const std::string& name : failing)
            if (name == entry)
                throw HostCallError(-100, "Host link lost");
        sent.push_back(entry);
    }
    int16_t GetLineCount() override { return static_cast<int16_t>(reply.size()); }
    std::string GetLine(int16_t index) override
    {
        if (index < 0 || static_cast<size_t>(index) >= reply.size())
            throw HostCallError(-2147352567, "Line index out of range");
        return reply[static_cast<size_t>(index)];
    }
    std::string FetchText() override { return {}; }
};

class FuzzedFactory : public IHostObjectFactory {
public:
    FuzzedTerminal terminal;
    test::FakeXmlChannel channel;
    std::unique_ptr<ITerminalObject> CreateTerminalObject() override { return std::make_unique<Ref>(terminal); }
    std::unique_ptr<IXmlChannelObject> CreateXmlChannelObject() override
    {
        return std::make_unique<test::FakeXmlChannel>(channel);
    }

private:
    struct Ref : ITerminalObject {
        explicit Ref(FuzzedTerminal& t) : t(t) {}
        void SendCommand(const std::string& text) override { t.SendCommand(text); }
        int16_t GetLineCount() override { return t.GetLineCount(); }
        std::string GetLine(int16_t i) override { return t.GetLine(i); }
        std::string FetchText() override { return t.FetchText(); }
        FuzzedTerminal& t;
    };
};

bool HasLongDigitRun(const std::string& text)
{
    size_t run = 0;
    for (unsigned char c : text) {
        run = std::isdigit(c) ? run + 1 : 0;
        if (run >= 13)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string logPath = fuzz::ScratchFolder() + "/logs.txt";
    std::remove(logPath.c_str());

    FuzzedFactory factory;
    for (const std::string& line : fuzz::Lines(fuzz::Text(data, size))) {
        if (line.rfind("!FAIL ", 0) == 0)
            factory.terminal.failing.push_back(line.substr(6));
        else
            factory.terminal.reply.push_back(line);
    }
    factory.channel
        .fallback = "<AgencyPNRBFDisplay_7_0><FareInfo><FareNumInfo><FareNum>3</FareNum></FareNumInfo></FareInfo>"
                    "</AgencyPNRBFDisplay_7_0>";
    test::RecordingMessenger messenger;
    AgentChoices selection;
    AgencyAPI api;
    api.hostFactory = &factory;
    api.messenger = &messenger;
    api.programFolder = fuzz::ScratchFolder();

    const std::string opened = OpenHostConnection(api);
    FUZZ_CHECK(opened == "OK" || opened == "FAIL" || opened == "SIGN IN" || opened.empty());
    if (api.objTerminal) {
        fuzz::SmallBooking(api, selection);
        try {
            SendTerminalCommand(api, "*R");
            (void)ReplyContainsText(api, "PSGR");
            ShowCommandError(api, "Reply");
            TerminalReply reply;
            CopyReplyLines(*api.objTerminal, reply);
            FUZZ_CHECK(reply.lngLineCount >= 0 && static_cast<size_t>(reply.lngLineCount) == reply.arrLines.size());
        } catch (const HostCallError&) {
            // a failing entry: the routines pass the failure on to their callers
        }
        const std::string run = RunPrivateQuote(api.Work(), selection);
        FUZZ_CHECK(run == "OK" || run == "FAIL");
        if (run == "OK")
            FUZZ_CHECK(api.strPrivateFareNum == "3");

        api.strPrivateFareNum = "1";
        api.strPublishedFareNum = "2";
        const size_t sentBefore = factory.terminal.sent.size();
        (void)StartToQuote(api.Work(), selection);
        const bool cancelFailed = api.strPrivateFareNum == "1" || api.strPublishedFareNum == "2";
        for (size_t i = sentBefore; cancelFailed && i < factory.terminal.sent.size(); ++i)
            FUZZ_CHECK(factory.terminal.sent[i].rfind("FQ", 0) != 0);
        (void)CancelPrivateStoredFare(api, api);
        (void)CancelPublishedStoredFare(api, api);
    }
    CloseHostConnection(api);

    std::ifstream log(logPath, std::ios::binary);
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    FUZZ_CHECK(!HasLongDigitRun(logged));
    return 0;
}
