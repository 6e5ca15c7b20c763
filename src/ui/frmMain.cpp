// The window shell: its controls, start-up, shut-down, tab switch and busy indicator.
#include "ui/frmMain.h"
#include "ui/KeyboardRules.h"
#include "ui/TextFit.h"

#include "host/HostConnection.h"
#include "host/Logging.h"
#include "quote/FareQuoteRun.h"
#include "ui/DisplayText.h"
#include "ui/EntryTextGuard.h"
#include "ui/FlightsTabPage.h"
#include "ui/HostWorkInputDrop.h"
#include "ui/MultiPaymentScreen.h"
#include "ui/NamesTabPage.h"
#include "ui/QuoteTabPage.h"
#include "ui/ShellStyle.h"
#include "ui/SinglePaymentConfirmScreen.h"
#include "ui/SinglePaymentScreen.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTime>

namespace tolvik::ui {

namespace {

#include "ui/images/ShellPictures.inc"

// The window's pictures are compiled in as pixels: decoding picture files would
// make Qt load its image format plugins at every start.
QPixmap ShellImage(const unsigned char* pixels, int width, int height)
{
    return QPixmap::fromImage(QImage(pixels, width, height, width * 4, QImage::Format_RGBA8888));
}

constexpr const char* kVersionText = "Version: Tolvik-Vaza v3.1a";

char SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

QFont PointFont(const QFont& base, qreal points, bool bold)
{
    QFont font = base;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QString LongTimeFormatWithoutZone(const QString& longFormat)
{
    QString out;
    bool quoted = false;     // inside '...' every letter is literal text
    bool skipBlanks = false; // the zone came first: drop the blanks after it
    for (qsizetype i = 0; i < longFormat.size(); ++i) {
        const QChar c = longFormat.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted; // "''" toggles twice: a literal quote either way
            skipBlanks = false;
            out += c;
            continue;
        }
        if (quoted || c != QLatin1Char('t')) {
            if (skipBlanks && c == QLatin1Char(' '))
                continue;
            skipBlanks = false;
            out += c;
            continue;
        }
        // The zone token is a run of 't'; "(t)" and "[t]" go with their brackets,
        // and the blanks or comma that part it from the time go too.
        qsizetype end = i;
        while (end < longFormat.size() && longFormat.at(end) == QLatin1Char('t'))
            ++end;
        i = end - 1;
        if (!out.isEmpty() && end < longFormat.size()) {
            const QChar open = out.back(), close = longFormat.at(end);
            if ((open == QLatin1Char('(') && close == QLatin1Char(')'))
                || (open == QLatin1Char('[') && close == QLatin1Char(']'))) {
                out.chop(1);
                ++i;
            }
        }
        while (!out.isEmpty() && (out.back() == QLatin1Char(' ') || out.back() == QLatin1Char(',')))
            out.chop(1);
        skipBlanks = out.isEmpty();
    }
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("HH:mm:ss") : out;
}

frmMain::frmMain(IHostObjectFactory& factory, IMessenger& messenger, const std::string& programFolder, QWidget* parent)
    : QWidget(parent), m_messenger(messenger)
{
    m_api.hostFactory = &factory;
    m_api.messenger = &m_messenger;
    m_api.appendToActions = [this](const std::string& text) { AppendToActions(text); };
    m_api.programFolder = programFolder;
    m_api.decimalSeparator = SystemDecimalSeparator();

    BuildShell();
    BuildNamesScreen();
    GuardEntryTexts(this, m_api);
}

frmMain::~frmMain()
{
    // A window that is destroyed without having been closed still ends the host link.
    if (m_api.objTerminal || m_api.log.IsOpen()) {
        try {
            Unload();
        } catch (...) {
            // Nothing may leave a destructor; the host objects go with m_api.
        }
    }
}

AgencyAPI& frmMain::api()
{
    return m_api;
}

const ChainScreens& frmMain::screens() const
{
    // The screens are built once, when first needed; asking for them is a need.
    const_cast<frmMain*>(this)->BuildAllScreens();
    return m_screens;
}

void frmMain::CloseWindow()
{
    close(); // runs the unload
}

void frmMain::BuildShell()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(kWindowCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The client area holds every control of the layout (the actions box ends at 617).
    setFixedSize(562, 624);
    setWindowIcon(QIcon(ShellImage(kIconPixels, kIconWidth, kIconHeight)));
    setFont(ShellFont(font()));

    // The tab strip goes first so that everything placed over its area stays on top of it.
    tspMain = new QTabBar(this);
    tspMain->setObjectName(QStringLiteral("tspMain"));
    tspMain->setDrawBase(true);
    tspMain->setExpanding(false);
    tspMain->addTab(QStringLiteral("Names"));
    tspMain->addTab(QStringLiteral("Flights"));
    tspMain->addTab(QStringLiteral("Quote && Confirm"));
    tspMain->setGeometry(8, 24, 545, 553);
    // The page area under the tabs, drawn as the tab strip's body.
    const int tabsHeight = tspMain->tabRect(0).height();
    auto* tabPane = new QFrame(this);
    tabPane->setFrameShape(QFrame::StyledPanel);
    tabPane->setFrameShadow(QFrame::Raised);
    tabPane->setGeometry(8, 24 + tabsHeight, 545, 553 - tabsHeight);
    tabPane->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Some styles (Fusion among them) paint the selected tab's lower edge far below the tab,
    // which would show on a strip as tall as this one: it paints and takes clicks only in
    // its row of tabs.
    tspMain->setMask(QRegion(0, 0, tspMain->width(), tabsHeight + 2));
    tabPane->stackUnder(tspMain); // the selected tab opens into the page below it
    tspMain->installEventFilter(this);
    connect(tspMain, &QTabBar::tabBarClicked, this, [this](int index) { TabSwitch(index); });
    connect(tspMain, &QTabBar::currentChanged, this, [this](int index) { TabSwitch(index); });
    new KeyboardRules(this, {tspMain->count(), [this] { return tspMain->currentIndex(); },
                             [this](int index) { ClickTab(index); }, [this] { return ShownContainer(); }});
    new TextFit(this);

    lblMainRecordLocator1 = new QLabel(QStringLiteral("Record Locator :"), this);
    lblMainRecordLocator1->setObjectName(QStringLiteral("lblMainRecordLocator1"));
    lblMainRecordLocator1->setFont(PointFont(font(), 9.75, true));
    lblMainRecordLocator1->setGeometry(8, 8, 185, 17);

    lblMainRecordLocator2 = new QLabel(this);
    lblMainRecordLocator2->setObjectName(QStringLiteral("lblMainRecordLocator2"));
    lblMainRecordLocator2->setFont(PointFont(font(), 9.75, false));
    lblMainRecordLocator2->setGeometry(136, 8, 73, 17);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblVersion->setGeometry(224, 0, 321, 25);
    lblVersion->setAttribute(Qt::WA_TransparentForMouseEvents);

    txtOperatorID01 = new QLineEdit(this); // given its text only once it has its type
    txtOperatorID01->setObjectName(QStringLiteral("txtOperatorID01"));
    txtOperatorID01->setFrame(false);
    txtOperatorID01->setReadOnly(true);
    txtOperatorID01->setFocusPolicy(Qt::NoFocus);
    QPalette buttonFace = txtOperatorID01->palette();
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    txtOperatorID01->setPalette(buttonFace);
    txtOperatorID01->setGeometry(328, 24, 73, 19);
    // The caption fills its narrow box only in a slightly smaller, narrower face.
    QFont caption = PointFont(font(), 7.5, false);
    caption.setStretch(QFont::SemiCondensed);
    caption.setHintingPreference(QFont::PreferDefaultHinting); // full hinting widens it by a pixel too many
    txtOperatorID01->setFont(caption);
    txtOperatorID01->setText(QStringLiteral("Received From"));
    txtOperatorID01->setCursorPosition(0);

    txtOperatorID02 = new QLineEdit(this);
    txtOperatorID02->setObjectName(QStringLiteral("txtOperatorID02"));
    txtOperatorID02->setGeometry(408, 24, 145, 19);

    txtActions = new QPlainTextEdit(this);
    txtActions->setObjectName(QStringLiteral("txtActions"));
    txtActions->setReadOnly(true);
    txtActions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtActions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtActions->setPlainText(QStringLiteral("--- Actions ---"));
    txtActions->setGeometry(8, 584, 521, 33);
    m_actions = std::make_unique<ActionsBox>(*txtActions);
    m_messenger.SetBox(m_actions.get());

    imgFree = new QLabel(this);
    imgFree->setObjectName(QStringLiteral("imgFree"));
    imgFree->setPixmap(ShellImage(kImgFreePixels, kImgFreeWidth, kImgFreeHeight));
    imgFree->setGeometry(536, 584, 16, 32);

    imgBusy = new QLabel(this);
    imgBusy->setObjectName(QStringLiteral("imgBusy"));
    imgBusy->setPixmap(ShellImage(kImgBusyPixels, kImgBusyWidth, kImgBusyHeight));
    imgBusy->setGeometry(536, 584, 16, 32);
    imgBusy->hide();
    m_busyRepaint.setInterval(kBusyRepaintMs);
    connect(&m_busyRepaint, &QTimer::timeout, this, &frmMain::PaintBusyIndicator);
}

namespace {

// The window's background, drawn rather than decoded from a picture at every
// start: a light vertical shade, one colour a row, with a faint diagonal hatch
// (two pixels wide, white at 35 % opacity) every 24 pixels. The pattern repeats
// every 24 pixels across, so one 24-pixel-wide strip of it is computed once and
// tiled over the window: a window-sized picture would cost the first paint a
// megabyte and a half of fresh memory.
constexpr int kHatchPeriod = 24;

QImage WindowBackgroundStrip(int height)
{
    QImage image(kHatchPeriod, height, QImage::Format_RGB32);
    const int rows = std::max(height - 1, 1);
    constexpr int kHatchAlpha = 89;
    const auto blend = [](int channel) { return channel + ((255 - channel) * kHatchAlpha + 127) / 255; };
    for (int y = 0; y < height; ++y) {
        const double t = static_cast<double>(y) / rows;
        const auto mix = [t](int from, int to) { return static_cast<int>(std::lround(from * (1 - t) + to * t)); };
        const int red = mix(226, 246), green = mix(232, 247), blue = mix(240, 250);
        const QRgb shade = qRgb(red, green, blue);
        const QRgb hatch = qRgb(blend(red), blend(green), blend(blue));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + kHatchPeriod, shade);
        // The hatch covers the pixels where (x + y) % 24 is 0 or 1.
        const int x = (kHatchPeriod - y % kHatchPeriod) % kHatchPeriod;
        line[x] = hatch;
        line[(x + 1) % kHatchPeriod] = hatch;
    }
    return image;
}

} // namespace

void frmMain::paintEvent(QPaintEvent* event)
{
    if (m_background.height() != height())
        m_background = WindowBackgroundStrip(height());
    QPainter painter(this);
    FillInBands(painter, event->rect(), QBrush(m_background)); // the bands keep to the event's region
}

// ---- start-up ----------------------------------------------------------------

bool frmMain::Load()
{
    m_api.log.SetClock([] {
        const QLocale regional = QLocale::system();
        const QString format = LongTimeFormatWithoutZone(regional.timeFormat(QLocale::LongFormat));
        return regional.toString(QTime::currentTime(), format).toStdString(); // the log makes it single-byte
    });

    StartUpResult started = RunStartUp(m_api, m_recordLocatorSource);
    if (!started.settingsProblems.empty())
        m_api.Message(started.settingsProblems);
    if (started.unexpectedError)
        ShowUnexpectedError(*started.unexpectedError);
    if (!started.WentThrough())
        return StartUpFailed(started.stopMessage);

    try {
        lblMainRecordLocator2->setText(DisplayText(started.recordLocator));
        lblVersion->setText(QString::fromLatin1(kVersionText));

        m_namesPage->Apply(started.names);
        m_flightsFill = std::move(started.flights);
        m_quoteFill = std::move(started.quote);
        // Screens not built yet are filled when they are built.
        if (ScreensBuilt())
            FillScreensFromBooking();
        m_loaded = true;

        SelectTab(0);
    } catch (const std::exception& error) {
        // A window filled half way is not shown.
        ShowUnexpectedError(error);
        return StartUpFailed(std::string(kStartUpWarningHead) + kStartUpError);
    }
    return true;
}

bool frmMain::StartUpFailed(const std::string& message)
{
    m_api.Message(message, kWindowCaption);
    Unload();
    return false;
}

// ---- shut-down ---------------------------------------------------------------

void frmMain::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    ShowBusy();
    RunReported([this] { CancelStoredFaresAtShutDown(m_api, m_api); });
    CloseHostConnection(m_api);
    ShowFree();
}

