// The ten containers of the screen chain and the screen built into each; every
// screen owns its controls and the click handlers of its buttons.
#include "ui/frmMain.h"

#include "ui/FlightsTabPage.h"
#include "ui/MultiPaymentConfirmScreen.h"
#include "ui/MultiPaymentPage.h"
#include "ui/MultiPrivateQuoteScreen.h"
#include "ui/NamesTabPage.h"
#include "ui/QuoteTabPage.h"
#include "ui/SinglePaymentConfirmScreen.h"
#include "ui/SinglePaymentNetPriceScreen.h"
#include "ui/SinglePaymentScreen.h"
#include "ui/SinglePrivateQuoteScreen.h"

#include <QFrame>

namespace tolvik::ui {

namespace {

struct ContainerPlace {
    Screen screen;
    const char* objectName;
};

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

void frmMain::BuildContainers()
{
    for (const ContainerPlace& place : kContainers) {
        auto* container = new QFrame(this);
        container->setObjectName(QString::fromLatin1(place.objectName));
        container->setFrameShape(QFrame::NoFrame);
        if (place.screen == Screen::Names)
            container->setGeometry(16, 56, 529, 513);
        else
            container->setGeometry(16, 48, 529, 521);
        container->hide();
        m_containers[static_cast<size_t>(place.screen)] = container;
    }

    m_namesPage = new NamesTabPage(Container(Screen::Names), m_api, this);
    connect(m_namesPage, &NamesTabPage::ValidationRefused, this, [this] { m_validationRefused = true; });
    m_flightsPage = new FlightsTabPage(Container(Screen::Flights), m_api, this);
    m_screens.quote = new QuoteTabPage(Container(Screen::Quote), m_api, this);

    m_screens.singlePrivateQuote = new SinglePrivateQuoteScreen(Container(Screen::SinglePrivateQuote), this);
    m_screens.multiPrivateQuote = new MultiPrivateQuoteScreen(Container(Screen::MultiPrivateQuote), this);
    m_screens.singleNetPrice = new SinglePaymentNetPriceScreen(Container(Screen::SinglePaymentNetPrice), this);
    m_screens.singlePayment = new SinglePaymentScreen(Container(Screen::SinglePayment), this);
    m_screens.singlePaymentConfirm = new SinglePaymentConfirmScreen(Container(Screen::SinglePaymentConfirm), this);
    m_screens.multiPayment = new MultiPaymentPage(Container(Screen::MultiPayment), m_api, this);
    connect(m_screens.multiPayment, &MultiPaymentPage::ValidationRefused, this, [this] { m_validationRefused = true; });
    m_screens.multiPaymentConfirm = new MultiPaymentConfirmScreen(Container(Screen::MultiPaymentConfirm), this);

    // The chain's buttons come after every screen's content, in the chain's order.
    m_screens.quote->JoinChain(*this);
    m_screens.singlePrivateQuote->JoinChain(*this);
    m_screens.singleNetPrice->JoinChain(*this);
    m_screens.singlePayment->JoinChain(*this);
    m_screens.singlePaymentConfirm->JoinChain(*this);
    m_screens.multiPrivateQuote->JoinChain(*this);
    m_screens.multiPayment->JoinChain(*this);
    m_screens.multiPaymentConfirm->JoinChain(*this);
}

} // namespace tolvik::ui
