#pragma once
// The one window. Contract used by the program and the scripted sessions;
// members may be added, these stay.
#include "agency/AgencyAPI.h"
#include "agency/StartUp.h"
#include "common/TabFills.h"
#include "ui/ActionsBox.h"
#include "ui/ChainClickGuard.h"
#include "ui/ScreenChain.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace tolvik::ui {

class FlightsTabPage;
class NamesTabPage;

// The regional long time format without its time-zone part: "HH:mm:ss t" gives
// "HH:mm:ss", "H:mm:ss (t)" gives "H:mm:ss", "t HH:mm:ss" gives "HH:mm:ss".
// The log's banners show the time of day only.
QString LongTimeFormatWithoutZone(const QString& longFormat);

class frmMain : public QWidget, public ScreenChain {
    Q_OBJECT
public:
    frmMain(IHostObjectFactory& factory, IMessenger& messenger, const std::string& programFolder,
            QWidget* parent = nullptr);
    ~frmMain() override;

    // The load handler: the whole start-up. False when it failed; its message has
    // been shown and the shut-down has run, so the program should end.
    bool Load();
    // With a source, a start-up that finds no booking open asks it for a
    // record locator and opens that booking (see OpenBooking) instead of
    // stopping; the agent's Cancel stops it as before. For a host session that
    // starts with nothing retrieved (the web service).
    void SetRecordLocatorSource(RecordLocatorSource source) { m_recordLocatorSource = std::move(source); }
    // The unload handler: the shut-down. Runs once; closing the window calls it.
    void Unload();
    // The shut-down has run: fares cancelled, host link and log closed.
    bool Unloaded() const { return m_unloaded; }

    AgencyAPI& api() override;
    const ChainScreens& screens() const override;
    AgentChoices Choices() override;
    bool RunClick(const std::function<void()>& step) override;

    // Busy indicator: imgBusy shown and painted at once, imgFree hidden; and the reverse.
    // While busy, imgBusy paints itself a few times a second where the host work lets
    // events through (a web-service call's wait), and nothing else of the window with it.
    void ShowBusy() override;
    void ShowFree() override;
    static constexpr int kBusyRepaintMs = 250;

    // Selects tab `tabIndex` (0-based) of tspMain and runs the tab switch, also
    // when that tab is already selected (the confirmations return to tab 0 so).
    void SelectTab(int tabIndex) override;

    // Hides every container but the one of `screen`, and shows that one.
    void ShowScreen(Screen screen) override;
    QFrame* Container(Screen screen);

    void GuardChainButton(QAbstractButton* button) override;
    ChainClickGuard& chainClickGuard() { return m_chainClickGuard; }

    // A start builds the Names tab only; this builds every other screen (once),
    // filled as the start-up fills them. Showing another screen, reading the
    // agent's choices and the accessors below build them first.
    void BuildAllScreens();

    // Appends to txtActions and keeps the newest text in view (CR LF becomes a line break);
    // during a click's work, when the work ends.
    void AppendToActions(const std::string& text);

    NamesTabPage* namesPage() const { return m_namesPage; }
    FlightsTabPage* flightsPage();
    QuoteTabPage* quotePage();

    // Closes the window; the unload runs.
    void CloseWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildShell();
    QFrame* BuildContainer(Screen screen);
    void BuildNamesScreen();
    bool ScreensBuilt() const;
    // What the start-up puts into the screens other than the Names tab.
    void FillScreensFromBooking();

    // Shows the start-up's stop message and shuts down.
    bool StartUpFailed(const std::string& message);
    // Paints the busy indicator's rectangle of the window, only that, and puts it on screen.
    void PaintBusyIndicator();
    void TabSwitch(int tabIndex);
    // A click on tab `tabIndex`: the focused box validates first and a refusal keeps the tab.
    void ClickTab(int tabIndex);
    // The focus leaves the window's box that has it; false when its validation refused.
    bool LeaveFocusedBox();
    QWidget* ShownContainer() const;
    // Host work runs: a click's step, or the busy indicator shows.
    bool HostWorkRunning() const;
    // Closes the window now when a close came during host work that has ended.
    void CloseIfAskedDuringWork();

    // The agent's choices as they stand on each of the three tabs.
    NamesTabView NamesChoices();
    FlightsTabView FlightsChoices();
    QuoteTabView QuoteChoices();

    // Runs one step of a handler; a failure is reported as below, never thrown.
    // False when the step failed.
    bool RunReported(const std::function<void()>& step);
    // Reports a failed host call that no routine below the window caught.
    void ShowHostCallError(const HostCallError& error);
    // Reports any other failure that reached the window: nothing may leave an
    // event handler, Qt cannot carry an exception through its event loop.
    void ShowUnexpectedError(const std::exception& error);
    void ShowUnexpectedError(const std::string& what);

    MessengerShowingActions m_messenger;
    AgencyAPI m_api;
    std::unique_ptr<ActionsBox> m_actions;
    bool m_unloaded = false;
    // A close that came while host work ran waits for the work to end: the
    // shut-down would end the host link under a call that is still waiting.
    int m_clicksRunning = 0;
    bool m_closeAsked = false;
    bool m_loaded = false; // the start-up has filled the tabs
    // What the start-up gave the tabs that a start does not build.
    FlightsTabFill m_flightsFill;
    QuoteTabFill m_quoteFill;
    RecordLocatorSource m_recordLocatorSource;

    QLabel* lblMainRecordLocator1 = nullptr;
    QLabel* lblMainRecordLocator2 = nullptr;
    QLabel* lblVersion = nullptr;
    QLineEdit* txtOperatorID01 = nullptr;
    QLineEdit* txtOperatorID02 = nullptr;
    QTabBar* tspMain = nullptr;
    QPlainTextEdit* txtActions = nullptr;
    QLabel* imgFree = nullptr;
    QLabel* imgBusy = nullptr;
    QTimer m_busyRepaint;
    std::array<QFrame*, kScreenCount> m_containers{};

    NamesTabPage* m_namesPage = nullptr;
    bool m_validationRefused = false; // set while a tab click makes the focused box validate
    FlightsTabPage* m_flightsPage = nullptr;
    ChainScreens m_screens;
    ChainClickGuard m_chainClickGuard;
    QImage m_background; // one strip of the window's background, tiled across it
};

} // namespace tolvik::ui
