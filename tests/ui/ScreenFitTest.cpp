// The window on a 1280 x 1024 screen at scale factor 2, where its 562 x 624
// layout needs 1124 x 1248 pixels: every control must still be reachable.
#include "ui/ScreenFit.h"
#include "tests/support/FakeHost.h"
#include "ui/ShellStyle.h"
#include "ui/frmMain.h"

#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using tolvik::test::FakeFactory;
using tolvik::test::RecordingMessenger;
using tolvik::ui::FittedOuterSize;
using tolvik::ui::frmMain;
using tolvik::ui::Screen;
using tolvik::ui::ScreenFitFrame;

namespace {

// Booking reply the fake channel hands out for "CurrentPNR", giving the window's start one
// passenger and one air segment to read.
const char* const kBooking = R"(<AgencyPNRBFDisplay_7_0><PNRBFRetrieve><Control/>
<LNameInfo><LNameNum>1</LNameNum><NumPsgrs>1</NumPsgrs><NameType/><LName>CHAN</LName></LNameInfo>
<FNameInfo><PsgrNum>1</PsgrNum><AbsNameNum>1</AbsNameNum><FName>TAI MAN MR</FName></FNameInfo>
<AirSeg><SegNum>1</SegNum><Status>HK</Status><Dt>20261215</Dt><DayChg>00</DayChg><AirV>CX</AirV>
<NumPsgrs>1</NumPsgrs><StartAirp>HKG</StartAirp><EndAirp>LHR</EndAirp><StartTm>2350</StartTm>
<EndTm>620</EndTm><BIC>Y</BIC><FltNum>251</FltNum></AirSeg>
<GenPNRInfo><RecLoc>ABC123</RecLoc></GenPNRInfo></PNRBFRetrieve></AgencyPNRBFDisplay_7_0>)";

// The buttons of the screen chain, each with its screen.
const std::pair<Screen, const char*> kChainButtons[] = {
    {Screen::Quote, "cmdQuoteStartToQuote"},
    {Screen::SinglePrivateQuote, "cmdSinglePrivateQuoteBack"},
    {Screen::SinglePrivateQuote, "cmdSinglePrivateQuoteNext"},
    {Screen::SinglePaymentNetPrice, "cmdSinglePaymentNetPriceBack"},
    {Screen::SinglePaymentNetPrice, "cmdSinglePaymentNetPriceNext"},
    {Screen::SinglePayment, "cmdSinglePaymentBack"},
    {Screen::SinglePayment, "cmdSinglePaymentNext"},
    {Screen::SinglePaymentConfirm, "cmdSinglePaymentConfirmBack"},
    {Screen::SinglePaymentConfirm, "cmdSinglePaymentConfirmConfirm"},
    {Screen::MultiPrivateQuote, "cmdMultiPrivateQuoteBack"},
    {Screen::MultiPrivateQuote, "cmdMultiPrivateQuoteNext"},
    {Screen::MultiPayment, "cmdMultiPaymentBack"},
    {Screen::MultiPayment, "cmdMultiPaymentNext"},
    {Screen::MultiPaymentConfirm, "cmdMultiPaymentConfirmBack"},
    {Screen::MultiPaymentConfirm, "cmdMultiPaymentConfirmConfirm"},
};

} // namespace

// QTest runs the private slots in declared order, so initTestCase installs the style before either
// test builds a widget.
class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tolvik::ui::InstallShellStyle(); }
    void outerSize_data();
    void outerSize();
    void everyChainButtonCanBeBroughtIntoView();
};

