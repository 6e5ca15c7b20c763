// The private quote screens and the two confirmation screens on their own:
// what each shows after the logic's result, read back through its View().
#include "quote/FareQuoteRun.h"
#include "ui/MultiPaymentConfirmScreen.h"
#include "ui/PrivateQuoteScreen.h"
#include "ui/ScreenChain.h"
#include "ui/SinglePaymentConfirmScreen.h"

#include <QtTest>

using tolvik::SinglePaymentNextResult;
using tolvik::StartToQuoteResult;
using namespace tolvik::ui;

namespace {

// A shell that only lets the screens add their buttons.
struct IdleChain : ScreenChain {
    // Every hook does nothing or returns an empty value, so the screens run without another screen
    // or any logic behind them. api() hands out the chain's own AgencyAPI.
    tolvik::AgencyAPI state;
    ChainScreens none;
    tolvik::AgencyAPI& api() override { return state; }
    const ChainScreens& screens() const override { return none; }
    tolvik::AgentChoices Choices() override { return {}; }
    bool RunClick(const std::function<void()>&) override { return false; }
    void ShowScreen(Screen) override {}
    void GuardChainButton(QAbstractButton*) override {}
    void ShowBusy() override {}
    void ShowFree() override {}
    void SelectTab(int) override {}
    void CloseWindow() override {}
};

// This builds a Start to Quote result from its three fields: nextEnabled, setText and text.
StartToQuoteResult Quoted(bool nextEnabled, bool setText, const std::string& text)
{
    StartToQuoteResult result;
    result.nextEnabled = nextEnabled;
    result.setText = setText;
    result.text = text;
    return result;
}

// Start to Quote's results one after the other; a result without a text
// leaves the earlier one standing.
void CheckPrivateQuoteScreen(PaymentPath path)
{
    // The screen joins the idle chain, so adding its buttons reaches no other screen. Both payment
    // paths must behave the same way.
    QWidget container;
    IdleChain chain;
    PrivateQuoteScreen screen(&container, path);
    screen.JoinChain(chain);

    screen.Show(Quoted(true, true, "FARE LINE 1\r\nFARE LINE 2\r\n><"));
    PrivateQuoteView view = screen.View();
    QCOMPARE(view.text, std::string("FARE LINE 1\nFARE LINE 2\n><"));
    QVERIFY(view.nextEnabled);
    // QuoteText returns the same converted text as a QString.
    QCOMPARE(screen.QuoteText(), QString::fromStdString(view.text));

    // With setText false the earlier text stays, but nextEnabled still follows the new result.
    screen.Show(Quoted(false, false, "IGNORED"));
    view = screen.View();
    QCOMPARE(view.text, std::string("FARE LINE 1\nFARE LINE 2\n><"));
    QVERIFY(!view.nextEnabled);

    // A text that should be shown replaces the earlier one whether or not Next is enabled.
    screen.Show(Quoted(false, true, "No information available."));
    QCOMPARE(screen.View().text, std::string("No information available."));
}

class QuoteAndConfirmScreensTest : public QObject {
    Q_OBJECT

private slots:
    void privateQuoteScreensShowWhatStartToQuoteLeft()
    {
        CheckPrivateQuoteScreen(PaymentPath::Single);
        CheckPrivateQuoteScreen(PaymentPath::Multi);
    }

    void singleConfirmationCopiesThePrivateQuoteOnlyWhenAsked()
    {
        QWidget container;
        IdleChain chain;
        SinglePaymentConfirmScreen screen(&container);
        screen.JoinChain(chain);

        SinglePaymentNextResult result;
        result.confirmEnabled = true;
        result.publishedText = "PUBLISHED 1\r\nPUBLISHED 2";
        result.copyPrivateText = true;
        // The published text has its "\r\n" turned into "\n". The private text is copied only
        // because copyPrivateText is set.
        screen.ShowResult(result, QStringLiteral("PRIVATE"));
        PaymentConfirmView view = screen.View();
        QCOMPARE(view.publishedText, std::string("PUBLISHED 1\nPUBLISHED 2"));
        QCOMPARE(view.privateText, std::string("PRIVATE"));
        QVERIFY(view.confirmEnabled);

        result.confirmEnabled = false;
        result.copyPrivateText = false;
        // Without copyPrivateText the private box is emptied rather than kept, and the confirm
        // button follows confirmEnabled.
        screen.ShowResult(result, QStringLiteral("PRIVATE"));
        view = screen.View();
        QCOMPARE(view.privateText, std::string());
        QVERIFY(!view.confirmEnabled);

        // The load's clearing empties the upper box only.
        screen.ShowResult(SinglePaymentNextResult{true, true, "PUBLISHED", true}, QStringLiteral("PRIVATE"));
        // Before the clear, both boxes are filled, with the private text copied. The clear must
        // empty only the published one.
        screen.ClearSinglePaymentConfirm();
        view = screen.View();
        QCOMPARE(view.publishedText, std::string());
        QCOMPARE(view.privateText, std::string("PRIVATE"));
    }

    void multiConfirmationShowsBothQuotes()
    {
        QWidget container;
        IdleChain chain;
        MultiPaymentConfirmScreen screen(&container);
        screen.JoinChain(chain);

        // Both "\r\n" and a lone "\r" become "\n". Confirm is enabled without any flag being
        // passed.
        screen.Show("PUBLISHED\r\nLINE 2", "PRIVATE\rLINE 2");
        const PaymentConfirmView view = screen.View();
        QCOMPARE(view.publishedText, std::string("PUBLISHED\nLINE 2"));
        QCOMPARE(view.privateText, std::string("PRIVATE\nLINE 2"));
        QVERIFY(view.confirmEnabled);
    }
};

} // namespace

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(QuoteAndConfirmScreensTest)
#include "QuoteAndConfirmScreensTest.moc"
