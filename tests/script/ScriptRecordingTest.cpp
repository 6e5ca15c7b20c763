// The transcript lines of a scripted session: terminal entries, structured-data
// requests and message boxes, recorded on their way through.
#include "script/ScriptRecordingHost.h"
#include "script/ScriptTranscript.h"
#include "script/ScriptedMessenger.h"

#include "tests/support/FakeHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tolvik::script {
namespace {

// Each test gets a transcript opened on a file in a fresh temporary folder, and Written reads back
// the bytes recorded so far.
class ScriptRecording : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(transcript.Open(m_path, error)) << error;
    }
    // Closing in TearDown releases the file before the temporary folder is destroyed along with
    // the fixture.
    void TearDown() override { transcript.Close(); }
    std::string Written() const { return test::ReadFileBytes(m_path); }

    ScriptTranscript transcript;

private:
    // Declared before m_path because members are initialised in declaration order, and m_path is
    // built from m_folder.File.
    test::TempFolder m_folder;
    std::string m_path = m_folder.File("transcript.txt");
};

TEST_F(ScriptRecording, TerminalEntriesAreUnwrappedMaskedAndPassedOn)
{
    auto fake = std::make_shared<test::FakeFactory>();
    // Replies are keyed by the command without its FORMAT wrapper, so sending the wrapped OP/W*
    // gives these two screen lines.
    fake->terminal.repliesFor["OP/W*"].push_back({" *GALILEO*", "><"});
    ScriptRecordingHost host(fake, transcript);
    auto terminal = host.CreateTerminalObject();
    ASSERT_TRUE(terminal);

    terminal->SendCommand("<FORMAT>OP/W*</FORMAT>");
    EXPECT_EQ(terminal->GetLineCount(), 2);
    EXPECT_EQ(terminal->GetLine(0), " *GALILEO*");
    terminal->SendCommand("<FORMAT>F-CCVI4111111111111111*D1226</FORMAT>");
    terminal->SendCommand("NOT WRAPPED");

    // The host receives the entry unchanged; only the transcript masks.
    ASSERT_EQ(fake->terminal.sent.size(), 3u);
    // The second entry reaches the fake with all 16 card digits. The transcript turns the first 12
    // into X and keeps the last four, and it records an entry without the wrapper as it stands.
    EXPECT_EQ(fake->terminal.sent[1], "F-CCVI4111111111111111*D1226");
    EXPECT_EQ(Written(), "> OP/W*\n"
                         "> F-CCVIXXXXXXXXXXXX1111*D1226\n"
                         "> NOT WRAPPED\n");
}

TEST_F(ScriptRecording, CardNumbersAreMaskedInEveryLineButReachTheHostWhole)
{
    // A 16-digit card typed straight before its expiry: a run of 20 digits.
    const std::string entry = "F-CCVI41111111111111111226/S1";
    auto fake = std::make_shared<test::FakeFactory>();
    ScriptRecordingHost host(fake, transcript);
    // Masking takes the whole run of digits. Here the run has 20 digits, so 16 become X and only
    // the last four, 1226, are kept.
    host.CreateTerminalObject()->SendCommand("<FORMAT>" + entry + "</FORMAT>");
    ScriptedMessenger messenger(transcript);
    // The message box text is masked too; its CRLF breaks are written as \n and its icon by name.
    messenger.Show({"[Command] \r\n" + entry + "\r\n[Response] \r\nINVALID FORMAT", "Failed", MessageIcon::Error});
    transcript.WriteLine("= txtQuoteAccount textbox text=\"4111111111111111\"");
    // The same card typed in groups, as printed on it.
    const std::string grouped = "TMU3FVI4111 1111 1111 1111*D1226";
    // Digits split by blanks or hyphens count as one run. The separators stay in place and only
    // the last four digits are kept, so the line shows "XXXX XXXX XXXX 1111".
    host.CreateTerminalObject()->SendCommand("<FORMAT>" + grouped + "</FORMAT>");
    transcript.WriteLine("= txtSinglePaymentCardNo textbox text=\"VI4111-1111-1111-1111*D1226\"");

    // The terminal host receives both entries unmasked, exactly as sent.
    EXPECT_EQ(fake->terminal.sent, (std::vector<std::string>{entry, grouped}));
    EXPECT_EQ(Written(),
              "> F-CCVIXXXXXXXXXXXXXXXX1226/S1\n"
              "! Failed | error | [Command] \\nF-CCVIXXXXXXXXXXXXXXXX1226/S1\\n[Response] \\nINVALID FORMAT -> OK\n"
              "= txtQuoteAccount textbox text=\"XXXXXXXXXXXX1111\"\n"
              "> TMU3FVIXXXX XXXX XXXX 1111*D1226\n"
              "= txtSinglePaymentCardNo textbox text=\"VIXXXX-XXXX-XXXX-1111*D1226\"\n");
}

