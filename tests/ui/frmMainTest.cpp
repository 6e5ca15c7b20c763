// The window shell: start-up and shut-down against a fake host, the tab switch,
// the screen chain, the busy indicator and the shell's controls.
#include "ui/frmMain.h"
#include "tests/support/FakeHost.h"
#include "ui/ShellStyle.h"
#include "ui/SinglePaymentConfirmScreen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

using tolvik::MessageBoxRequest;
using tolvik::test::FakeFactory;
using tolvik::test::RecordingMessenger;
using tolvik::ui::frmMain;
using tolvik::ui::Screen;

namespace {

// The booking the structured-data channel returns unless a test passes another: two passengers
// under one last name, one confirmed air segment and a record locator. The locator label shows its
// RecLoc, and Choices() reads back two name rows and one flight row from it.
const char* const kBooking = R"(<AgencyPNRBFDisplay_7_0><PNRBFRetrieve><Control/>
<LNameInfo><LNameNum>1</LNameNum><NumPsgrs>2</NumPsgrs><NameType/><LName>CHAN</LName></LNameInfo>
<FNameInfo><PsgrNum>1</PsgrNum><AbsNameNum>1</AbsNameNum><FName>TAI MAN MR</FName></FNameInfo>
<FNameInfo><PsgrNum>2</PsgrNum><AbsNameNum>2</AbsNameNum><FName>MEI LING MS</FName></FNameInfo>
<AirSeg><SegNum>1</SegNum><Status>HK</Status><Dt>20261215</Dt><DayChg>00</DayChg><AirV>CX</AirV>
<NumPsgrs>2</NumPsgrs><StartAirp>HKG</StartAirp><EndAirp>LHR</EndAirp><StartTm>2350</StartTm>
<EndTm>620</EndTm><BIC>Y</BIC><FltNum>251</FltNum></AirSeg>
<GenPNRInfo><RecLoc>ABC123</RecLoc></GenPNRInfo></PNRBFRetrieve></AgencyPNRBFDisplay_7_0>)";

// The ten screen containers, in a fixed order. VisibleContainers walks this array in order, so any
// expected list of more than one name must follow it. shellControlsExistWhereTheyBelong adds one
// table row for each.
const char* const kContainerNames[] = {
    "frmNamesContainer",
    "frmFlightsContainer",
    "frmQuoteContainer",
    "frmSinglePrivateQuoteContainer",
    "frmSinglePaymentNetPriceContainer",
    "frmSinglePaymentContainer",
    "frmSinglePaymentConfirmContainer",
    "frmMultiPrivateQuoteContainer",
    "frmMultiPaymentContainer",
    "frmMultiPaymentConfirmContainer",
};

// The fake host, whose terminal can also fail in a way no host call reports:
// an entry beginning `throwOn` throws a plain std::runtime_error.
struct ThrowingFactory : FakeFactory {
    // Left empty, nothing ever throws. Otherwise it is matched as a prefix of the entry text that
    // follows "<FORMAT>".
    std::string throwOn;

    // A null terminal from the base factory is passed on as null, so a failed creation stays
    // visible to the window instead of being wrapped.
    std::unique_ptr<tolvik::ITerminalObject> CreateTerminalObject() override
    {
        std::unique_ptr<tolvik::ITerminalObject> inner = FakeFactory::CreateTerminalObject();
        if (!inner)
            return nullptr;
        return std::make_unique<Terminal>(std::move(inner), throwOn);
    }

private:
    // Every call is forwarded to the wrapped fake except a matching SendCommand.
    struct Terminal : tolvik::ITerminalObject {
        Terminal(std::unique_ptr<tolvik::ITerminalObject> inner, std::string throwOn)
            : inner(std::move(inner)), throwOn(std::move(throwOn))
        {
        }
        void SendCommand(const std::string& text) override
        {
            // rfind with position 0 is a prefix test. With throwOn "FQ", an entry "<FORMAT>FQ..."
            // throws and "<FORMAT>OP/W*" passes. The throw comes before the inner fake sees the
            // entry, so its record of sent entries never holds it.
            if (!throwOn.empty() && text.rfind("<FORMAT>" + throwOn, 0) == 0)
                throw std::runtime_error("vector::_M_range_check");
            inner->SendCommand(text);
        }
        // The remaining calls go straight to the wrapped fake, so its queued replies are read
        // unchanged.
        int16_t GetLineCount() override { return inner->GetLineCount(); }
        std::string GetLine(int16_t index) override { return inner->GetLine(index); }
        std::string FetchText() override { return inner->FetchText(); }
        // Owned here; the wrapper is the only path to the base fake's terminal.
        std::unique_ptr<tolvik::ITerminalObject> inner;
        std::string throwOn;
    };
};

// A window on a fake host whose terminal shows `banner` for "OP/W*" and whose
// structured-data channel answers the booking request with `booking`.
struct Rig {
    // Members are destroyed in reverse order, so the window, declared last, goes before the fakes
    // and the folder it was given. The folder holds logs.txt and any test.ini and is removed with
    // the Rig.
    QTemporaryDir folder;
    ThrowingFactory factory;
    RecordingMessenger messenger;
    std::unique_ptr<frmMain> window;

    // The default banner starts with a blank. The start-up table shows that the same text without
    // it is refused.
    explicit Rig(const std::string& banner = " *GALILEO* WORK AREA A", const std::string& booking = kBooking)
    {
        // Each reply lists the lines the fake terminal shows, here the banner and then the "><"
        // prompt.
        factory.terminal.repliesFor["OP/W*"].push_back({banner, "><"});
        // Registered under the key CurrentPNR so the booking request made during Load gets this
        // reply.
        factory.channel.responses.emplace_back("CurrentPNR", booking);
        // The fakes are primed before the window is made, so everything the window asks from
        // construction on is answered.
        window = std::make_unique<frmMain>(factory, messenger, folder.path().toStdString());
    }

    // Builds the screens a start leaves unbuilt when the control is not found among the built ones.
    template <typename T = QWidget>
    T* Find(const QString& name) const
    {
        // A control already built is returned without side effects. Otherwise every screen gets
        // built, which changes the window. Tests that check a screen is still unbuilt must use
        // findChild directly.
        if (T* control = window->findChild<T*>(name))
            return control;
        window->BuildAllScreens();
        return window->findChild<T*>(name);
    }
    // Overload for string literals; the name is read as Latin-1.
    template <typename T = QWidget>
    T* Find(const char* name) const
    {
        return Find<T>(QString::fromLatin1(name));
    }

