// The window paints on its own thread: neither its first paint nor the clicks
// through the quote and payment screens hand any fill to Qt's pool of paint
// threads (whose threads, once started, stay for half a minute under the name
// "Thread (pooled)").
#include "sim/SimulatedHost.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ThreadNames.h"
#include "ui/ChainClickGuard.h"
#include "ui/ShellStyle.h"
#include "ui/frmMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using tolvik::test::ThreadNames;
using tolvik::ui::ChainClickGuard;
using tolvik::ui::frmMain;

class PaintThreadsTest : public QObject {
    Q_OBJECT

private slots:
    // The shell style is installed once, before the window is built, so it paints with that style.
    void initTestCase() { tolvik::ui::InstallShellStyle(); }

    void startUpAndClicksStartNoPaintThreads()
    {
        // An empty thread list means this platform does not report thread names. The check would
        // then pass without proving anything, so the test skips instead.
        if (ThreadNames().isEmpty())
            QSKIP("the threads of the process are not listed here");
        QTemporaryDir folder;
        // The window loads its settings from a copy of the ini file in a temporary folder, which
        // is removed when the folder goes out of scope.
        QVERIFY(QFile::copy(QStringLiteral(TOLVIK_SOURCE_DIR "/dist/test.ini"), folder.filePath("test.ini")));
        std::string error;
        const auto host = tolvik::sim::MakeSimulatedHost("", error);
        const auto factory = tolvik::sim::AsFactory(host);
        tolvik::test::RecordingMessenger messenger;
        frmMain window(*factory, messenger, folder.path().toStdString());
        int64_t now = 0;
        // The chain click guard reads this fake clock. Each click below advances it by one guard
        // interval, so no click counts as coming too soon after the last.
        window.chainClickGuard().SetClock([&now] { return now; });
        QVERIFY(window.Load());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Pending events are processed first so that queued paints run before the thread names are
        // read.
        const auto painted = [&window] {
            QCoreApplication::processEvents();
            return !ThreadNames().contains(QStringLiteral("Thread (pooled)"));
        };
        const auto click = [&](const char* name) {
            // All screens are built first so that the named button exists to be found.
            window.BuildAllScreens();
            auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
            QVERIFY2(button && button->isVisible(), name);
            now += ChainClickGuard::GuardMilliseconds();
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(painted(), name);
        };
        QVERIFY(painted());
        window.SelectTab(1);
        QVERIFY(painted());
        window.SelectTab(2);
        QVERIFY(painted());
        // The clicks walk Start to Quote, Back, Start to Quote again and Next, then move into the
        // payment screens.
        click("cmdQuoteStartToQuote");
        click("cmdSinglePrivateQuoteBack");
        click("cmdQuoteStartToQuote");
        click("cmdSinglePrivateQuoteNext");
        // A net price is typed into the payment screen before its Next button is clicked.
        window.findChild<QLineEdit*>(QStringLiteral("txtSinglePaymentNetPrice(0)"))->setText(QStringLiteral("3500"));
        click("cmdSinglePaymentNetPriceNext");
        auto* formOfPay = window.findChild<QComboBox*>(QStringLiteral("cmbSinglePaymentFormOfPay01"));
        formOfPay->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the test emits it to run the handler an
        // agent's pick would run.
        emit formOfPay->activated(0);
        click("cmdSinglePaymentNext");
        // The confirmation container being visible shows the chain reached the final screen.
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("frmSinglePaymentConfirmContainer"))->isVisible());
        // repaint paints the whole window at once, before the last thread check.
        window.repaint();
        QVERIFY(painted());
        window.Unload();
    }
};

QTEST_MAIN(PaintThreadsTest)
#include "PaintThreadsTest.moc"
