// Clicks on the screen chain, on the simulated host's default booking: the
// second click of a double-click never reaches the button of the screen the
// first one brought up, and input that comes while the host works is dropped.
#include "sim/SimulatedHost.h"
#include "tests/support/FakeHost.h"
#include "ui/ChainClickGuard.h"
#include "ui/MessageBoxMessenger.h"
#include "ui/frmMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using tolvik::IHostObjectFactory;
using tolvik::ITerminalObject;
using tolvik::IXmlChannelObject;
using tolvik::ui::ChainClickGuard;
using tolvik::ui::frmMain;

namespace {

// The simulated host; once it has worked on an entry beginning `prefix`, `work` runs (once)
// before the call returns.
struct WatchedFactory : IHostObjectFactory {
    std::shared_ptr<IHostObjectFactory> inner;
    std::string prefix;
    std::function<void()> work;

    std::unique_ptr<ITerminalObject> CreateTerminalObject() override
    {
        return std::make_unique<Terminal>(inner->CreateTerminalObject(), *this);
    }
    std::unique_ptr<IXmlChannelObject> CreateXmlChannelObject() override { return inner->CreateXmlChannelObject(); }

private:
    struct Terminal : ITerminalObject {
        Terminal(std::unique_ptr<ITerminalObject> inner, WatchedFactory& owner) : inner(std::move(inner)), owner(owner)
        {
        }
        void SendCommand(const std::string& text) override
        {
            inner->SendCommand(text);
            if (owner.work && !owner.prefix.empty() && text.rfind("<FORMAT>" + owner.prefix, 0) == 0)
                std::exchange(owner.work, nullptr)();
        }
        int16_t GetLineCount() override { return inner->GetLineCount(); }
        std::string GetLine(int16_t index) override { return inner->GetLine(index); }
        std::string FetchText() override { return inner->FetchText(); }
        std::unique_ptr<ITerminalObject> inner;
        WatchedFactory& owner;
    };
};

// The window, shown, on the default booking with the shipped settings; the
// guard runs on a clock the test moves.
struct Rig {
    QTemporaryDir folder;
    std::shared_ptr<tolvik::sim::SimulatedHost> host;
    WatchedFactory factory;
    tolvik::test::RecordingMessenger messenger;
    std::unique_ptr<frmMain> window;
    int64_t now = 0;

    explicit Rig(bool multiplePayment, tolvik::IMessenger* boxes = nullptr)
    {
        std::string error;
        host = tolvik::sim::MakeSimulatedHost("", error);
        factory.inner = tolvik::sim::AsFactory(host);
        QFile shipped(QStringLiteral(TOLVIK_SOURCE_DIR "/dist/test.ini"));
        if (!shipped.open(QIODevice::ReadOnly))
            qFatal("cannot read the shipped test.ini");
        QByteArray settings = shipped.readAll();
        if (multiplePayment)
            settings.replace("MultiFormOfPayment=0", "MultiFormOfPayment=1");
        QFile ini(folder.filePath(QStringLiteral("test.ini")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(settings) != settings.size())
            qFatal("cannot write test.ini");
        ini.close();
        window = std::make_unique<frmMain>(factory, boxes ? *boxes : messenger, folder.path().toStdString());
        window->chainClickGuard().SetClock([this] { return now; });
    }

    // Started, every passenger ticked, on the Quote tab.
    bool Start()
    {
        if (!window->Load())
            return false;
        Find<QAbstractButton>("chkNamesAllName")->setChecked(true);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        window->SelectTab(2);
        return true;
    }

    template <typename T = QWidget>
    T* Find(const char* name) const
    {
        window->BuildAllScreens();
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    QString Shown() const
    {
        QStringList shown;
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->objectName().endsWith(QStringLiteral("Container")) && !child->isHidden())
                shown << child->objectName();
        return shown.join(QLatin1Char(','));
    }

    QPoint InWindow(const char* name) const
    {
        QWidget* control = Find(name);
        return control->mapTo(window.get(), control->rect().center());
    }

    // The agent has looked at the screen for a while and clicks twice quickly.
    void DoubleClick(const char* name)
    {
        now += ChainClickGuard::GuardMilliseconds();
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, InWindow(name));
    }
    void Click(const char* name)
    {
        now += ChainClickGuard::GuardMilliseconds();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, InWindow(name));
    }

