// The multi payment screen on its own: its slots, the fields each form shows,
// and the three totals that follow every keystroke.
#include "ui/MultiPaymentScreen.h"
#include "tests/support/FakeHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using tolvik::AgencyAPI;
using tolvik::MultiPassengerLoad;
using tolvik::MultiPaymentStart;
using tolvik::test::RecordingMessenger;
using tolvik::ui::MultiPaymentScreen;

namespace {

// init builds a fresh container, api and screen for every test and fills the form lists. Most
// tests then load a first passenger and drive the boxes by keystroke, checking the three total
// labels.
class MultiPaymentScreenTest : public QObject {
    Q_OBJECT

private:
    // cleanup frees only the container. m_api stays alive until the next init replaces it, and
    // m_screen is not used after that point.
    std::unique_ptr<QWidget> m_container;
    std::unique_ptr<AgencyAPI> m_api;
    RecordingMessenger m_messenger;
    MultiPaymentScreen* m_screen = nullptr;

    // qFatal stops the whole run when a control name is wrong, instead of letting a null pointer
    // crash a later check.
    template <class T>
    T* Find(const QString& name)
    {
        T* control = m_container->findChild<T*>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    QLineEdit* Box(const QString& name) { return Find<QLineEdit>(name); }
    QLineEdit* Amount(int i) { return Box(QStringLiteral("txtMultiPaymentFormOfPay(%1)").arg(i)); }
    QComboBox* Form(int i) { return Find<QComboBox>(QStringLiteral("cmbMultiPaymentFormOfPay(%1)").arg(i)); }
    QString Label(const char* name) { return Find<QLabel>(QString::fromLatin1(name))->text(); }
    // isHidden reads the widget's own hidden flag, so the answer does not depend on whether its
    // parents are visible.
    bool Shown(const QString& name) { return !Find<QWidget>(name)->isHidden(); }

    // The agent replaces a box's text by typing.
    void Retype(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete); // the box becomes "0", selected
        // The typed text replaces the selected "0". So Retype(box, "100") leaves "100", not
        // "0100".
        QTest::keyClicks(box, text);
    }

    // The first passenger loaded as Next on the private quote screen loads it: tax 234.5.
    void LoadFirstPassenger(const std::string& tax = "234.5")
    {
        // The tax is also the total to be collected, since the net price starts at 0. Both must be
        // set before StartOver reads them.
        m_screen->state.strTaxAmount = tax;
        m_screen->state.strTotalToBeCollected = tax;
        MultiPaymentStart start;
        start.nextCaption = "Next >>";
        MultiPassengerLoad load;
        load.name02 = "1";
        load.name03 = "TAI MAN MR, CHAN";
        // These label texts are shown exactly as given; later totals are worked out on keystrokes
        // and not read from these.
        load.labels = {"Total to be collected   :  HKD 234.5", "Amount Collected        :  HKD 234.5",
                       "Difference Remaining  :  HKD 0"};
        start.first = load;
        m_screen->StartOver(start, true);
    }

private slots:
    void init()
    {
        m_container = std::make_unique<QWidget>();
        m_container->resize(529, 521);
        m_api = std::make_unique<AgencyAPI>();
        m_api->messenger = &m_messenger;
        m_api->strPublishedCurrency = "HKD";
        m_messenger.shown.clear();
        m_screen = new MultiPaymentScreen(m_container.get(), *m_api, m_container.get());
        // The lists are filled before the window shows, so every test starts with seven forms in
        // each of the three slots.
        m_screen->FillMultiPaymentCombos();
        m_container->show();
    }

    void cleanup() { m_container.reset(); }

    void listsHoldTheSevenFormsAndNothingIsChosen()
    {
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(Form(i)->count(), 7);
            // An index of -1 means no form is chosen yet; only the first slot's amount box starts
            // enabled.
            QCOMPARE(Form(i)->currentIndex(), -1);
            QCOMPARE(Form(i)->itemText(5), QStringLiteral("Credit Card"));
            QCOMPARE(Amount(i)->isEnabled(), i == 0);
        }
        QVERIFY(m_messenger.shown.empty());
    }