// The tab strip takes no focus, yet a click on it leaves the box that has the focus like a
// click on any control: that box validates first, and a refused content keeps the focus
// and swallows the click, so the tab does not change. The wheel never turns the tabs: a
// scroll meant for the page would otherwise leave it unasked, past that validation.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tspMain && event->type() == QEvent::Wheel)
        return true;
    if (watched == tspMain && event->type() == QEvent::MouseButtonPress && !LeaveFocusedBox())
        return true;
    return QWidget::eventFilter(watched, event);
}

bool frmMain::LeaveFocusedBox()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != tspMain && isAncestorOf(focused)) {
        m_validationRefused = false;
        focused->clearFocus();
        if (m_validationRefused)
            return false;
    }
    return true;
}

void frmMain::ClickTab(int tabIndex)
{
    if (LeaveFocusedBox())
        SelectTab(tabIndex);
}

QWidget* frmMain::ShownContainer() const
{
    for (QFrame* container : m_containers)
        if (container && container->isVisible())
            return container;
    return nullptr;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded && HostWorkRunning()) {
        m_closeAsked = true;
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

bool frmMain::HostWorkRunning() const
{
    return m_clicksRunning > 0 || !imgBusy->isHidden();
}

void frmMain::CloseIfAskedDuringWork()
{
    if (!m_closeAsked || HostWorkRunning())
        return;
    m_closeAsked = false;
    // After the handler that ran the work has returned.
    QTimer::singleShot(0, this, [this] { close(); });
}

bool frmMain::RunReported(const std::function<void()>& step)
{
    const ActionsBatch batch(*m_actions);
    try {
        step();
        return true;
    } catch (const HostCallError& error) {
        ShowHostCallError(error);
    } catch (const std::exception& error) {
        ShowUnexpectedError(error);
    }
    return false;
}

void frmMain::ShowHostCallError(const HostCallError& error)
{
    m_api.Message(DescribeHostCallError(error), kApplicationTitle, MessageIcon::Error);
}

void frmMain::ShowUnexpectedError(const std::exception& error)
{
    ShowUnexpectedError(std::string(error.what()));
}

void frmMain::ShowUnexpectedError(const std::string& what)
{
    m_api.Message("Unexpected error: " + what, kApplicationTitle, MessageIcon::Error);
}

// ---- tabs, busy indicator, actions box -----------------------------------------

void frmMain::SelectTab(int tabIndex)
{
    const QSignalBlocker quiet(tspMain);
    tspMain->setCurrentIndex(tabIndex);
    TabSwitch(tspMain->currentIndex());
}

void frmMain::TabSwitch(int tabIndex)
{
    switch (tabIndex) {
    case 0:
        ShowScreen(Screen::Names);
        break;
    case 1:
        ShowScreen(Screen::Flights);
        break;
    case 2:
        ShowScreen(Screen::Quote);
        break;
    default:
        break; // a click beside the tabs
    }
}

void frmMain::ShowScreen(Screen screen)
{
    if (screen != Screen::Names)
        BuildAllScreens();
    for (int i = 0; i < kScreenCount; ++i)
        if (i != static_cast<int>(screen) && m_containers[static_cast<size_t>(i)])
            m_containers[static_cast<size_t>(i)]->hide();
    Container(screen)->show();
    m_chainClickGuard.Restart();
}

void frmMain::GuardChainButton(QAbstractButton* button)
{
    m_chainClickGuard.Watch(button);
}

QFrame* frmMain::Container(Screen screen)
{
    if (screen != Screen::Names)
        BuildAllScreens();
    return m_containers[static_cast<size_t>(screen)];
}

FlightsTabPage* frmMain::flightsPage()
{
    BuildAllScreens();
    return m_flightsPage;
}

QuoteTabPage* frmMain::quotePage()
{
    BuildAllScreens();
    return m_screens.quote;
}

void frmMain::ShowBusy()
{
    imgBusy->show();
    imgFree->hide();
    // The handler is about to block on the host: paint the busy picture now.
    if (isVisible()) {
        imgBusy->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_busyRepaint.start();
    }
}

void frmMain::ShowFree()
{
    m_busyRepaint.stop();
    imgFree->show();
    imgBusy->hide();
    CloseIfAskedDuringWork();
}

void frmMain::PaintBusyIndicator()
{
    QWidget* top = window();
    QBackingStore* store = top->backingStore();
    if (!store || !imgBusy->isVisible() || !top->windowHandle())
        return;
    // Not through the repaint manager: a repaint of the indicator there would paint all
    // that changed in the window since the host work began.
    const QRegion area(QRect(imgBusy->mapTo(top, QPoint(0, 0)), imgBusy->size()));
    store->beginPaint(area);
    {
        QPainter painter(store->paintDevice());
        top->render(&painter, area.boundingRect().topLeft(), area,
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    store->endPaint();
    store->flush(area, top->windowHandle());
}

void frmMain::AppendToActions(const std::string& text)
{
    m_actions->Append(text);
}

// ---- the agent's choices -------------------------------------------------------

NamesTabView frmMain::NamesChoices()
{
    return m_namesPage->View();
}

FlightsTabView frmMain::FlightsChoices()
{
    BuildAllScreens();
    return m_flightsPage->View();
}

AgentChoices frmMain::Choices()
{
    return AgentChoices{NamesChoices(), FlightsChoices(), QuoteChoices()};
}

bool frmMain::RunClick(const std::function<void()>& step)
{
    bool done = false;
    ++m_clicksRunning;
    {
        HostWorkInputDrop dropInput(*this);
        done = RunReported(step);
        dropInput.DiscardQueuedInput();
    }
    --m_clicksRunning;
    // The work may have left the screen as it was (the next passenger, a refusal).
    m_chainClickGuard.Restart();
    CloseIfAskedDuringWork();
    return done;
}

QuoteTabView frmMain::QuoteChoices()
{
    BuildAllScreens();
    QuoteTabView view = m_screens.quote->View();
    view.receivedFrom = LogicText(txtOperatorID02->text());
    return view;
}

} // namespace tolvik::ui