    long Count(const std::string& prefix) const
    {
        const std::vector<std::string>& entries = host->ReceivedEntries();
        return std::count_if(entries.begin(), entries.end(),
                             [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    }
    bool Sent(const std::string& prefix) const { return Count(prefix) > 0; }
    size_t EntryCount() const { return host->ReceivedEntries().size(); }
};

} // namespace

class ChainClickTest : public QObject {
    Q_OBJECT

private slots:
    void doubleClicksStopOnTheNextScreenOfTheSinglePath();
    void doubleClicksStopOnTheNextScreenOfTheMultiPath();
    void inputDuringHostWorkIsDropped();
    void messageBoxesOfAClickTakeInput();
};

void ChainClickTest::doubleClicksStopOnTheNextScreenOfTheSinglePath()
{
    Rig rig(false);
    QVERIFY(rig.Start());
    QCOMPARE(rig.Shown(), QStringLiteral("frmQuoteContainer"));

    rig.DoubleClick("cmdQuoteStartToQuote");
    QCOMPARE(rig.Shown(), QStringLiteral("frmSinglePrivateQuoteContainer"));
    QVERIFY(rig.Sent("*FF"));
    const size_t quoted = rig.EntryCount();

    rig.DoubleClick("cmdSinglePrivateQuoteNext");
    QCOMPARE(rig.Shown(), QStringLiteral("frmSinglePaymentNetPriceContainer"));
    // The net price screen's Next was not pressed: no refusal for the empty net price.
    QVERIFY(rig.messenger.shown.empty());

    rig.Find<QLineEdit>("txtSinglePaymentNetPrice(0)")->setText(QStringLiteral("3500"));
    rig.DoubleClick("cmdSinglePaymentNetPriceNext");
    QCOMPARE(rig.Shown(), QStringLiteral("frmSinglePaymentContainer"));
    // The payment screen's Next was not pressed: no refusal for the missing form of payment.
    QVERIFY(rig.messenger.shown.empty());
    QCOMPARE(rig.EntryCount(), quoted);

    auto* formOfPay = rig.Find<QComboBox>("cmbSinglePaymentFormOfPay01");
    formOfPay->setCurrentIndex(0); // Cash
    emit formOfPay->activated(0);
    rig.DoubleClick("cmdSinglePaymentNext");
    QCOMPARE(rig.Shown(), QStringLiteral("frmSinglePaymentConfirmContainer"));
    QCOMPARE(rig.Count("FQ"), 2L); // the private and the published quote
    QVERIFY(!rig.Sent("TMU"));
    QVERIFY(!rig.Sent("ER"));

    // Confirm takes a click of its own: never pressed by a key on another control,
    // nor by a key pressed as the screen comes up, but by a later click.
    auto* confirm = rig.Find<QPushButton>("cmdSinglePaymentConfirmConfirm");
    QVERIFY(!confirm->autoDefault() && !confirm->isDefault());
    confirm->setFocus();
    QTest::keyClick(confirm, Qt::Key_Space);
    QTest::keyClick(confirm, Qt::Key_Return);
    QTest::keyClick(confirm, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!rig.Sent("TMU"));
    rig.Click("cmdSinglePaymentConfirmConfirm");
    QVERIFY(rig.Sent("TMU"));
    QVERIFY(rig.Sent("ER"));
}

void ChainClickTest::doubleClicksStopOnTheNextScreenOfTheMultiPath()
{
    Rig rig(true);
    QVERIFY(rig.Start());

    rig.DoubleClick("cmdQuoteStartToQuote");
    QCOMPARE(rig.Shown(), QStringLiteral("frmMultiPrivateQuoteContainer"));
    QVERIFY(!rig.Sent("FX"));

    rig.DoubleClick("cmdMultiPrivateQuoteNext");
    QCOMPARE(rig.Shown(), QStringLiteral("frmMultiPaymentContainer"));
    auto* name = rig.Find<QLabel>("lblMultiPaymentName02");
    rig.Find<QAbstractButton>("chkMultiPaymentApplyAll")->setChecked(false);

    // One passenger at a time, however quickly the agent clicks.
    QStringList names{name->text()};
    for (int passenger = 2; passenger <= 3; ++passenger) {
        rig.DoubleClick("cmdMultiPaymentNext");
        QCOMPARE(rig.Shown(), QStringLiteral("frmMultiPaymentContainer"));
        QVERIFY2(!names.contains(name->text()), qPrintable(name->text()));
        names << name->text();
    }
    QVERIFY(rig.messenger.shown.empty());

    rig.DoubleClick("cmdMultiPaymentNext");
    QCOMPARE(rig.Shown(), QStringLiteral("frmMultiPaymentConfirmContainer"));
    QVERIFY(!rig.Sent("TMU"));
    QVERIFY(rig.messenger.shown.empty());
}

// What the agent clicks and types while the host works is not done afterwards.
void ChainClickTest::inputDuringHostWorkIsDropped()
{
    Rig rig(false);
    QVERIFY(rig.Start());
    // The guard never runs here: only the input dropped during the work is tried.
    rig.window->chainClickGuard().SetClock([&rig] { return rig.now += 100000; });
    QWindow* window = rig.window->windowHandle();
    const auto post = [window](QEvent::Type type, QPoint at) {
        QCoreApplication::postEvent(window,
                                    new QMouseEvent(type, at, window->mapToGlobal(at), Qt::LeftButton,
                                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                    Qt::NoModifier));
    };
    auto* tabs = rig.Find<QTabBar>("tspMain");
    const QPoint namesTab = tabs->mapTo(rig.window.get(), tabs->tabRect(0).center());
    const QPoint next = rig.InWindow("cmdSinglePrivateQuoteNext");
    rig.factory.prefix = "*FF";
    rig.factory.work = [&] {
        post(QEvent::MouseButtonPress, next);
        post(QEvent::MouseButtonRelease, next);
        QCoreApplication::postEvent(rig.Find("txtOperatorID02"),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X")));
        post(QEvent::MouseButtonPress, namesTab);
        post(QEvent::MouseButtonRelease, namesTab);
    };

    rig.Click("cmdQuoteStartToQuote");
    QVERIFY(!rig.factory.work);
    QCoreApplication::processEvents();
    QCOMPARE(rig.Shown(), QStringLiteral("frmSinglePrivateQuoteContainer"));
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(rig.Find<QLineEdit>("txtOperatorID02")->text(), QString());
    QVERIFY(rig.messenger.shown.empty());

    // Once the work is over, the window takes clicks again.
    rig.Click("cmdSinglePrivateQuoteNext");
    QCOMPARE(rig.Shown(), QStringLiteral("frmSinglePaymentNetPriceContainer"));
}

// A box the click's work shows is answered as usual.
void ChainClickTest::messageBoxesOfAClickTakeInput()
{
    tolvik::ui::MessageBoxMessenger boxes;
    Rig rig(false, &boxes);
    QVERIFY(rig.Start());
    boxes.SetOwner(rig.window.get());
    rig.Click("cmdQuoteStartToQuote");
    rig.Click("cmdSinglePrivateQuoteNext"); // the net fare is left empty: Next refuses with a box

    bool answered = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
        answered = !box->isVisible();
        if (!answered)
            box->done(QMessageBox::Cancel); // the click did not reach it: end the test's wait
        answer.stop();
    });
    answer.start();
    rig.Click("cmdSinglePaymentNetPriceNext");
    QVERIFY(answered);
    QCOMPARE(rig.Shown(), QStringLiteral("frmSinglePaymentNetPriceContainer"));
}

QTEST_MAIN(ChainClickTest)
#include "ChainClickTest.moc"
