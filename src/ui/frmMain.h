#pragma once
// The one window. Contract used by the program and the scripted sessions;
// members may be added, these stay.
#include "agency/AgencyAPI.h"

#include <QPixmap>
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
class MultiPaymentPage;
class NamesTabPage;
class QuoteTabPage;
class SinglePaymentConfirmScreen;
class SinglePaymentNetPriceScreen;
class SinglePaymentScreen;
struct MultiConfirmScreen;
struct PrivateQuoteScreen;

// The ten container frames of the screen chain, in the order of their
// objectNames' table; exactly one is visible at a time.
enum class Screen {
    Names,
    Flights,
    Quote,
    SinglePrivateQuote,
    SinglePaymentNetPrice,
    SinglePayment,
    SinglePaymentConfirm,
    MultiPrivateQuote,
    MultiPayment,
    MultiPaymentConfirm,
};
inline constexpr int kScreenCount = 10;

// The regional long time format without its time-zone part: "HH:mm:ss t" gives
// "HH:mm:ss", "H:mm:ss (t)" gives "H:mm:ss", "t HH:mm:ss" gives "HH:mm:ss".
// The log's banners show the time of day only.
QString LongTimeFormatWithoutZone(const QString& longFormat);

class frmMain : public QWidget, public ISelectionSource {
    Q_OBJECT
public:
    frmMain(IHostObjectFactory& factory, IMessenger& messenger, const std::string& programFolder,
            QWidget* parent = nullptr);
    ~frmMain() override;

    // The load handler: the whole start-up. False when it failed; its message has
    // been shown and the shut-down has run, so the program should end.
    bool Load();
    // The unload handler: the shut-down. Runs once; closing the window calls it.
    void Unload();

    AgencyAPI& api();

    // ISelectionSource: the agent's choices as they stand on the three tabs.
    NamesTabView Names() override;
    FlightsTabView Flights() override;
    QuoteTabView Quote() override;

    // Busy indicator: imgBusy shown and painted at once, imgFree hidden; and the reverse.
    void ShowBusy();
    void ShowFree();

    // Selects tab `tabIndex` (0-based) of tspMain and runs the tab switch, also
    // when that tab is already selected (the confirmations return to tab 0 so).
    void SelectTab(int tabIndex);

    // Hides every container but the one of `screen`, and shows that one.
    void ShowScreen(Screen screen);
    QFrame* Container(Screen screen) const;

    // Appends to txtActions and keeps the newest text in view (CR LF becomes a line break).
    void AppendToActions(const std::string& text);

    NamesTabPage* namesPage() const { return m_namesPage; }
    FlightsTabPage* flightsPage() const { return m_flightsPage; }
    QuoteTabPage* quotePage() const { return m_quotePage; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildShell();
    void BuildContainers();
    void BuildChainButtons();
    QPushButton* AddChainButton(Screen screen, const char* objectName, const char* caption, bool forward);

    // Start-up pieces.
    // The step's result; "" when it failed (an unexpected failure is shown first).
    std::string RunStartUpStep(std::string (*step)(AgencyAPI&));
    bool StartUpFailed(const std::string& reason);
    void ShowRecordLocator();
    void ShowVersionLabel();
    void FillSinglePaymentFormOfPay();
    void FillMultiPaymentCombos();
    void ClearSinglePaymentConfirm();
    void TabSwitch(int tabIndex);

    // Click handlers of the screen chain.
    void cmdQuoteStartToQuote_Click();
    void cmdSinglePrivateQuoteBack_Click();
    void cmdSinglePrivateQuoteNext_Click();
    void cmdSinglePaymentNetPriceBack_Click();
    void cmdSinglePaymentNetPriceNext_Click();
    void cmdSinglePaymentBack_Click();
    void cmdSinglePaymentNext_Click();
    void cmdSinglePaymentConfirmBack_Click();
    void cmdSinglePaymentConfirmConfirm_Click();
    void cmdMultiPrivateQuoteBack_Click();
    void cmdMultiPrivateQuoteNext_Click();
    void cmdMultiPaymentBack_Click();
    void cmdMultiPaymentNext_Click();
    void cmdMultiPaymentConfirmBack_Click();
    void cmdMultiPaymentConfirmConfirm_Click();

    // Runs one step of a handler; a failure is reported as below, never thrown.
    // False when the step failed.
    bool RunReported(const std::function<void()>& step);
    // Reports a failed host call that no routine below the window caught.
    void ShowHostCallError(const HostCallError& error);
    // Reports any other failure that reached the window: nothing may leave an
    // event handler, Qt cannot carry an exception through its event loop.
    void ShowUnexpectedError(const std::exception& error);

    AgencyAPI m_api;
    bool m_unloaded = false;

    QLabel* lblMainRecordLocator1 = nullptr;
    QLabel* lblMainRecordLocator2 = nullptr;
    QLabel* lblVersion = nullptr;
    QLineEdit* txtOperatorID01 = nullptr;
    QLineEdit* txtOperatorID02 = nullptr;
    QTabBar* tspMain = nullptr;
    QPlainTextEdit* txtActions = nullptr;
    QLabel* imgFree = nullptr;
    QLabel* imgBusy = nullptr;
    std::array<QFrame*, kScreenCount> m_containers{};

    NamesTabPage* m_namesPage = nullptr;
    bool m_validationRefused = false; // set while a tab click makes the focused box validate
    FlightsTabPage* m_flightsPage = nullptr;
    QuoteTabPage* m_quotePage = nullptr;

    std::unique_ptr<PrivateQuoteScreen> m_singlePrivateQuote;
    std::unique_ptr<PrivateQuoteScreen> m_multiPrivateQuote;
    SinglePaymentNetPriceScreen* m_singleNetPrice = nullptr;
    SinglePaymentScreen* m_singlePayment = nullptr;
    SinglePaymentConfirmScreen* m_singlePaymentConfirm = nullptr;
    MultiPaymentPage* m_multiPayment = nullptr;
    std::unique_ptr<MultiConfirmScreen> m_multiConfirm;

    QPushButton* cmdSinglePrivateQuoteBack = nullptr;
    QPushButton* cmdSinglePrivateQuoteNext = nullptr;
    QPushButton* cmdSinglePaymentNetPriceBack = nullptr;
    QPushButton* cmdSinglePaymentNetPriceNext = nullptr;
    QPushButton* cmdSinglePaymentBack = nullptr;
    QPushButton* cmdSinglePaymentNext = nullptr;
    QPushButton* cmdSinglePaymentConfirmBack = nullptr;
    QPushButton* cmdSinglePaymentConfirmConfirm = nullptr;
    QPushButton* cmdMultiPrivateQuoteBack = nullptr;
    QPushButton* cmdMultiPrivateQuoteNext = nullptr;
    QPushButton* cmdMultiPaymentBack = nullptr;
    QPushButton* cmdMultiPaymentNext = nullptr;
    QPushButton* cmdMultiPaymentConfirmBack = nullptr;
    QPushButton* cmdMultiPaymentConfirmConfirm = nullptr;
};

} // namespace tolvik::ui