    QStringList LogLines() const
    {
        // The window writes its log to logs.txt in the folder it was given.
        QFile log(folder.filePath(QStringLiteral("logs.txt")));
        // A log that was never written gives an empty list, so size checks fail instead of
        // crashing.
        if (!log.open(QIODevice::ReadOnly))
            return {};
        // Entries are split on CRLF and empty pieces are dropped, so blank log lines never count.
        // Latin-1 matches the log's single-byte text.
        return QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The containers shown, by objectName (shown to the window, which may itself be hidden).
    QStringList VisibleContainers() const
    {
        // Uses isHidden, the container's own flag, so this works while the window itself is not
        // shown. Because it goes through Find, it also builds every screen.
        QStringList shown;
        for (const char* name : kContainerNames)
            if (!Find(name)->isHidden())
                shown << QString::fromLatin1(name);
        return shown;
    }

    // Null when no box was shown yet, so tests check it before reading fields.
    const MessageBoxRequest* LastMessage() const { return messenger.shown.empty() ? nullptr : &messenger.shown.back(); }
};

// A real mouse press at the tab's centre, so the click goes through focus handling and validation
// that SelectTab does not. The tab bar needs a laid-out geometry first.
void ClickTab(QTabBar* tabs, int index)
{
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

} // namespace

// Each private slot runs as one test, in declaration order. A slot ending in _data supplies the
// rows for the slot of the same name without it.
class frmMainTest : public QObject {
    Q_OBJECT

private slots:
    void failedStartUpShowsWarningAndShutsDown_data();
    void failedStartUpShowsWarningAndShutsDown();
    void startUpShowsBookingOnNamesTab();
    void settingsAreAppliedByTheFills();
    void screensBuiltAfterTheStartAreFilledAlike();
    void logTimeFormatDropsTheZone_data();
    void logTimeFormatDropsTheZone();
    void logBannersShowTheRegionalTimeOfDay();
    void closeAfterStartUpSendsNoCancelAndClosesLog();
    void closeCancelsHeldFaresFirstThenClosesLog();
    void unloadRunsOnce();
    void tabClickLeavesTheScreenChain();
    void tabClickWaitsForTheFocusedBoxToValidate();
    void chainButtonsSwitchScreens_data();
    void chainButtonsSwitchScreens();
    void startToQuoteRefusedStaysOnQuoteTab();
    void startToQuoteOpensPrivateQuoteScreen_data();
    void startToQuoteOpensPrivateQuoteScreen();
    void unexpectedFailuresAreReportedNotThrown();
    void busyIndicator();
    void actionsBoxAppendsAndMasksCardNumbers();
    void actionsBoxTakesAClicksEntriesInOneAppend();
    void shellControlsExistWhereTheyBelong_data();
    void shellControlsExistWhereTheyBelong();
    void privateQuoteScreens();
    void captionsFitTheirControls();
};

// ---- start-up ------------------------------------------------------------------

void frmMainTest::failedStartUpShowsWarningAndShutsDown_data()
{
    // Each row gives the banner for the sign-in probe, the booking reply and the whole text of the
    // box expected.
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("booking");
    QTest::addColumn<QString>("message");

    // Every start-up warning opens with this heading and a blank line.
    const QString head = QStringLiteral(":: Warning Message ::\r\n\r\n");
    const QString startUpError = head + "Start up error. Cannot confirm Focal Point Status.";
    // clang-format off
    QTest::newRow("sign-in screen") << "SIGN IN" << kBooking << head + "Sorry! Please Login Focal Point First.";
    // A banner from another host gives the generic start-up error, not the sign-in message.
    QTest::newRow("Apollo host") << "*APOLLO* WORK AREA A" << kBooking << startUpError;
    // Same host name but no leading blank: still refused, so the check is stricter than a
    // substring search.
    QTest::newRow("Galileo banner without leading blank") << "*GALILEO*" << kBooking << startUpError;
    // A well-formed reply with no record locator gives the "enter a RLOC" message.
    QTest::newRow("no booking open")
        << " *GALILEO* WORK AREA A"
        << "<AgencyPNRBFDisplay_7_0><PNRBFRetrieve><Control/></PNRBFRetrieve></AgencyPNRBFDisplay_7_0>"
        << head + "Sorry! Please Enter a RLOC in Focal Point First.";
    // Truncated XML gives the generic start-up error, not the no-booking message.
    QTest::newRow("malformed booking response") << " *GALILEO* WORK AREA A" << "<AgencyPNRBFDisplay_7_0><PNR"
                                                << startUpError;
    // clang-format on
}

void frmMainTest::failedStartUpShowsWarningAndShutsDown()
{
    QFETCH(QString, banner);
    QFETCH(QString, booking);
    QFETCH(QString, message);
    // Built with the row's banner and booking in place of the defaults.
    Rig rig(banner.toStdString(), booking.toStdString());

    // Load reports the failure by its return value, having shown the box itself.
    QVERIFY(!rig.window->Load());

    // The window was never shown.
    QVERIFY(!rig.window->isVisible());
    QVERIFY(rig.LastMessage());
    QCOMPARE(QString::fromStdString(rig.LastMessage()->text), message);
    QCOMPARE(rig.LastMessage()->caption, std::string("Tolvik Ticketing"));
    QVERIFY(rig.LastMessage()->icon == tolvik::MessageIcon::None);
    QVERIFY(rig.LastMessage()->buttons == tolvik::MessageButtons::Ok);
    // Only the sign-in probe went out; a failed start sends no cancel entries.
    QCOMPARE(rig.factory.terminal.sent, std::vector<std::string>{"OP/W*"});
    // The shut-down after a failed start releases both host objects.
    QVERIFY(!rig.window->api().objTerminal);
    QVERIFY(!rig.window->api().objXmlChannel);
    // test.ini is missing here: a settings box would show that the settings were
    // read before the sign-in check and the booking had passed.
    for (const MessageBoxRequest& shown : rig.messenger.shown)
        QVERIFY2(shown.text.find("test.ini") == std::string::npos, shown.text.c_str());

    // Expected order: the open banner, the request header, the entry, the response header, the
    // host's lines, and the close banner last.
    const QStringList log = rig.LogLines();
    // At least the four fixed lines; on failure the whole log is printed joined with '|'.
    QVERIFY2(log.size() >= 4, qPrintable(log.join('|')));
    QVERIFY(log.first().startsWith("************* Open log file at "));
    QCOMPARE(log.at(1), QStringLiteral("?????????? Request ???????????"));
    QCOMPARE(log.at(2), QStringLiteral("OP/W*"));
    QCOMPARE(log.at(3), QStringLiteral("========== Response =========="));
    // The host's reply lines are logged as they came, so the banner appears whole.
    QVERIFY(log.contains(banner));
    QVERIFY(log.last().startsWith("************* Close log file at "));
    QVERIFY(log.last().endsWith("**************"));
}

void frmMainTest::startUpShowsBookingOnNamesTab()
{
    // Default rig: the accepted banner and the two-passenger booking.
    Rig rig;
    QVERIFY(rig.window->Load());

    // The locator label shows the RecLoc of kBooking.
    QCOMPARE(rig.Find<QLabel>("lblMainRecordLocator2")->text(), QStringLiteral("ABC123"));
    QCOMPARE(rig.Find<QLabel>("lblVersion")->text(), QStringLiteral("Version: Tolvik-Vaza v3.1a"));
    // After a start only the Names container is shown.
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmNamesContainer"});
    QCOMPARE(rig.Find<QTabBar>("tspMain")->currentIndex(), 0);
    // The indicator is back to free when Load returns.
    QVERIFY(!rig.Find("imgFree")->isHidden());
    QVERIFY(rig.Find("imgBusy")->isHidden());
    // The api tables hold one row more than the Names and Flights views that Choices() returns
    // below.
    QCOMPARE(rig.window->api().arrNames.RowCount(), 3);
    QCOMPARE(rig.window->api().arrFlights.RowCount(), 2);
    // Only the settings file is missing in the test folder: one box, the program's caption.
    for (const MessageBoxRequest& shown : rig.messenger.shown)
        QCOMPARE(shown.caption, std::string("Tolvik"));
    // With no test.ini, at most the one settings box is shown.
    QVERIFY(rig.messenger.shown.size() <= 1);
    // The choices a click hands to the logic come from the window, with the Received From box.
    rig.Find<QLineEdit>("txtOperatorID02")->setText(QStringLiteral("MARY"));
    // Choices() reads the widget at the moment it is called, so the text just set is what it
    // returns.
    QCOMPARE(rig.window->Choices().quote.receivedFrom, std::string("MARY"));
    QCOMPARE(rig.window->Choices().names.rows.size(), size_t(2));
    QCOMPARE(rig.window->Choices().flights.rows.size(), size_t(1));
}

void frmMainTest::settingsAreAppliedByTheFills()
{
    Rig rig;
    // Written into the window's folder before Load, which reads it there.
    QFile ini(rig.folder.filePath(QStringLiteral("test.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // CRLF lines under the DefaultSettings section. PassengersType=2 should turn up in each name
    // row and Pseudo in the Quote view.
    ini.write("[DefaultSettings]\r\nPassengersType=2\r\nPseudo=9Z8Y\r\n");
    ini.close();

    QVERIFY(rig.window->Load());

    // Read after the booking and before the tabs were filled.
    const tolvik::NamesTabView names = rig.window->Choices().names;
    // Both passengers of kBooking, each given the passenger code from the settings.
    QCOMPARE(names.rows.size(), size_t(2));
    QCOMPARE(names.rows[0].passengerCode, std::string("CH - Children fares"));
    QCOMPARE(names.rows[1].passengerCode, std::string("CH - Children fares"));
    QCOMPARE(rig.window->Choices().quote.pseudo, std::string("9Z8Y"));
    // The confirmation screen's published text is still empty after a start.
    QVERIFY(rig.window->screens().singlePaymentConfirm->View().publishedText.empty());
}

// A start builds the Names tab only; the other screens, built when first needed,
// come out as if the start-up had filled them.
void frmMainTest::screensBuiltAfterTheStartAreFilledAlike()
{
    // A QVERIFY failing inside this lambda returns from the lambda only. The failure is still
    // recorded, but the test body goes on.
    const auto loadWithSettings = [](Rig& rig) {
        QFile ini(rig.folder.filePath(QStringLiteral("test.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[DefaultSettings]\r\nPseudo=9Z8Y\r\n");
        ini.close();
        QVERIFY(rig.window->Load());
    };
    // One window has every screen built before Load; the other leaves them to be built on demand.
    Rig early;
    early.window->BuildAllScreens();
    loadWithSettings(early);
    Rig late;
    loadWithSettings(late);

    // Plain findChild, not Find, so these checks build nothing. Only the Names screen exists after
    // the start.
    QVERIFY(late.window->findChild<QWidget*>(QStringLiteral("frmNamesContainer")));
    QVERIFY(!late.window->findChild<QWidget*>(QStringLiteral("frmQuoteContainer")));
    QVERIFY(!late.window->findChild<QWidget*>(QStringLiteral("txtQuotePseudo")));
    late.window->show();
    // Clicking the Quote tab (index 2) builds its screen on demand; the pseudo box then exists and
    // is visible.
    ClickTab(late.Find<QTabBar>("tspMain"), 2);
    auto* pseudo = late.window->findChild<QLineEdit*>(QStringLiteral("txtQuotePseudo"));
    QVERIFY(pseudo && pseudo->isVisible());

    // Both rigs must match: the pseudo from test.ini, and a form-of-payment list the same size as
    // the eagerly built one and not empty.
    for (Rig* rig : {&early, &late}) {
        QCOMPARE(rig->Find<QLineEdit>("txtQuotePseudo")->text(), QStringLiteral("9Z8Y"));
        QCOMPARE(rig->Find<QComboBox>("cmbSinglePaymentFormOfPay01")->count(),
                 early.Find<QComboBox>("cmbSinglePaymentFormOfPay01")->count());
        QVERIFY(rig->Find<QComboBox>("cmbSinglePaymentFormOfPay01")->count() > 0);
    }
    // The flight rows read back alike whether the screens were built early or late.
    QCOMPARE(late.window->Choices().flights.rows.size(), early.window->Choices().flights.rows.size());
    QVERIFY(!late.window->Choices().flights.rows.empty());
}

// ---- the log's time of day ---------------------------------------------------------

void frmMainTest::logTimeFormatDropsTheZone_data()
{
    // A regional long time format and the time-of-day format expected once the zone is dropped.
    QTest::addColumn<QString>("longFormat");
    QTest::addColumn<QString>("timeOfDay");
    // Long time formats as the regional settings give them.
    // clang-format off
    QTest::newRow("zone last") << "HH:mm:ss t" << "HH:mm:ss";
    // The AM/PM marker is kept; only the zone letters go.
    QTest::newRow("12-hour") << "h:mm:ss AP t" << "h:mm:ss AP";
    // A zone in front goes, along with the blank after it.
    QTest::newRow("zone first") << "t HH:mm:ss" << "HH:mm:ss";
    // Brackets around the zone go with it.
    QTest::newRow("zone in brackets") << "H:mm:ss (t)" << "H:mm:ss";
    QTest::newRow("zone in square brackets") << "Bh:mm:ss [t]" << "Bh:mm:ss";
    // A comma before the zone is dropped too.
    QTest::newRow("zone after a comma") << "h:mm:ss AP, t" << "h:mm:ss AP";
    // Quoted literal text is kept even where it holds letters.
    QTest::newRow("quoted words kept") << "HH 'h' mm 'min' ss 's' t" << "HH 'h' mm 'min' ss 's'";
    // A 't' inside quotes is literal text, not a zone.
    QTest::newRow("quoted t kept") << "H 'at' mm t" << "H 'at' mm";
    // The long and short zone names ("tttt", "tt") are dropped like "t".
    QTest::newRow("long zone name") << "HH:mm:ss tttt" << "HH:mm:ss";
    QTest::newRow("short zone name") << "h:mm:ss tt" << "h:mm:ss";
    QTest::newRow("nothing to drop") << "HH:mm:ss" << "HH:mm:ss";
    // When nothing but the zone remains, the result falls back to "HH:mm:ss".
    QTest::newRow("zone only") << "t" << "HH:mm:ss";
    // clang-format on
}

void frmMainTest::logTimeFormatDropsTheZone()
{
    QFETCH(QString, longFormat);
    QFETCH(QString, timeOfDay);
    // Compares the window's own derivation with the expected format.
    QCOMPARE(tolvik::ui::LongTimeFormatWithoutZone(longFormat), timeOfDay);
}

void frmMainTest::logBannersShowTheRegionalTimeOfDay()
{
    Rig rig;
    QVERIFY(rig.window->Load());
    // Closing writes the close banner, so both banners exist to check.
    rig.window->close();

    const QLocale regional = QLocale::system();
    // The format the window derives from the system locale's long time format.
    const QString format = tolvik::ui::LongTimeFormatWithoutZone(regional.timeFormat(QLocale::LongFormat));
    const QStringList log = rig.LogLines();
    QVERIFY(log.size() >= 2);
    // The captured text must end in a non-asterisk, so the trailing run is exactly 16 asterisks on
    // the open banner and 14 on the close banner.
    const QRegularExpression open(QStringLiteral("^\\*{13} Open log file at (.+[^*])\\*{16}$"));
    const QRegularExpression close(QStringLiteral("^\\*{13} Close log file at (.+[^*])\\*{14}$"));
    const QRegularExpressionMatch opened = open.match(log.first());
    const QRegularExpressionMatch closed = close.match(log.last());
    QVERIFY2(opened.hasMatch(), qPrintable(log.first()));
    QVERIFY2(closed.hasMatch(), qPrintable(log.last()));
    // No zone text follows the time.
    QVERIFY(!opened.captured(1).contains(QStringLiteral("UTC")));
    // The time of day alone: it reads back in the format, with no zone after it
    // (where the regional texts fit the log's single-byte text at all).
    const QString sample = regional.toString(QTime(10, 11, 12), format);
    // The round trip is checked only when every character is below 0x100. The log is read back as
    // Latin-1, so wider characters could not compare.
    if (std::all_of(sample.begin(), sample.end(), [](QChar c) { return c.unicode() < 0x100; })) {
        QVERIFY2(regional.toTime(opened.captured(1), format).isValid(), qPrintable(opened.captured(1)));
        QVERIFY2(regional.toTime(closed.captured(1), format).isValid(), qPrintable(closed.captured(1)));
    }
}

// ---- shut-down -----------------------------------------------------------------

void frmMainTest::closeAfterStartUpSendsNoCancelAndClosesLog()
{
    Rig rig;
    QVERIFY(rig.window->Load());
    // Shown first, so the close below is the same close a user makes.
    rig.window->show();
    QVERIFY(rig.window->close());

    // With no fare held, closing sends no FX cancel entry.
    QCOMPARE(rig.factory.terminal.sent, std::vector<std::string>{"OP/W*"});
    QVERIFY(!rig.window->api().objTerminal);
    // The shut-down released the terminal and closed the log.
    QVERIFY(!rig.window->api().log.IsOpen());
    QVERIFY(rig.LogLines().last().startsWith("************* Close log file at "));
    // The indicator ends on free after the shut-down.
    QVERIFY(!rig.Find("imgFree")->isHidden());
    QVERIFY(rig.Find("imgBusy")->isHidden());
}

void frmMainTest::closeCancelsHeldFaresFirstThenClosesLog()
{
    Rig rig;
    QVERIFY(rig.window->Load());
    // The private fare number carries a leading blank; it is still sent as "FX3".
    rig.window->api().strPrivateFareNum = " 3";
    rig.window->api().strPublishedFareNum = "12";
    rig.window->close();

    // The private fare is cancelled before the published one, and both after the sign-in probe.
    QCOMPARE(rig.factory.terminal.sent, (std::vector<std::string>{"OP/W*", "FX3", "FX12"}));
    const QStringList log = rig.LogLines();
    // The cancel entries are logged in the order they were sent.
    QCOMPARE(log.filter(QRegularExpression("^FX")), (QStringList{"FX3", "FX12"}));
    QVERIFY(log.last().startsWith("************* Close log file at "));
}

void frmMainTest::unloadRunsOnce()
{
    Rig rig;
    QVERIFY(rig.window->Load());
    rig.window->api().strPrivateFareNum = "3";
    // Explicit shut-down first. After it the close, the destruction and the changed fare number
    // must send nothing.
    rig.window->Unload();
    rig.window->api().strPrivateFareNum = "4"; // would be cancelled by a second shut-down
    rig.window->close();
    rig.window.reset();

    // Exactly one cancel and one close banner: however it is reached, the shut-down runs at most
    // once.
    QCOMPARE(rig.factory.terminal.sent, (std::vector<std::string>{"OP/W*", "FX3"}));
    QCOMPARE(rig.LogLines().filter("Close log file at").size(), 1);
}

// ---- tabs and the screen chain ---------------------------------------------------

void frmMainTest::tabClickWaitsForTheFocusedBoxToValidate()
{
    Rig rig;
    QVERIFY(rig.window->Load());
    rig.window->show();
    rig.window->activateWindow();
    // Keyboard focus needs an active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
    auto* tabs = rig.Find<QTabBar>("tspMain");
    auto* scnn = rig.Find<QLineEdit>("txtNamesPsgrCodeScnn");
    // Shown explicitly, so the box can take focus whatever state the Names screen left it in.
    scnn->show();
    scnn->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(scnn->hasFocus());

    // A refused SCnn keeps the focus and the Names tab: the click never reaches the tab strip.
    scnn->setText(QStringLiteral("5"));
    ClickTab(tabs, 2);
    // The refused box keeps the tab on Names and only the Names container shown.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmNamesContainer"});
    QVERIFY(rig.LastMessage());
    QCOMPARE(rig.LastMessage()->text, std::string("nn should either be blank or two digits"));
    QTRY_VERIFY(scnn->hasFocus());

    // The wheel over the tab strip turns no tab, refused content or not.
    const auto wheelDown = [tabs] {
        const QPointF at = tabs->tabRect(0).center();
        QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(tabs, &wheel);
    };
    wheelDown();
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmNamesContainer"});
    QTRY_VERIFY(scnn->hasFocus());

    // Blank or two digits pass: the box is left and the tab changes.
    scnn->setText(QStringLiteral("05"));
    // Box count taken before, to prove the accepted value shows no new box.
    const size_t shown = rig.messenger.shown.size();
    ClickTab(tabs, 2);
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmQuoteContainer"});
    QCOMPARE(rig.messenger.shown.size(), shown);
    // Focus leaves the box once its content passes.
    QVERIFY(!scnn->hasFocus());
    // The wheel also turns no tab from the Quote tab.
    wheelDown();
    QCOMPARE(tabs->currentIndex(), 2);
}

void frmMainTest::tabClickLeavesTheScreenChain()
{
    Rig rig;
    QVERIFY(rig.window->Load());
    rig.window->show();
    // Exposed first so tab rectangles are laid out before ClickTab aims at them.
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    auto* tabs = rig.Find<QTabBar>("tspMain");

    // From the net price screen, a click on the tab already selected shows that tab.
    rig.window->ShowScreen(Screen::SinglePaymentNetPrice);
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmSinglePaymentNetPriceContainer"});
    // Clicking the tab already current still leaves the chain for that tab's own screen.
    ClickTab(tabs, 0);
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmNamesContainer"});

    ClickTab(tabs, 2);
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmQuoteContainer"});

    // A chain screen reached from the Quote tab; clicking that same tab returns to the Quote
    // container.
    rig.window->ShowScreen(Screen::MultiPaymentConfirm);
    ClickTab(tabs, 2);
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmQuoteContainer"});

    ClickTab(tabs, 1);
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmFlightsContainer"});

    // The confirmations return to the first tab from anywhere in the chain.
    rig.window->ShowScreen(Screen::SinglePaymentConfirm);
    // SelectTab(0) from a confirmation shows Names. It is done twice to show the return works
    // again on the second pass.
    rig.window->SelectTab(0);
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmNamesContainer"});
    rig.window->ShowScreen(Screen::SinglePaymentConfirm);
    rig.window->SelectTab(0);
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmNamesContainer"});
    // Switching screens leaves the indicator alone.
    QVERIFY(rig.Find("imgBusy")->isHidden());
}

void frmMainTest::chainButtonsSwitchScreens_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("caption");

    // The two captions shared by the chain buttons.
    const QString back = QStringLiteral("<< Back"), next = QStringLiteral("Next >>");
    // Each row is named after its button, so a failure names the button.
    auto row = [](const char* button, const char* from, const char* to, const QString& caption) {
        QTest::newRow(button) << button << from << to << caption;
    };
    row("cmdSinglePrivateQuoteBack", "frmSinglePrivateQuoteContainer", "frmQuoteContainer", back);
    row("cmdSinglePrivateQuoteNext", "frmSinglePrivateQuoteContainer", "frmSinglePaymentNetPriceContainer", next);
    row("cmdSinglePaymentNetPriceBack", "frmSinglePaymentNetPriceContainer", "frmSinglePrivateQuoteContainer", back);
    row("cmdSinglePaymentNetPriceNext", "frmSinglePaymentNetPriceContainer", "frmSinglePaymentContainer", next);
    row("cmdSinglePaymentBack", "frmSinglePaymentContainer", "frmSinglePrivateQuoteContainer", back);
    // Nothing chosen as form of payment: Next refuses and stays.
    row("cmdSinglePaymentNext", "frmSinglePaymentContainer", "frmSinglePaymentContainer", next);
    row("cmdSinglePaymentConfirmBack", "frmSinglePaymentConfirmContainer", "frmSinglePaymentContainer", back);
    row("cmdSinglePaymentConfirmConfirm", "frmSinglePaymentConfirmContainer", "frmSinglePaymentConfirmContainer",
        QStringLiteral("< Confirm >"));
    row("cmdMultiPrivateQuoteBack", "frmMultiPrivateQuoteContainer", "frmQuoteContainer", back);
    row("cmdMultiPrivateQuoteNext", "frmMultiPrivateQuoteContainer", "frmMultiPaymentContainer", next);
    row("cmdMultiPaymentBack", "frmMultiPaymentContainer", "frmMultiPrivateQuoteContainer", back);
    row("cmdMultiPaymentConfirmBack", "frmMultiPaymentConfirmContainer", "frmMultiPaymentContainer", back);
    // No passenger of the booking was ticked: nothing is sent, "Quit?" is answered No, the Names tab comes back.
    row("cmdMultiPaymentConfirmConfirm", "frmMultiPaymentConfirmContainer", "frmNamesContainer",
        QStringLiteral("< Confirm >"));
}

void frmMainTest::chainButtonsSwitchScreens()
{
    QFETCH(QString, button);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, caption);
    Rig rig;
    QVERIFY(rig.window->Load());

    // Find builds every screen, so buttons on screens not yet shown can be found.
    auto* pressed = rig.Find<QPushButton>(button);
    QVERIFY(pressed);
    // Each button sits directly on the container of its screen.
    QCOMPARE(pressed->parentWidget()->objectName(), from);
    QCOMPARE(pressed->text(), caption);
    // Any caption other than Back is a forward button: Next and Confirm.
    const bool forward = caption != QStringLiteral("<< Back");
    // Back at x 320 and forward buttons at x 424, with the same row, width and height.
    QCOMPARE(pressed->geometry(), QRect(forward ? 424 : 320, 472, 97, 33));
    QVERIFY(pressed->font().bold());
    // Bold at 8.25 points.
    QCOMPARE(pressed->font().pointSizeF(), 8.25);

    // Screens come up through the chain, never by a tab: find the container by name.
    for (int i = 0; i < tolvik::ui::kScreenCount; ++i)
        if (rig.window->Container(static_cast<Screen>(i))->objectName() == from)
            rig.window->ShowScreen(static_cast<Screen>(i));
    // click() emits clicked synchronously, so the next screen is settled when it returns.
    pressed->click();
    QCOMPARE(rig.VisibleContainers(), QStringList{to});
}

void frmMainTest::startToQuoteRefusedStaysOnQuoteTab()
{
    Rig rig;
    QVERIFY(rig.window->Load());
    // Selected by call rather than by click, so no focus validation is involved.
    rig.window->SelectTab(2);
    // Count taken before, so only boxes from the click are checked.
    const size_t messagesBefore = rig.messenger.shown.size();

    auto* start = rig.Find<QPushButton>("cmdQuoteStartToQuote");
    QVERIFY(start);
    // Nothing ticked in Names or Flights, so the quote is refused before any entry.
    start->click(); // nothing ticked: the quote is refused before any entry

    QVERIFY(rig.messenger.shown.size() > messagesBefore);
    // Still only the sign-in probe: the refusal came before anything was sent.
    QCOMPARE(rig.factory.terminal.sent, std::vector<std::string>{"OP/W*"});
    QCOMPARE(rig.VisibleContainers(), QStringList{"frmQuoteContainer"});
    // The indicator ends on free after a refused click.
    QVERIFY(!rig.Find("imgFree")->isHidden());
    QVERIFY(rig.Find("imgBusy")->isHidden());
}

void frmMainTest::startToQuoteOpensPrivateQuoteScreen_data()
{
    // The row picks one of the two optNamesFmr buttons by index.
    QTest::addColumn<int>("fmr"); // optNamesFmr index: 0 Yes, 1 No
    QTest::addColumn<QString>("secondLine");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("textArea");
    QTest::addColumn<QString>("nextButton");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nextEnabled");

    // The screen text expected: a heading, a blank line, the second reply's lines and its prompt,
    // each ending in a newline.
    const QString quoted = QStringLiteral("Private Fare Quote Screen\n\nFARE LINE 1\nFARE LINE 2\n><\n");
    // clang-format off
    QTest::newRow("single payment") << 1 << "   PSGR   FARE" << "frmSinglePrivateQuoteContainer"
                                    << "txtSinglePrivateQuoteTextArea" << "cmdSinglePrivateQuoteNext" << quoted
                                    << true;
    // With index 0 the quote goes to the multiple-payment screen.
    QTest::newRow("multiple payment") << 0 << "   PSGR   FARE" << "frmMultiPrivateQuoteContainer"
                                      << "txtMultiPrivateQuoteTextArea" << "cmdMultiPrivateQuoteNext" << quoted
                                      << true;
    // A second line saying no fare was found gives the stock text and a disabled Next.
    QTest::newRow("quote refused") << 1 << "NO VALID FARE FOR INPUT CRITERIA" << "frmSinglePrivateQuoteContainer"
                                   << "txtSinglePrivateQuoteTextArea" << "cmdSinglePrivateQuoteNext"
                                   << "No information available." << false;
    // clang-format on
}

void frmMainTest::startToQuoteOpensPrivateQuoteScreen()
{
    QFETCH(int, fmr);
    QFETCH(QString, secondLine);
    QFETCH(QString, container);
    QFETCH(QString, textArea);
    QFETCH(QString, nextButton);
    QFETCH(QString, text);
    QFETCH(bool, nextEnabled);
    Rig rig;
    // Two terminal replies for the quote's entries. The first has the row's second line and a fare
    // line; the second has the two fare lines the accepted screens show.
    rig.factory.terminal.replies = {{">FQ", secondLine.toStdString(), "FQP 1  HKD 4000", "><"},
                                    {"FARE LINE 1", "FARE LINE 2", "><"}};
    rig.factory.channel.responses.emplace_back(
        "<Action>I</Action>", "<AgencyPNRBFDisplay_7_0><DocProdDisplayStoredQuote><FareNumInfo><FareNumAry>"
                              "<FareNum>1</FareNum></FareNumAry></FareNumInfo></DocProdDisplayStoredQuote>"
                              "</AgencyPNRBFDisplay_7_0>");
    QVERIFY(rig.window->Load());
    // The radio buttons are named with the index in brackets.
    rig.Find<QAbstractButton>(QStringLiteral("optNamesFmr(%1)").arg(fmr))->setChecked(true);
    // All names and all confirmed flights are ticked, so the quote is not refused before any
    // entry.
    rig.Find<QAbstractButton>("chkNamesAllName")->setChecked(true);
    rig.Find<QAbstractButton>("chkFlightsAllConfirmed")->setChecked(true);
    rig.window->SelectTab(2);
    // Cleared so only boxes from the click below count.
    rig.messenger.shown.clear();

    rig.Find<QPushButton>("cmdQuoteStartToQuote")->click();

    QCOMPARE(rig.VisibleContainers(), QStringList{container});
    QCOMPARE(rig.Find<QPlainTextEdit>(textArea)->toPlainText(), text);
    QCOMPARE(rig.Find<QPushButton>(nextButton)->isEnabled(), nextEnabled);
    QVERIFY(!rig.Find("imgFree")->isHidden());
    QVERIFY(rig.Find("imgBusy")->isHidden());
    // A refused quote has shown the host's reply; an accepted one shows no box.
    QCOMPARE(rig.messenger.shown.empty(), nextEnabled);
}

void frmMainTest::unexpectedFailuresAreReportedNotThrown()
{
    // The box text is this prefix followed by the exception's what() text.
    const std::string report = "Unexpected error: vector::_M_range_check";
    {
        // At start-up: reported, then the start-up error, and the shut-down has run.
        Rig rig;
        // The very first entry, the sign-in probe, throws.
        rig.factory.throwOn = "OP/W*";
        QVERIFY(!rig.window->Load());
        // Two boxes in order: the error report with an error icon, then the usual start-up
        // warning.
        QCOMPARE(rig.messenger.shown.size(), size_t(2));
        QCOMPARE(rig.messenger.shown[0].text, report);
        QCOMPARE(rig.messenger.shown[0].caption, std::string("Tolvik"));
        QVERIFY(rig.messenger.shown[0].icon == tolvik::MessageIcon::Error);
        QCOMPARE(QString::fromStdString(rig.messenger.shown[1].text),
                 QStringLiteral(":: Warning Message ::\r\n\r\nStart up error. Cannot confirm Focal Point Status."));
        // The shut-down ran despite the throw: terminal released and log closed.
        QVERIFY(!rig.window->api().objTerminal);
        QVERIFY(rig.LogLines().last().startsWith("************* Close log file at "));
    }
    {
        // From a click: the handler reports it and the window goes on.
        Rig rig;
        // Only the quote entry throws, so Load succeeds.
        rig.factory.throwOn = "FQ";
        QVERIFY(rig.window->Load());
        rig.Find<QAbstractButton>("chkNamesAllName")->setChecked(true);
        rig.Find<QAbstractButton>("chkFlightsAllConfirmed")->setChecked(true);
        rig.window->SelectTab(2);
        rig.messenger.shown.clear();

        // The throw happens inside the click handler; the click returns normally.
        rig.Find<QPushButton>("cmdQuoteStartToQuote")->click();

        QVERIFY(rig.LastMessage());
        QCOMPARE(rig.LastMessage()->text, report);
        QVERIFY(rig.LastMessage()->icon == tolvik::MessageIcon::Error);
        // The window stays on the Quote screen with the indicator freed.
        QCOMPARE(rig.VisibleContainers(), QStringList{"frmQuoteContainer"});
        QVERIFY(!rig.Find("imgFree")->isHidden());
        QVERIFY(rig.Find("imgBusy")->isHidden());
        // The window still shuts down normally afterwards.
        rig.window->close();
        QVERIFY(!rig.window->api().log.IsOpen());
    }
}

// ---- busy indicator and actions box ---------------------------------------------

void frmMainTest::busyIndicator()
{
    Rig rig;
    QVERIFY(rig.window->Load());
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    QWidget* free = rig.Find("imgFree");
    QWidget* busy = rig.Find("imgBusy");
    // Both images share one rectangle and cover each other, so only one may be visible.
    QCOMPARE(free->geometry(), QRect(536, 584, 16, 32));
    QCOMPARE(busy->geometry(), QRect(536, 584, 16, 32));

    rig.window->ShowBusy();
    QVERIFY(busy->isVisible());
    QVERIFY(!free->isVisible());
    // A second ShowBusy does not nest: the single ShowFree below still shows free.
    rig.window->ShowBusy();
    QVERIFY(busy->isVisible());
    rig.window->ShowFree();
    QVERIFY(free->isVisible());
    QVERIFY(!busy->isVisible());
    // A tab click leaves the indicator alone.
    rig.window->ShowBusy();
    // A tab click does not reset a busy indicator.
    ClickTab(rig.Find<QTabBar>("tspMain"), 1);
    QVERIFY(busy->isVisible());
}

void frmMainTest::actionsBoxTakesAClicksEntriesInOneAppend()
{
    Rig rig;
    QVERIFY(rig.window->Load());
    rig.window->show();
    auto* actions = rig.Find<QPlainTextEdit>("txtActions");
    int appends = 0;
    // Each contentsChange of the document counts as one append to the box.
    connect(actions->document(), &QTextDocument::contentsChange, this, [&] { ++appends; });
    // Entries go through the api's appender with a CRLF in front, as the logic sends them.
    const auto send = [&](const char* entry) { rig.window->api().appendToActions(std::string("\r\nCmd : ") + entry); };

    QString shownWithMessage;
    // RunClick runs the lambda as a click handler and returns true when it ends normally.
    QVERIFY(rig.window->RunClick([&] {
        send("FX1");
        // A card-like number: all but its last four digits should show as X.
        send("TMU2FCCAX371449635398431/D1228");
        send("FX2");
        // A message mid-click comes after the entries before it are in the box.
        rig.window->api().Message("refused");
        shownWithMessage = actions->toPlainText();
        // Thirty-eight more entries after the message, which stay queued until the click ends.
        for (int k = 3; k <= 40; ++k)
            send(("FX" + std::to_string(k)).c_str());
    }));
    // CRLF shows as a line break. The heading and the sign-in probe come from construction and
    // start-up.
    QString expected = QStringLiteral(
        "--- Actions ---\nCmd : OP/W*\nCmd : FX1\nCmd : TMU2FCCAXXXXXXXXXXXX8431/D1228\nCmd : FX2");
    QCOMPARE(shownWithMessage, expected);
    for (int k = 3; k <= 40; ++k)
        expected += QStringLiteral("\nCmd : FX%1").arg(k);
    QCOMPARE(actions->toPlainText(), expected);
    // Exactly two appends, so entries within a click are batched between flushes.
    QCOMPARE(appends, 2); // before the message, and when the click ended
    // characterCount includes the trailing paragraph separator, so minus one is the last position:
    // the cursor is at the end.
    QCOMPARE(actions->textCursor().position(), actions->document()->characterCount() - 1);
    // Lets the layout update before the scroll bar is read.
    QCoreApplication::processEvents();
    // A range above zero means the text overflows the box's 33-pixel height.
    QVERIFY(actions->verticalScrollBar()->maximum() > 0);
    // The cursor lies inside the viewport, so the box is scrolled to the newest line.
    QVERIFY(actions->viewport()->rect().contains(actions->cursorRect())); // the newest line in view
}

void frmMainTest::actionsBoxAppendsAndMasksCardNumbers()
{
    Rig rig;
    // Before Load the box already holds the heading and is read-only.
    auto* actions = rig.Find<QPlainTextEdit>("txtActions");
    QCOMPARE(actions->toPlainText(), QStringLiteral("--- Actions ---"));
    QVERIFY(actions->isReadOnly());

    QVERIFY(rig.window->Load());
    // The window's own appender, called outside any click.
    rig.window->AppendToActions("\r\nCmd : FX3");
    // After masking, the text following the slash stays as entered.
    rig.window->AppendToActions("\r\nCmd : TMU1FCCAX371449635398431/D1228*Z1234");
    QCOMPARE(actions->toPlainText(), QStringLiteral("--- Actions ---\nCmd : OP/W*\nCmd : FX3\n"
                                                    "Cmd : TMU1FCCAX"
                                                    "XXXXXXXXXXX"
                                                    "8431/D1228*Z1234"));
    // Each append leaves the cursor at the end.
    QCOMPARE(actions->textCursor().position(), actions->document()->characterCount() - 1);
}

// ---- the shell's controls ---------------------------------------------------------

void frmMainTest::shellControlsExistWhereTheyBelong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Geometries are relative to the window, whose direct children these are.
    QTest::newRow("lblMainRecordLocator1") << "lblMainRecordLocator1" << QRect(8, 8, 185, 17);
    QTest::newRow("lblMainRecordLocator2") << "lblMainRecordLocator2" << QRect(136, 8, 73, 17);
    QTest::newRow("lblVersion") << "lblVersion" << QRect(224, 0, 321, 25);
    QTest::newRow("txtOperatorID01") << "txtOperatorID01" << QRect(328, 24, 73, 19);
    QTest::newRow("txtOperatorID02") << "txtOperatorID02" << QRect(408, 24, 145, 19);
    QTest::newRow("tspMain") << "tspMain" << QRect(8, 24, 545, 553);
    QTest::newRow("txtActions") << "txtActions" << QRect(8, 584, 521, 33);
    // The Names container starts 8 pixels lower and is 8 shorter than the other containers.
    for (const char* name : kContainerNames)
        QTest::newRow(name) << name
                            << (QByteArray(name) == "frmNamesContainer" ? QRect(16, 56, 529, 513)
                                                                        : QRect(16, 48, 529, 521));
}

void frmMainTest::shellControlsExistWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    Rig rig;
    // No Load is needed: the controls exist from construction or from building the screens.
    QWidget* control = rig.Find<QWidget>(name);
    QVERIFY2(control, qPrintable(name));
    // Each control is a direct child of the window, not nested in the tab bar.
    QCOMPARE(control->parentWidget(), rig.window.get());
    QCOMPARE(control->geometry(), place);
    // Containers that are QFrames must be frameless.
    if (auto* frame = qobject_cast<QFrame*>(control); frame && name.endsWith("Container"))
        QCOMPARE(frame->frameShape(), QFrame::NoFrame);

    // The window itself, once per run of the table is enough but cheap.
    QCOMPARE(rig.window->windowTitle(), QStringLiteral("Tolvik Ticketing"));
    // Fixed size: minimum equal to maximum, and no minimise or maximise button.
    QCOMPARE(rig.window->size(), QSize(562, 624));
    QCOMPARE(rig.window->minimumSize(), rig.window->maximumSize());
    QVERIFY(!(rig.window->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    QVERIFY(!rig.window->windowIcon().isNull());

    auto* tabs = rig.Find<QTabBar>("tspMain");
    QCOMPARE(tabs->count(), 3);
    // The doubled ampersand shows one literal '&' in the tab.
    QCOMPARE(tabs->tabText(2), QStringLiteral("Quote && Confirm"));
    QCOMPARE(rig.Find<QLabel>("lblMainRecordLocator1")->text(), QStringLiteral("Record Locator :"));
    QVERIFY(rig.Find<QLabel>("lblMainRecordLocator1")->font().bold());
    QCOMPARE(rig.Find<QLabel>("lblMainRecordLocator1")->font().pointSizeF(), 9.75);
    auto* receivedFrom = rig.Find<QLineEdit>("txtOperatorID01");
    QCOMPARE(receivedFrom->text(), QStringLiteral("Received From"));
    // Read in full: a frameless line edit keeps 2 pixels of margin on either side.
    QVERIFY(receivedFrom->fontMetrics().horizontalAdvance(receivedFrom->text()) <= receivedFrom->width() - 4);
    // Both indicator images have a pixmap.
    QVERIFY(!rig.Find<QLabel>("imgFree")->pixmap().isNull());
    QVERIFY(!rig.Find<QLabel>("imgBusy")->pixmap().isNull());
}

void frmMainTest::privateQuoteScreens()
{
    Rig rig;
    // The same checks for the single and multiple private quote screens.
    for (const char* prefix : {"Single", "Multi"}) {
        const QString screen = QStringLiteral("frm%1PrivateQuote").arg(prefix);
        // A group box named after the screen plus "Main", directly on its container.
        auto* frame = rig.Find<QGroupBox>(screen + "Main");
        QVERIFY2(frame, qPrintable(screen));
        QCOMPARE(frame->title(), QStringLiteral("Tolvik Confirmation"));
        QCOMPARE(frame->parentWidget()->objectName(), screen + "Container");
        auto* text = frame->findChild<QPlainTextEdit*>(QStringLiteral("txt%1PrivateQuoteTextArea").arg(prefix));
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        // The host's columns line up only when every character takes the same width. (Some
        // monospaced faces, Noto Sans Mono among them, are not flagged as fixed pitch.)
        const QFontMetrics metrics(text->font());
        // Equal widths for narrow and wide characters prove equal advances, whatever the font's
        // pitch flag says.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("WWWW")));
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("1.1.")), metrics.horizontalAdvance(QStringLiteral("MMMM")));
        // The vertical bar is always on, so the text width does not shift as lines arrive.
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    auto* confirm = rig.Find<QPlainTextEdit>("txtSinglePaymentConfirm");
    QVERIFY(confirm);
    // The confirmation text sits in a result widget inside the confirm container.
    QCOMPARE(confirm->parentWidget()->objectName(), QStringLiteral("frmSinglePaymentConfirmResult"));
    QCOMPARE(confirm->parentWidget()->parentWidget()->objectName(), QStringLiteral("frmSinglePaymentConfirmContainer"));
}

// Every fixed caption is shown whole in the program's own type: a caption cut
// off at its control's edge would hide part of what the agent must read.
void frmMainTest::captionsFitTheirControls()
{
    // Installed before the window is made, so every control measures with the program's own style
    // and fonts.
    tolvik::ui::InstallShellStyle();
    Rig rig;
    QVERIFY(rig.window->Load());
    // Lazily built screens are checked too.
    rig.window->BuildAllScreens();

    QStringList cut;
    // Records a line for each non-empty text that needs more pixels than its control has. All are
    // reported together at the end.
    const auto check = [&cut](const QWidget* control, const QString& text, int needed, int room) {
        if (!text.isEmpty() && needed > room)
            cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                       .arg(control->objectName(), text)
                       .arg(needed)
                       .arg(room);
    };
    // Controls the program keeps hidden at this point are left out.
    for (const QLabel* label : rig.window->findChildren<QLabel*>()) {
        // Only the control's own hidden flag is used, since the window is never shown here.
        if (label->isHidden() || label->text().isEmpty())
            continue;
        // "&&" in a label shows one '&', so it is measured that way.
        const QString text = QString(label->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (label->wordWrap()) // its lines fit its height; the last line's lowest row is the gap below the descenders
            check(label, text, label->heightForWidth(label->width()) - 1, label->height());
        else
            check(label, text, label->fontMetrics().horizontalAdvance(text), label->contentsRect().width());
    }
    for (const QAbstractButton* button : rig.window->findChildren<QAbstractButton*>()) {
        if (button->isHidden())
            continue;
        // Removes each '&' not followed by another. "&Next" becomes "Next" and "&&" keeps one '&'.
        const QString text = QString(button->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
        const int advance = button->fontMetrics().horizontalAdvance(text);
        const QStyle* style = button->style();
        // Push buttons get 8 pixels of margin; radio buttons need room for their indicator and
        // spacing.
        if (qobject_cast<const QPushButton*>(button))
            check(button, text, advance + 8, button->width());
        else if (qobject_cast<const QRadioButton*>(button))
            check(button, text,
                  style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)
                      + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) + advance,
                  button->width());
        else
            check(button, text,
                  style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing)
                      + advance,
                  button->width());
    }
    // Group box titles get 8 pixels of margin.
    for (const QGroupBox* group : rig.window->findChildren<QGroupBox*>())
        if (!group->isHidden())
            check(group, group->title(), group->fontMetrics().horizontalAdvance(group->title()) + 8, group->width());
    // Read-only line edits get the same 4-pixel margin as a frameless edit.
    for (const QLineEdit* box : rig.window->findChildren<QLineEdit*>())
        if (!box->isHidden() && box->isReadOnly())
            check(box, box->text(), box->fontMetrics().horizontalAdvance(box->text()) + 4, box->width());
    // On failure every cut caption is listed, one per line.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// Creates the application object and runs each private slot of frmMainTest.
QTEST_MAIN(frmMainTest)
#include "frmMainTest.moc"
