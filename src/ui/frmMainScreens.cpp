// The screen chain of the window: the ten containers, their Back / Next /
// Confirm buttons and the click handlers that move between the screens.
#include "ui/frmMain.h"

#include "confirm/ConfirmMultiPayment.h"
#include "confirm/ConfirmSinglePayment.h"
#include "confirm/MultiPaymentStepping.h"
#include "confirm/NetPriceEntry.h"
#include "confirm/SinglePaymentEntry.h"
#include "quote/FareQuoteRun.h"
#include "ui/DisplayText.h"
#include "ui/FlightsTabPage.h"
#include "ui/MultiConfirmScreen.h"
#include "ui/MultiPaymentPage.h"
#include "ui/NamesTabPage.h"
#include "ui/PrivateQuoteScreens.h"
#include "ui/QuoteTabPage.h"
#include "ui/SinglePaymentConfirmScreen.h"
#include "ui/SinglePaymentNetPriceScreen.h"
#include "ui/SinglePaymentScreen.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tolvik::ui {

namespace {

constexpr const char* kNoInformation = "No information available.";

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
    m_quotePage = new QuoteTabPage(Container(Screen::Quote), m_api, this);
    connect(m_quotePage->StartToQuoteButton(), &QPushButton::clicked, this, &frmMain::cmdQuoteStartToQuote_Click);

    m_singlePrivateQuote = std::make_unique<PrivateQuoteScreen>(
        BuildPrivateQuoteScreen(Container(Screen::SinglePrivateQuote), QStringLiteral("frmSinglePrivateQuoteMain"),
                                QStringLiteral("txtSinglePrivateQuoteTextArea")));
    m_multiPrivateQuote = std::make_unique<PrivateQuoteScreen>(
        BuildPrivateQuoteScreen(Container(Screen::MultiPrivateQuote), QStringLiteral("frmMultiPrivateQuoteMain"),
                                QStringLiteral("txtMultiPrivateQuoteTextArea")));

    m_singleNetPrice = new SinglePaymentNetPriceScreen(Container(Screen::SinglePaymentNetPrice), this);
    m_singlePayment = new SinglePaymentScreen(Container(Screen::SinglePayment), this);
    m_singlePaymentConfirm = new SinglePaymentConfirmScreen(Container(Screen::SinglePaymentConfirm), this);

    m_multiPayment = new MultiPaymentPage(Container(Screen::MultiPayment), m_api, this);
    connect(m_multiPayment, &MultiPaymentPage::ValidationRefused, this, [this] { m_validationRefused = true; });
    m_multiConfirm = std::make_unique<MultiConfirmScreen>(BuildMultiConfirmScreen(Container(Screen::MultiPaymentConfirm)));
}

QPushButton* frmMain::AddChainButton(Screen screen, const char* objectName, const char* caption, bool forward)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), Container(screen));
    button->setObjectName(QString::fromLatin1(objectName));
    QFont bold = button->font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    button->setFont(bold);
    button->setGeometry(forward ? 424 : 320, 472, 97, 33);
    return button;
}

