// The window on the web-service backend, through the loopback service with
// slow answers: while a call waits, nothing of the window repaints but the
// busy indicator, which does so a few times a second; what changed meanwhile
// is painted once the click's work is over.
#include "sim/SimulatedHost.h"
#include "simservice/SimService.h"
#include "tests/support/FakeHost.h"
#include "ui/frmMain.h"
#include "xmlselect/XmlSelectObjects.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>
#include <utility>

using tolvik::IHostObjectFactory;
using tolvik::ITerminalObject;
using tolvik::IXmlChannelObject;
using tolvik::ui::frmMain;

namespace {

// The web-service objects; `waiting` is set while one of their calls runs.
struct CallWatch : IHostObjectFactory {
    std::unique_ptr<IHostObjectFactory> inner;
    bool waiting = false;
    int calls = 0;

    std::unique_ptr<ITerminalObject> CreateTerminalObject() override
    {
        return std::make_unique<Terminal>(inner->CreateTerminalObject(), *this);
    }
    std::unique_ptr<IXmlChannelObject> CreateXmlChannelObject() override
    {
        return std::make_unique<Channel>(inner->CreateXmlChannelObject(), *this);
    }

    template <typename Call>
    auto During(Call call)
    {
        ++calls;
        waiting = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{waiting};
        return call();
    }

private:
    struct Terminal : ITerminalObject {
        Terminal(std::unique_ptr<ITerminalObject> inner, CallWatch& watch) : inner(std::move(inner)), watch(watch) {}
        void SendCommand(const std::string& text) override
        {
            watch.During([&] { inner->SendCommand(text); });
        }
        int16_t GetLineCount() override { return inner->GetLineCount(); }
        std::string GetLine(int16_t index) override { return inner->GetLine(index); }
        std::string FetchText() override { return inner->FetchText(); }
        std::unique_ptr<ITerminalObject> inner;
        CallWatch& watch;
    };
    struct Channel : IXmlChannelObject {
        Channel(std::unique_ptr<IXmlChannelObject> inner, CallWatch& watch) : inner(std::move(inner)), watch(watch) {}
        std::string SubmitRequest(const std::string& request, const std::string& header) override
        {
            return watch.During([&] { return inner->SubmitRequest(request, header); });
        }
        std::unique_ptr<IXmlChannelObject> inner;
        CallWatch& watch;
    };
};

// Counts the paint events of every widget of the window, those during a call apart.
struct PaintCount : QObject {
    const CallWatch& watch;
    QWidget& window;
    QWidget* busy;
    std::map<QString, int> duringCalls; // widgets painted outside the busy indicator
    int busyDuringCalls = 0;
    std::map<const QObject*, int> afterCalls;

    PaintCount(const CallWatch& watch, QWidget& window) : watch(watch), window(window)
    {
        busy = window.findChild<QWidget*>(QStringLiteral("imgBusy"));
        window.installEventFilter(this);
        for (QWidget* widget : window.findChildren<QWidget*>())
            widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!watch.waiting) {
            ++afterCalls[watched];
            return false;
        }
        const QRect painted = static_cast<QPaintEvent*>(event)->rect().translated(widget->mapTo(&window, QPoint()));
        const QRect indicator(busy->mapTo(&window, QPoint()), busy->size());
        if (widget == busy)
            ++busyDuringCalls;
        else if (!indicator.contains(painted))
            ++duringCalls[widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                         : widget->objectName()];
        return false;
    }
};

// The window on the loopback web service, signed in with the booking open,
// the Quote tab shown with every passenger ticked.
struct ServiceRig {
    std::string error;
    std::shared_ptr<tolvik::sim::SimulatedHost> host;
    std::unique_ptr<tolvik::simservice::SimService> service;
    CallWatch watch;
    QTemporaryDir folder;
    tolvik::test::RecordingMessenger messenger;
    std::unique_ptr<frmMain> window;

