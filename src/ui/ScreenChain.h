#pragma once
// What a screen of the chain may ask of the window shell: show another
// screen, the busy indicator, the tab strip, the module state, one snapshot of
// the agent's choices, and the other screens it hands results to. Screens
// never reach frmMain itself.
#include "agency/AgencyAPI.h"
#include "common/SelectionViews.h"

#include <functional>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace tolvik::ui {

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

class QuoteTabPage;
class PrivateQuoteScreen;
class SinglePaymentNetPriceScreen;
class SinglePaymentScreen;
class SinglePaymentConfirmScreen;
class MultiPaymentScreen;
class MultiPaymentConfirmScreen;

// The screens of the chain, for a click that hands its result to the next one.
struct ChainScreens {
    QuoteTabPage* quote = nullptr;
    PrivateQuoteScreen* singlePrivateQuote = nullptr;
    SinglePaymentNetPriceScreen* singleNetPrice = nullptr;
    SinglePaymentScreen* singlePayment = nullptr;
    SinglePaymentConfirmScreen* singlePaymentConfirm = nullptr;
    PrivateQuoteScreen* multiPrivateQuote = nullptr;
    MultiPaymentScreen* multiPayment = nullptr;
    MultiPaymentConfirmScreen* multiPaymentConfirm = nullptr;
};

class ScreenChain {
public:
    virtual ~ScreenChain() = default;

    virtual AgencyAPI& api() = 0;
    virtual const ChainScreens& screens() const = 0;

    // The agent's choices on the three tabs (with Received From), taken once
    // when a click starts and handed to the logic the click calls.
    virtual AgentChoices Choices() = 0;
    // Runs one step of a click, the agent's input to the window dropped while
    // it works. A failure is reported, never thrown; false when the step failed.
    virtual bool RunClick(const std::function<void()>& step) = 0;

    virtual void ShowScreen(Screen screen) = 0;
    // A Back / Next / Confirm button of the chain (Start to Quote too): it
    // takes no press for a short moment after a screen appears or a click's
    // work ends, so that the second click of a double-click never reaches the
    // button of the screen the first one brought up.
    virtual void GuardChainButton(QAbstractButton* button) = 0;
    virtual void ShowBusy() = 0;
    virtual void ShowFree() = 0;
    // Selects a tab and runs the tab switch, also when it is already selected.
    virtual void SelectTab(int tabIndex) = 0;
    // Closes the window; the shut-down runs.
    virtual void CloseWindow() = 0;
};

// A Back / Next / Confirm button of the chain at its place in `container`:
// backward buttons at the left, forward ones (Next, Confirm) at the right.
// Guarded by `chain`; never a default button, so no key press on another
// control presses it.
QPushButton* AddChainButton(ScreenChain& chain, QWidget* container, const char* objectName, const char* caption,
                            bool forward);

inline constexpr const char* kBackCaption = "<< Back";
inline constexpr const char* kNextCaption = "Next >>";
inline constexpr const char* kConfirmCaption = "< Confirm >";

} // namespace tolvik::ui