void frmMain::BuildChainButtons()
{
    constexpr const char* back = "<< Back";
    constexpr const char* next = "Next >>";
    constexpr const char* confirm = "< Confirm >";
    struct Wiring {
        QPushButton** button;
        Screen screen;
        const char* objectName;
        const char* caption;
        bool forward;
        void (frmMain::*handler)();
    };
    const Wiring wiring[] = {
        {&cmdSinglePrivateQuoteBack, Screen::SinglePrivateQuote, "cmdSinglePrivateQuoteBack", back, false,
         &frmMain::cmdSinglePrivateQuoteBack_Click},
        {&cmdSinglePrivateQuoteNext, Screen::SinglePrivateQuote, "cmdSinglePrivateQuoteNext", next, true,
         &frmMain::cmdSinglePrivateQuoteNext_Click},
        {&cmdSinglePaymentNetPriceBack, Screen::SinglePaymentNetPrice, "cmdSinglePaymentNetPriceBack", back, false,
         &frmMain::cmdSinglePaymentNetPriceBack_Click},
        {&cmdSinglePaymentNetPriceNext, Screen::SinglePaymentNetPrice, "cmdSinglePaymentNetPriceNext", next, true,
         &frmMain::cmdSinglePaymentNetPriceNext_Click},
        {&cmdSinglePaymentBack, Screen::SinglePayment, "cmdSinglePaymentBack", back, false,
         &frmMain::cmdSinglePaymentBack_Click},
        {&cmdSinglePaymentNext, Screen::SinglePayment, "cmdSinglePaymentNext", next, true,
         &frmMain::cmdSinglePaymentNext_Click},
        {&cmdSinglePaymentConfirmBack, Screen::SinglePaymentConfirm, "cmdSinglePaymentConfirmBack", back, false,
         &frmMain::cmdSinglePaymentConfirmBack_Click},
        {&cmdSinglePaymentConfirmConfirm, Screen::SinglePaymentConfirm, "cmdSinglePaymentConfirmConfirm", confirm,
         true, &frmMain::cmdSinglePaymentConfirmConfirm_Click},
        {&cmdMultiPrivateQuoteBack, Screen::MultiPrivateQuote, "cmdMultiPrivateQuoteBack", back, false,
         &frmMain::cmdMultiPrivateQuoteBack_Click},
        {&cmdMultiPrivateQuoteNext, Screen::MultiPrivateQuote, "cmdMultiPrivateQuoteNext", next, true,
         &frmMain::cmdMultiPrivateQuoteNext_Click},
        {&cmdMultiPaymentBack, Screen::MultiPayment, "cmdMultiPaymentBack", back, false,
         &frmMain::cmdMultiPaymentBack_Click},
        {&cmdMultiPaymentNext, Screen::MultiPayment, "cmdMultiPaymentNext", next, true,
         &frmMain::cmdMultiPaymentNext_Click},
        {&cmdMultiPaymentConfirmBack, Screen::MultiPaymentConfirm, "cmdMultiPaymentConfirmBack", back, false,
         &frmMain::cmdMultiPaymentConfirmBack_Click},
        {&cmdMultiPaymentConfirmConfirm, Screen::MultiPaymentConfirm, "cmdMultiPaymentConfirmConfirm", confirm, true,
         &frmMain::cmdMultiPaymentConfirmConfirm_Click},
    };
    for (const Wiring& w : wiring) {
        *w.button = AddChainButton(w.screen, w.objectName, w.caption, w.forward);
        connect(*w.button, &QPushButton::clicked, this, w.handler);
    }
}

// ---- Start to Quote ------------------------------------------------------------

void frmMain::cmdQuoteStartToQuote_Click()
{
    ShowBusy();
    StartToQuoteResult result;
    if (RunReported([this, &result] { result = StartToQuote(m_api); })
        && result.screen != StartToQuoteResult::Screen::None) {
        const bool multi = result.screen == StartToQuoteResult::Screen::MultiPrivateQuote;
        PrivateQuoteScreen& screen = multi ? *m_multiPrivateQuote : *m_singlePrivateQuote;
        QPushButton* next = multi ? cmdMultiPrivateQuoteNext : cmdSinglePrivateQuoteNext;
        next->setEnabled(result.nextEnabled);
        if (result.setText)
            screen.SetText(result.text);
        ShowScreen(multi ? Screen::MultiPrivateQuote : Screen::SinglePrivateQuote);
    }
    ShowFree();
}

// ---- the chain's buttons ---------------------------------------------------------

void frmMain::cmdSinglePrivateQuoteBack_Click()
{
    ShowScreen(Screen::Quote);
}

void frmMain::cmdSinglePrivateQuoteNext_Click()
{
    ShowBusy();
    const NetPriceRowsView current = m_singleNetPrice->View();
    const QuoteTabView quote = Quote();
    NetPriceRowsView rows;
    if (RunReported([&] { rows = PrepareNetPriceRows(m_api, current, quote); })) {
        m_singleNetPrice->Show(rows);
        ShowScreen(Screen::SinglePaymentNetPrice);
    }
    ShowFree();
}

void frmMain::cmdSinglePaymentNetPriceBack_Click()
{
    ShowScreen(Screen::SinglePrivateQuote);
}

void frmMain::cmdSinglePaymentNetPriceNext_Click()
{
    ShowBusy();
    const NetPriceRowsView rows = m_singleNetPrice->View();
    const NamesTabView names = Names();
    StoreNetPricesResult result;
    if (RunReported([&] { result = StoreNetPrices(m_api, rows, names); }) && result.stored) {
        m_singlePayment->ShowPassengers(result.listRows);
        ShowScreen(Screen::SinglePayment);
    }
    ShowFree();
}