TEST_F(ScriptRecording, FailuresPassThroughAfterTheEntryIsRecorded)
{
    auto fake = std::make_shared<test::FakeFactory>();
    // The fake's next send fails with this error, and the error must come out of SendCommand with
    // its number intact.
    fake->terminal.failNextSend = HostCallError(-2147467259, "Unspecified error");
    ScriptRecordingHost host(fake, transcript);
    auto terminal = host.CreateTerminalObject();
    try {
        terminal->SendCommand("<FORMAT>FX</FORMAT>");
        FAIL() << "the failure was swallowed";
    } catch (const HostCallError& error) {
        EXPECT_EQ(error.number(), -2147467259);
    }
    // The entry is written before the send is tried, so it is in the transcript even though the
    // send failed.
    EXPECT_EQ(Written(), "> FX\n");

    // When the factory cannot create a terminal, the recording host returns nullptr instead of a
    // wrapper.
    fake->terminalCreatable = false;
    EXPECT_EQ(host.CreateTerminalObject(), nullptr);
}

TEST_F(ScriptRecording, RequestsAreWrittenOnOneLine)
{
    auto fake = std::make_shared<test::FakeFactory>();
    fake->channel.responses.push_back({"PNRBFRetrieveMods", "<Answer/>"});
    ScriptRecordingHost host(fake, transcript);
    auto channel = host.CreateXmlChannelObject();
    const std::string request = "<AgencyPNRBFDisplay_7_0>\r\n <PNRBFRetrieveMods>\r\n  <CurrentPNR/>\n "
                                "</PNRBFRetrieveMods>\r\n</AgencyPNRBFDisplay_7_0>";
    // The response comes back unchanged, and the request and header reach the fake unchanged; only
    // the transcript flattens the request.
    EXPECT_EQ(channel->SubmitRequest(request, "HEADER"), "<Answer/>");
    EXPECT_EQ(fake->channel.requests.front(), request);
    EXPECT_EQ(fake->channel.headers.front(), "HEADER");
    // CR and LF are dropped with nothing in their place, while each line's leading blanks stay, so
    // "\r\n <PNRBFRetrieveMods>" becomes " <PNRBFRetrieveMods>". A request is written after "@ ".
    EXPECT_EQ(Written(), "@ <AgencyPNRBFDisplay_7_0> <PNRBFRetrieveMods>  <CurrentPNR/> "
                         "</PNRBFRetrieveMods></AgencyPNRBFDisplay_7_0>\n");
}

TEST_F(ScriptRecording, MessageBoxesAreRecordedAndAnswered)
{
    ScriptedMessenger messenger(transcript);
    // With no answer queued, an OK-only box is answered OK at once; a request without an icon
    // records it as none.
    EXPECT_EQ(messenger.Show(
                  {":: Warning Message ::\r\n\r\nSorry! Please Login Focal Point First.", "Tolvik Ticketing"}),
              MessageAnswer::Ok);
    EXPECT_EQ(messenger.Show({"Error (5) Access denied", "Tolvik", MessageIcon::Error}), MessageAnswer::Ok);
    // Queued answers are used in the order they were queued, so the No comes before the Yes.
    messenger.QueueAnswer(MessageAnswer::No);
    messenger.QueueAnswer(MessageAnswer::Yes);
    // An OK box leaves the queued answers for the questions.
    EXPECT_EQ(messenger.Show({"nn should either be blank or two digits"}), MessageAnswer::Ok);
    EXPECT_EQ(messenger.Show({"Exit Program?", "Tolvik", MessageIcon::None, MessageButtons::YesNo}), MessageAnswer::No);
    EXPECT_EQ(messenger.Show({"Exit Program?", "Tolvik", MessageIcon::None, MessageButtons::YesNo}),
              MessageAnswer::Yes);
    EXPECT_EQ(messenger.QueuedAnswers(), 0u);
    EXPECT_FALSE(messenger.HasUnansweredQuestion());
    // Each box is one line: caption, icon name and text joined by " | ", then " -> " and the
    // answer. A request given only text is recorded with the caption Tolvik.
    EXPECT_EQ(Written(),
              "! Tolvik Ticketing | none | :: Warning Message ::\\n\\nSorry! Please Login Focal Point First. -> OK\n"
              "! Tolvik | error | Error (5) Access denied -> OK\n"
              "! Tolvik | none | nn should either be blank or two digits -> OK\n"
              "! Tolvik | none | Exit Program? -> No\n"
              "! Tolvik | none | Exit Program? -> Yes\n");
}

