// The ten containers of the screen chain and the screen built into each; every
// screen owns its controls and the click handlers of its buttons. A start
// builds the Names tab only, which is all the first paint shows; the other
// screens are built together when the agent (or a script) first needs one.
#include "ui/frmMain.h"

#include "ui/EntryTextGuard.h"
#include "ui/FlightsTabPage.h"
#include "ui/MultiPaymentConfirmScreen.h"
#include "ui/MultiPaymentScreen.h"
#include "ui/NamesTabPage.h"
#include "ui/PrivateQuoteScreen.h"
#include "ui/QuoteTabPage.h"
#include "ui/SinglePaymentConfirmScreen.h"
#include "ui/SinglePaymentNetPriceScreen.h"
#include "ui/SinglePaymentScreen.h"

#include <QFrame>

namespace tolvik::ui {

namespace {

// Pairs a screen with the object name its container frame gets.
struct ContainerPlace {
    Screen screen;
    const char* objectName;
};

// BuildContainer reads this table at index static_cast<size_t>(screen), so each entry must sit at
// the index of its own Screen value.
constexpr ContainerPlace kContainers[kScreenCount] = {
    {Screen::Names, "frmNamesContainer"},
    {Screen::Flights, "frmFlightsContainer"},
    {Screen::Quote, "frmQuoteContainer"},
    {Screen::SinglePrivateQuote, "frmSinglePrivateQuoteContainer"},
    {Screen::SinglePaymentNetPrice, "frmSinglePaymentNetPriceContainer"},
    {Screen::SinglePayment, "frmSinglePaymentContainer"},
    {Screen::SinglePaymentConfirm, "frmSinglePaymentConfirmContainer"},
    {Screen::MultiPrivateQuote, "frmMultiPrivateQuoteContainer"},
    {Screen::MultiPayment, "frmMultiPaymentContainer"},
    {Screen::MultiPaymentConfirm, "frmMultiPaymentConfirmContainer"},
};

} // namespace

// Makes a frameless child frame of the window, hidden, and stores it in m_containers at the
// screen's index. The Names frame starts 8 px lower and is 8 px shorter than the others (56+513
// and 48+521), so every frame ends at y 569.
QFrame* frmMain::BuildContainer(Screen screen)
{
    auto* container = new QFrame(this);
    container->setObjectName(QString::fromLatin1(kContainers[static_cast<size_t>(screen)].objectName));
    container->setFrameShape(QFrame::NoFrame);
    if (screen == Screen::Names)
        container->setGeometry(16, 56, 529, 513);
    else
        container->setGeometry(16, 48, 529, 521);
    // Stays hidden until ShowScreen shows it.
    container->hide();
    m_containers[static_cast<size_t>(screen)] = container;
    return container;
}

void frmMain::BuildNamesScreen()
{
    // A refusal from the Names page's validation sets m_validationRefused, which the tab click
    // checks.
    m_namesPage = new NamesTabPage(BuildContainer(Screen::Names), m_api, this);
    connect(m_namesPage, &NamesTabPage::ValidationRefused, this, [this] { m_validationRefused = true; });
}

bool frmMain::ScreensBuilt() const
{
    // The Flights page is the first page BuildAllScreens creates, so its pointer tells whether
    // that build has run.
    return m_flightsPage != nullptr;
}

void frmMain::BuildAllScreens()
{
    // A second call does nothing, so the screens and their containers are made once.
    if (ScreensBuilt())
        return;
    // The Names container was already made by BuildNamesScreen at start; building it again would
    // replace its slot in m_containers.
    for (const ContainerPlace& place : kContainers)
        if (place.screen != Screen::Names)
            BuildContainer(place.screen);

    // Reads the containers made by the loop above, so it must come after it.
    const auto at = [this](Screen screen) { return m_containers[static_cast<size_t>(screen)]; };
    m_flightsPage = new FlightsTabPage(at(Screen::Flights), m_api, this);
    m_screens.quote = new QuoteTabPage(at(Screen::Quote), m_api, this);

    m_screens.singlePrivateQuote = new PrivateQuoteScreen(at(Screen::SinglePrivateQuote), PaymentPath::Single, this);
    m_screens.multiPrivateQuote = new PrivateQuoteScreen(at(Screen::MultiPrivateQuote), PaymentPath::Multi, this);
    m_screens.singleNetPrice = new SinglePaymentNetPriceScreen(at(Screen::SinglePaymentNetPrice), this);
    m_screens.singlePayment = new SinglePaymentScreen(at(Screen::SinglePayment), this);
    m_screens.singlePaymentConfirm = new SinglePaymentConfirmScreen(at(Screen::SinglePaymentConfirm), this);
    m_screens.multiPayment = new MultiPaymentScreen(at(Screen::MultiPayment), m_api, this);
    // Like the Names page, a refusal from the multi payment screen marks the pending tab click as
    // refused.
    connect(m_screens.multiPayment, &MultiPaymentScreen::ValidationRefused, this,
            [this] { m_validationRefused = true; });
    m_screens.multiPaymentConfirm = new MultiPaymentConfirmScreen(at(Screen::MultiPaymentConfirm), this);

    // The chain's buttons come after every screen's content, in the chain's order.
    m_screens.quote->JoinChain(*this);
    m_screens.singlePrivateQuote->JoinChain(*this);
    m_screens.singleNetPrice->JoinChain(*this);
    m_screens.singlePayment->JoinChain(*this);
    m_screens.singlePaymentConfirm->JoinChain(*this);
    m_screens.multiPrivateQuote->JoinChain(*this);
    m_screens.multiPayment->JoinChain(*this);
    m_screens.multiPaymentConfirm->JoinChain(*this);
    GuardEntryTexts(this, m_api);

    // When the start-up has already run, these screens did not exist then, so the fills it kept in
    // m_flightsFill and m_quoteFill are applied now.
    if (m_loaded) {
        // A failure is reported here, not thrown, since this build can run inside an event
        // handler, which no exception may leave.
        try {
            FillScreensFromBooking();
        } catch (const std::exception& error) {
            ShowUnexpectedError(error);
        }
    }
}

void frmMain::FillScreensFromBooking()
{
    // Applies the fills kept from the start-up, then sets up the payment screens' form of pay and
    // combos, and clears the single payment confirmation.
    m_flightsPage->Apply(m_flightsFill);
    m_screens.quote->Apply(m_quoteFill);
    m_screens.singlePayment->FillSinglePaymentFormOfPay();
    m_screens.multiPayment->FillMultiPaymentCombos();
    m_screens.singlePaymentConfirm->ClearSinglePaymentConfirm();
}

} // namespace tolvik::ui