void frmMain::cmdSinglePaymentBack_Click()
{
    ShowScreen(Screen::SinglePrivateQuote);
}

void frmMain::cmdSinglePaymentNext_Click()
{
    ShowBusy();
    const SinglePaymentView payment = m_singlePayment->View();
    SinglePaymentNextResult result;
    if (RunReported([&] { result = SinglePaymentNext(m_api, payment); }) && result.showConfirmation) {
        cmdSinglePaymentConfirmConfirm->setEnabled(result.confirmEnabled);
        m_singlePaymentConfirm->Show(result, m_singlePrivateQuote->textArea->toPlainText());
        ShowScreen(Screen::SinglePaymentConfirm);
    }
    ShowFree();
}

void frmMain::cmdSinglePaymentConfirmBack_Click()
{
    ShowScreen(Screen::SinglePayment);
}

void frmMain::cmdSinglePaymentConfirmConfirm_Click()
{
    ShowBusy();
    const SingleConfirmChoices choices{Names(), Quote(), m_singlePayment->View()};
    ConfirmOutcome outcome = ConfirmOutcome::Failed;
    RunReported([&] { outcome = ConfirmSinglePaymentClick(m_api, choices); });
    ShowFree();
    if (outcome == ConfirmOutcome::Exit)
        close(); // runs the unload
    else if (outcome == ConfirmOutcome::Continue)
        SelectTab(0);
}

void frmMain::cmdMultiPrivateQuoteBack_Click()
{
    ShowScreen(Screen::Quote);
}

void frmMain::cmdMultiPrivateQuoteNext_Click()
{
    ShowBusy();
    MultiPaymentStart start;
    if (RunReported([&] { start = MultiPrivateQuoteNext(m_api, m_multiPayment->state); }) && !start.refused) {
        m_multiPayment->StartOver(start, true);
        cmdMultiPaymentNext->setText(DisplayText(start.nextCaption));
        ShowScreen(Screen::MultiPayment);
    }
    ShowFree();
}

void frmMain::cmdMultiPaymentBack_Click()
{
    ShowScreen(Screen::MultiPrivateQuote);
}

void frmMain::cmdMultiPaymentNext_Click()
{
    ShowBusy();
    const MultiPaymentView view = m_multiPayment->View();
    MultiPaymentNextResult result;
    if (RunReported([&] { result = MultiPaymentNext(m_api, m_multiPayment->state, view); })) {
        if (!result.nextCaption.empty())
            cmdMultiPaymentNext->setText(DisplayText(result.nextCaption));
        using Outcome = MultiPaymentNextResult::Outcome;
        if (result.outcome == Outcome::NextPassenger) {
            m_multiPayment->LoadNextPassenger(result.next);
        } else if (result.outcome == Outcome::Confirmation) {
            if (result.publishedQuoteText)
                m_multiConfirm->Show(*result.publishedQuoteText,
                                     LogicText(m_multiPrivateQuote->textArea->toPlainText()));
            else
                m_multiConfirm->Show(kNoInformation, kNoInformation);
            ShowScreen(Screen::MultiPaymentConfirm);
        }
    }
    ShowFree();
}

void frmMain::cmdMultiPaymentConfirmBack_Click()
{
    MultiPaymentStart start;
    if (RunReported([&] { start = MultiPaymentConfirmBack(m_api, m_multiPayment->state, m_multiPayment->NetPriceText()); })
        && !start.refused) {
        cmdMultiPaymentNext->setText(DisplayText(start.nextCaption));
        m_multiPayment->StartOver(start, false);
        ShowScreen(Screen::MultiPayment);
    }
}

void frmMain::cmdMultiPaymentConfirmConfirm_Click()
{
    ShowBusy();
    const MultiConfirmChoices choices{Names(), Flights(), Quote()};
    ConfirmOutcome outcome = ConfirmOutcome::Failed;
    RunReported([&] { outcome = ConfirmMultiPaymentClick(m_api, choices); });
    ShowFree();
    if (outcome == ConfirmOutcome::Exit)
        close(); // runs the unload
    else if (outcome == ConfirmOutcome::Continue)
        SelectTab(0);
}

} // namespace tolvik::ui