TEST_F(ScriptRecording, EveryLineMasksCardNumbers)
{
    ScriptedMessenger messenger(transcript);
    // A 15-digit run is masked the same way: 370000000000028 becomes eleven X followed by 0028,
    // both in the message and in a line written directly.
    messenger.Show({"[Command] \r\n*MR TOTAL AMOUNT RECEIVABLE 100 HKD /F;F370000000000028*D1204$100", "Failed"});
    transcript.WriteLine(
        "= txtMultiPaymentFormOfPayCardInfo(1) textbox text=\"370000000000028*D1204\" enabled visible");
    EXPECT_EQ(Written(),
              "! Failed | none | [Command] \\n*MR TOTAL AMOUNT RECEIVABLE 100 HKD /F;FXXXXXXXXXXX0028*D1204$100 -> OK\n"
              "= txtMultiPaymentFormOfPayCardInfo(1) textbox text=\"XXXXXXXXXXX0028*D1204\" enabled visible\n");
}

TEST_F(ScriptRecording, AQuestionWithoutAnswerStopsInsteadOfWaiting)
{
    ScriptedMessenger messenger(transcript);
    const MessageBoxRequest question{"Exit Program?", "Tolvik", MessageIcon::None, MessageButtons::YesNo};
    try {
        // With no answer queued, a Yes/No question is recorded as unanswered and Show throws
        // instead of waiting for a dialog.
        messenger.Show(question);
        FAIL() << "an unanswered question went through";
    } catch (const UnansweredQuestion& stop) {
        EXPECT_EQ(stop.request().text, "Exit Program?");
        // The exception text quotes both the question and its caption.
        EXPECT_NE(std::string(stop.what()).find("\"Exit Program?\" (caption \"Tolvik\")"), std::string::npos);
    }
    // Remembered too, for a handler that swallows the exception.
    EXPECT_TRUE(messenger.HasUnansweredQuestion());
    EXPECT_EQ(Written(), "! Tolvik | none | Exit Program? -> (no answer)\n");
}

TEST(ScriptTranscriptText, LineBreaksAndFormatWrapping)
{
    // CRLF and a lone LF both become \n, while a lone CR becomes \r.
    EXPECT_EQ(OneLine("a\r\nb\nc\rd"), "a\\nb\\nc\\rd");
    EXPECT_EQ(UnwrapFormat("<FORMAT>*FF1</FORMAT>"), "*FF1");
    // Only a complete FORMAT pair is removed, so an empty pair gives an empty entry and an
    // unclosed opening tag leaves the text as it was.
    EXPECT_EQ(UnwrapFormat("<FORMAT></FORMAT>"), "");
    EXPECT_EQ(UnwrapFormat("<FORMAT>half"), "<FORMAT>half");
}

TEST(ScriptTranscriptFile, UnwritablePathIsRefused)
{
    ScriptTranscript transcript;
    std::string error;
    // Open fails when the folder does not exist, and the error text names the path.
    EXPECT_FALSE(transcript.Open("/nonexistent-folder/out.txt", error));
    EXPECT_NE(error.find("/nonexistent-folder/out.txt"), std::string::npos);
}

} // namespace
} // namespace tolvik::script