    void loadingTheFirstPassengerPaysItAllInCash()
    {
        LoadFirstPassenger();
        // Index 1 is Cash and 0 is N/A: the whole tax of 234.5 goes to slot 0, while slot 1 stays
        // at 0 and disabled.
        QCOMPARE(Form(0)->currentIndex(), 1);
        QCOMPARE(Form(1)->currentIndex(), 0);
        QCOMPARE(Amount(0)->text(), QStringLiteral("234.5"));
        QCOMPARE(Amount(1)->text(), QStringLiteral("0"));
        QVERIFY(!Amount(1)->isEnabled());
        QCOMPARE(Box(QStringLiteral("txtMultiPaymentFormOfPayNet"))->text(), QStringLiteral("0"));
        QCOMPARE(Label("lblMultiPaymentName03"), QStringLiteral("TAI MAN MR, CHAN"));
        QCOMPARE(Label("lblMultiPaymentTotalToBeCollected"), QStringLiteral("Total to be collected   :  HKD 234.5"));
        QCOMPARE(Label("lblMultiPaymentDifferenceRemaining"), QStringLiteral("Difference Remaining  :  HKD 0"));
    }

    // Net 100 gives a total of 234.5 + 100 = 334.5. Collected stays 234.5, so 100 is left. Cash 10
    // in slot 1 leaves 90; one more "0" makes it 100, so collected is 334.5 and 0 is left. Going
    // back to N/A resets slot 1 to 0 and brings back the 100 difference. An empty net box turns
    // into "0", so the total falls back to the tax.
    void totalsFollowEveryKeystroke()
    {
        LoadFirstPassenger();
        Retype(Box(QStringLiteral("txtMultiPaymentFormOfPayNet")), QStringLiteral("100"));
        QCOMPARE(Label("lblMultiPaymentTotalToBeCollected"), QStringLiteral("Total to be collected   :  HKD 334.5"));
        QCOMPARE(Label("lblMultiPaymentAmountCollected"), QStringLiteral("Amount Collected        :  HKD 234.5"));
        QCOMPARE(Label("lblMultiPaymentDifferenceRemaining"), QStringLiteral("Difference Remaining  :  HKD 100"));

        Form(1)->setCurrentIndex(1); // Cash
        QVERIFY(Amount(1)->isEnabled());
        Retype(Amount(1), QStringLiteral("10"));
        QCOMPARE(Label("lblMultiPaymentDifferenceRemaining"), QStringLiteral("Difference Remaining  :  HKD 90"));
        QTest::keyClicks(Amount(1), QStringLiteral("0"));
        QCOMPARE(Label("lblMultiPaymentAmountCollected"), QStringLiteral("Amount Collected        :  HKD 334.5"));
        QCOMPARE(Label("lblMultiPaymentDifferenceRemaining"), QStringLiteral("Difference Remaining  :  HKD 0"));

        Form(1)->setCurrentIndex(0); // N/A: back to 0, disabled, totals again
        QCOMPARE(Amount(1)->text(), QStringLiteral("0"));
        QVERIFY(!Amount(1)->isEnabled());
        QCOMPARE(Label("lblMultiPaymentDifferenceRemaining"), QStringLiteral("Difference Remaining  :  HKD 100"));

        // Emptying the net price makes it 0 and the total the tax amount.
        Box(QStringLiteral("txtMultiPaymentFormOfPayNet"))->clear();
        QCOMPARE(Box(QStringLiteral("txtMultiPaymentFormOfPayNet"))->text(), QStringLiteral("0"));
        QCOMPARE(Label("lblMultiPaymentTotalToBeCollected"), QStringLiteral("Total to be collected   :  HKD 234.5"));
        QVERIFY(m_messenger.shown.empty());
    }

    // 0.125 lies exactly halfway between 0.12 and 0.13 and has an exact binary value, so the even
    // 0.12 shows that ties round to even.
    void collectedIsRoundedToHundredthsTiesToEven()
    {
        LoadFirstPassenger();
        Retype(Amount(0), QStringLiteral("0.125"));
        QCOMPARE(Label("lblMultiPaymentAmountCollected"), QStringLiteral("Amount Collected        :  HKD 0.12"));
    }

    // A letter shows one message on its keystroke, and the totals still use the last valid amount,
    // 12.
    void aLetterInAnAmountIsRefusedAtOnce()
    {
        LoadFirstPassenger();
        Retype(Amount(0), QStringLiteral("12"));
        QVERIFY(m_messenger.shown.empty());
        QTest::keyClicks(Amount(0), QStringLiteral("a"));
        QCOMPARE(m_messenger.shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(m_messenger.shown[0].text), QStringLiteral("Please enter numerical value"));
        // The totals still show the last number.
        QCOMPARE(Label("lblMultiPaymentAmountCollected"), QStringLiteral("Amount Collected        :  HKD 12"));
    }