    bool Start()
    {
        host = tolvik::sim::MakeSimulatedHost("", error);
        if (!host)
            return false;
        tolvik::simservice::SimServiceOptions options{"agent7", "s3cret-Pass"};
        options.sessionsFindBookingOpen = true; // the window's start reads the booking as a terminal beside it left it
        service = std::make_unique<tolvik::simservice::SimService>(host, options);
        const quint16 port = service->Listen(QHostAddress::LocalHost, 0);
        if (port == 0)
            return false;
        watch.inner = std::make_unique<tolvik::xmlselect::XmlSelectObjectFactory>(
            tolvik::xmlselect::XmlSelectSettings{"http://127.0.0.1:" + std::to_string(port) + "/XMLSelect", "P7ZZ",
                                                 10000},
            [] {
                return tolvik::xmlselect::Credentials{"agent7", "s3cret-Pass"};
            });
        if (!QFile::copy(QStringLiteral(TOLVIK_SOURCE_DIR "/dist/test.ini"),
                         folder.filePath(QStringLiteral("test.ini"))))
            return false;
        window = std::make_unique<frmMain>(watch, messenger, folder.path().toStdString());
        if (!window->Load())
            return false;
        window->BuildAllScreens();
        window->findChild<QAbstractButton*>(QStringLiteral("chkNamesAllName"))->setChecked(true);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        window->SelectTab(2);
        QTest::qWait(50);
        return true;
    }

    // Every terminal entry from now on answers `ms` late.
    bool SlowAnswers(int ms)
    {
        tolvik::simservice::HttpFault slow;
        if (!tolvik::simservice::ParseHttpFault("kind=delay,method=SubmitTerminalTransaction,times=-1,delay="
                                                    + std::to_string(ms),
                                                slow, error))
            return false;
        service->AddFault(slow);
        return true;
    }
};

} // namespace

class ServiceWaitPaintTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheBusyIndicatorPaintsWhileACallWaits();
    void closingTheWindowWhileACallWaitsClosesItAfterTheClick();
};

void ServiceWaitPaintTest::onlyTheBusyIndicatorPaintsWhileACallWaits()
{
    ServiceRig rig;
    QVERIFY2(rig.Start(), rig.error.c_str());
    frmMain& window = *rig.window;
    CallWatch& watch = rig.watch;
    tolvik::test::RecordingMessenger& messenger = rig.messenger;

    // Every entry of the quote answers late; each one's reply goes into the actions box
    // before the next entry waits.
    QVERIFY2(rig.SlowAnswers(300), rig.error.c_str());
    const int callsBefore = watch.calls;
    PaintCount paints(watch, window);
    window.findChild<QAbstractButton*>(QStringLiteral("cmdQuoteStartToQuote"))->click();
    QVERIFY2(messenger.shown.empty(), messenger.shown.empty() ? "" : messenger.shown.front().text.c_str());
    QVERIFY(watch.calls - callsBefore >= 3);

    for (const auto& [name, count] : paints.duringCalls)
        qWarning("%s painted %d times during a call", qPrintable(name), count);
    QVERIFY(paints.duringCalls.empty());
    // The calls waited 300 ms each: the indicator painted itself in them.
    QVERIFY(paints.busyDuringCalls >= 2);

    // What the calls brought is painted after them.
    QWidget* actions = window.findChild<QPlainTextEdit*>(QStringLiteral("txtActions"))->viewport();
    QTRY_VERIFY(paints.afterCalls[actions] > 0);
}

// The window system's close (the title bar's button) comes in while a call
// waits. Closing then would end the host link under the waiting call: the
// window closes once the click's work is over instead.
void ServiceWaitPaintTest::closingTheWindowWhileACallWaitsClosesItAfterTheClick()
{
    ServiceRig rig;
    QVERIFY2(rig.Start(), rig.error.c_str());
    frmMain& window = *rig.window;
    QVERIFY2(rig.SlowAnswers(200), rig.error.c_str());
    bool closedDuringCall = false;
    QTimer::singleShot(100, &window, [&] {
        closedDuringCall = rig.watch.waiting;
        window.close();
    });
    auto* actions = window.findChild<QPlainTextEdit*>(QStringLiteral("txtActions"));
    window.findChild<QAbstractButton*>(QStringLiteral("cmdQuoteStartToQuote"))->click();
    QVERIFY(closedDuringCall);
    for (const auto& shown : rig.messenger.shown)
        qWarning("shown: %s", shown.text.c_str());
    QVERIFY(rig.messenger.shown.empty());
    // The whole quote ran: it stored the private fare and read it.
    const QString sent = actions->toPlainText();
    QVERIFY2(sent.contains(QStringLiteral("Cmd : *FF1")) && sent.contains(QStringLiteral("Cmd : MD")),
             qPrintable(sent));
    QTRY_VERIFY(window.Unloaded());
    QVERIFY(!window.isVisible());
    // The shut-down ran whole after the click: the fare it stored was cancelled.
    QCOMPARE(rig.host->CancelledFareNumbers(), std::vector<int>{1});
}

QTEST_MAIN(ServiceWaitPaintTest)
#include "ServiceWaitPaintTest.moc"