void ScreenFitTest::outerSize_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("outer");
    // clang-format off
    QTest::newRow("scale 1 on 1280 x 1024") << QSize(562, 624) << QRect(0, 0, 1280, 1024) << QSize(562, 624);
    // With scale 2 the 1280 x 1024 screen is 640 x 512 logical. The 624 height does not fit, so
    // the height becomes 512 minus the 30 of frame, which is 482. The width gains 16 for the
    // vertical scroll bar: 562 + 16 = 578.
    QTest::newRow("scale 2 on 1280 x 1024") << QSize(562, 624) << QRect(0, 0, 640, 512) << QSize(562 + 16, 512 - 30);
    // On 512 x 384 both sides overflow. The width is capped at 512 and the height at 384 - 30 =
    // 354.
    QTest::newRow("scale 2 on 1024 x 768") << QSize(562, 624) << QRect(0, 0, 512, 384) << QSize(512, 384 - 30);
    // Here only the width overflows. The width is capped at 500, and the height grows by 16 for
    // the horizontal scroll bar while the 624 still fits in 900.
    QTest::newRow("only too wide") << QSize(562, 624) << QRect(0, 0, 500, 900) << QSize(500, 624 + 16);
    // clang-format on
}

void ScreenFitTest::outerSize()
{
    QFETCH(QSize, content);
    QFETCH(QRect, available);
    QFETCH(QSize, outer);
    // The arguments are the content size, the frame's extra size (0 wide, 30 tall), the available
    // rectangle and the scroll bar extent of 16.
    QCOMPARE(FittedOuterSize(content, QSize(0, 30), available, 16), outer);
}

void ScreenFitTest::everyChainButtonCanBeBroughtIntoView()
{
    // The logical size times the pixel ratio must give the 1280 x 1024 that main configures, so
    // the test really runs at scale 2 on that screen.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size() * QGuiApplication::primaryScreen()->devicePixelRatio(),
             QSize(1280, 1024));
    QTemporaryDir folder;
    FakeFactory factory;
    RecordingMessenger messenger;
    // Gives the terminal a reply to "OP/W*" and the channel the booking, so that Load below can
    // succeed.
    factory.terminal.repliesFor["OP/W*"].push_back({" *GALILEO* WORK AREA A", "><"});
    factory.channel.responses.emplace_back("CurrentPNR", kBooking);
    frmMain window(factory, messenger, folder.path().toStdString());
    QVERIFY(window.Load());
    // Builds every chain screen up front, so each button in kChainButtons exists before ShowScreen
    // switches to it.
    window.BuildAllScreens();

    std::unique_ptr<ScreenFitFrame> frame(ScreenFitFrame::Show(window));
    QVERIFY(frame);
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    const QRect available = frame->screen()->availableGeometry();
    // The whole frame, title bar included, must lie inside the screen's available area.
    QVERIFY(available.contains(frame->frameGeometry()));
    // The viewport is mapped to global coordinates because each button is mapped the same way
    // below.
    const QRect viewport(frame->viewport()->mapToGlobal(QPoint(0, 0)), frame->viewport()->size());

    for (const auto& [screen, name] : kChainButtons) {
        window.ShowScreen(screen);
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY2(button && button->isVisible(), name);
        // Tab focus is what must bring the button into view. The check that follows demands it
        // lies within both the scrolled viewport and the available area.
        button->setFocus(Qt::TabFocusReason);
        QVERIFY2(button->hasFocus(), name);
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(viewport.contains(place) && available.contains(place), name);
    }

    // Closing the frame closes the window, whose shut-down runs.
    frame->close();
    // Closing the frame must already have run the window's shut-down.
    QVERIFY(window.Unloaded());
    frame.reset();
    // Once the frame is deleted, the window must have no parent, so it was not owned by the frame.
    QVERIFY(!window.parent());
}

int main(int argc, char** argv)
{
    // The platform and scale settings are put in the environment before QApplication is built,
    // since they must be in place before it starts.
    QTemporaryDir config;
    const QString path = config.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    // Exits with 2, before any test runs, if the screen configuration cannot be written.
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    // One offscreen screen at 1280 x 1024 with ratio 1. QT_SCALE_FACTOR 2 below turns it into 640
    // x 512 logical pixels at ratio 2.
    file.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1280, "height": 1024,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ScreenFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScreenFitTest.moc"