    // Credit Card (5) shows the card box, its example label and ASF. Invoice Agent (3) hides those
    // and IF and shows Additional Info, limited to 38 characters. The hidden card text is kept,
    // and View reports form 3 with ASF not shown.
    void eachFormShowsItsFieldsAndHiddenTextsStay()
    {
        LoadFirstPassenger();
        Form(2)->setCurrentIndex(5); // Credit Card
        QVERIFY(Shown(QStringLiteral("txtMultiPaymentFormOfPayCardInfo(2)")));
        QVERIFY(Shown(QStringLiteral("lblMultiPaymentFormOfPayCardEg(2)")));
        QVERIFY(Shown(QStringLiteral("txtMultiPaymentFormOfPayASF(2)")));
        QVERIFY(!Shown(QStringLiteral("txtMultiPaymentFormOfPayAdditionInfo(2)")));
        Box(QStringLiteral("txtMultiPaymentFormOfPayCardInfo(2)"))
            ->setText(QStringLiteral("370000000000028*D1204*A1234"));

        Form(2)->setCurrentIndex(3); // Invoice Agent
        QVERIFY(!Shown(QStringLiteral("txtMultiPaymentFormOfPayCardInfo(2)")));
        QVERIFY(!Shown(QStringLiteral("txtMultiPaymentFormOfPayASF(2)")));
        QVERIFY(Shown(QStringLiteral("txtMultiPaymentFormOfPayAdditionInfo(2)")));
        QVERIFY(!Shown(QStringLiteral("txtMultiPaymentFormOfPayIF(2)")));
        QCOMPARE(Box(QStringLiteral("txtMultiPaymentFormOfPayCardInfo(2)"))->text(),
                 QStringLiteral("370000000000028*D1204*A1234"));
        QCOMPARE(Box(QStringLiteral("txtMultiPaymentFormOfPayAdditionInfo(2)"))->maxLength(), 38);

        const tolvik::MultiPaymentView view = m_screen->View();
        QCOMPARE(view.paymentSlots[2].formOfPay, int16_t(3));
        QVERIFY(!view.paymentSlots[2].asfShown);
        QCOMPARE(view.name02, std::string("1"));
        QCOMPARE(view.differenceLabel, std::string("Difference Remaining  :  HKD 0"));
    }

    // With ',' as the separator the tax "234,5" loads without a message, and 100,25 + 234,5 gives
    // 334,75. A "." is then refused with one message.
    void aCommaLocaleTypesAndShowsCommas()
    {
        m_api->decimalSeparator = ',';
        LoadFirstPassenger("234,5");
        QVERIFY(m_messenger.shown.empty());
        Retype(Box(QStringLiteral("txtMultiPaymentFormOfPayNet")), QStringLiteral("100,25"));
        QCOMPARE(Label("lblMultiPaymentTotalToBeCollected"), QStringLiteral("Total to be collected   :  HKD 334,75"));
        Retype(Amount(0), QStringLiteral("334,75"));
        QCOMPARE(Label("lblMultiPaymentDifferenceRemaining"), QStringLiteral("Difference Remaining  :  HKD 0"));
        QTest::keyClicks(Amount(0), QStringLiteral("."));
        QCOMPARE(m_messenger.shown.size(), size_t(1)); // "." is no separator here
    }

    // With Apply All ticked, the next passenger keeps each slot's form and slot 0's 234.5, but the
    // card number is emptied. The labels come from the load as given, and -34.5 is 200 - 234.5.
    void nextPassengerKeepsThePatternButNotTheCard()
    {
        LoadFirstPassenger();
        Form(1)->setCurrentIndex(5);
        Box(QStringLiteral("txtMultiPaymentFormOfPayCardInfo(1)"))->setText(QStringLiteral("4111111111111111*D1230"));
        Find<QCheckBox>(QStringLiteral("chkMultiPaymentApplyAll"))->setChecked(true);
        MultiPassengerLoad next;
        next.name02 = "2";
        next.name03 = "SIU MING MSTR, CHAN";
        next.labels = {"Total to be collected   :  HKD 200", "Amount Collected        :  HKD 234.5",
                       "Difference Remaining  :  HKD -34.5"};
        m_screen->LoadNextPassenger(next);
        QCOMPARE(Form(1)->currentIndex(), 5);
        QCOMPARE(Box(QStringLiteral("txtMultiPaymentFormOfPayCardInfo(1)"))->text(), QString());
        QCOMPARE(Amount(0)->text(), QStringLiteral("234.5"));
        QVERIFY(Find<QCheckBox>(QStringLiteral("chkMultiPaymentApplyAll"))->isChecked());
        QCOMPARE(Label("lblMultiPaymentName02"), QStringLiteral("2"));
        QCOMPARE(Label("lblMultiPaymentDifferenceRemaining"), QStringLiteral("Difference Remaining  :  HKD -34.5"));
    }
};

} // namespace

QTEST_MAIN(MultiPaymentScreenTest)
#include "MultiPaymentScreenTest.moc"
