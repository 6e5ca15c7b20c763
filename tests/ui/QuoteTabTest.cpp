// The Quote tab: filling from the settings in its order, the currency and
// ticket modifier boxes, upper-casing on leaving, and the view of its choices.
#include "TabTestSupport.h"
#include "agency/TabFillsFrom.h"
#include "ui/QuoteTabPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace tolvik;
using namespace tolvik::test;
using tolvik::ui::QuoteTabPage;

namespace {

// Each entry names a control by object name, one of its properties and the value it must hold
// after filling.
struct Expect {
    const char* control;
    const char* property; // "checked", "enabled", "text", "visible" (to its frame)
    QVariant value;
};
using Settings = std::function<void(DefaultSettings&)>;

// Unlike the Names fixture, this one builds and fills the page in its constructor. Settings must
// therefore be given through the callback, which runs before the page exists.
struct QuoteTab {
    QWidget container;
    RecordingMessenger messenger;
    AgencyAPI api;
    std::unique_ptr<QuoteTabPage> page;

    explicit QuoteTab(const Settings& settings = {})
    {
        container.resize(529, 521);
        QFont windowFont = container.font(); // the main window's
        windowFont.setPointSizeF(8.25);
        // Setting the font on the container lets every child control inherit it, so caption widths
        // are measured with the window's font.
        container.setFont(windowFont);
        api.messenger = &messenger;
        if (settings)
            settings(api.settings);
        page = std::make_unique<QuoteTabPage>(&container, api);
        // The fill takes the settings and the decimal separator. The separator shapes the
        // commission text, as commissionUsesRegionalSeparator checks.
        page->Apply(QuoteTabFillFrom(api.settings, api.decimalSeparator));
    }
    QCheckBox* check(const QString& name) { return Control<QCheckBox>(container, name); }
    QRadioButton* option(const QString& name) { return Control<QRadioButton>(container, name); }
    QLineEdit* box(const QString& name) { return Control<QLineEdit>(container, name); }
    QCheckBox* mod(int i) { return check(QStringLiteral("chkQuoteTicketMod(%1)").arg(i)); }
    QLineEdit* modText(int i) { return box(QStringLiteral("txtQuoteTicketMod(%1)").arg(i)); }

    // This reads one property of a named control for the data-driven checks. "visible" is answered
    // relative to the parent, because the container is never shown; any other name is read through
    // QObject::property.
    QVariant Property(const char* controlName, const char* property)
    {
        QWidget* control = Control<QWidget>(container, QString::fromLatin1(controlName));
        if (QByteArray(property) == "visible")
            return control->isVisibleTo(control->parentWidget());
        return control->property(property);
    }
};

} // namespace

// These declarations let QTest data columns hold the settings callback and the vector of
// expectations.
Q_DECLARE_METATYPE(Settings)
Q_DECLARE_METATYPE(std::vector<Expect>)

class QuoteTabTest : public QObject {
    Q_OBJECT
private slots:
    void initFromSettings_data();
    void initFromSettings();
    void commissionUsesRegionalSeparator();
    void greyedStatesReachTheView();
    void currencyBoxesExcludeEachOther();
    void ticketModBoxEnablesItsText();
    void electronicTicketBox();
    void upperCaseOnLeaving_data();
    void upperCaseOnLeaving();
    void ticketModLimits();
    void viewAndStartButton();
    void captionsFitBesideTheirControls();
};

void QuoteTabTest::initFromSettings_data()
{
    // Each row gives a settings callback, which may be empty, and the properties it must produce.
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<std::vector<Expect>>("expected");

    // clang-format off
    QTest::newRow("design defaults") << Settings{} << std::vector<Expect>{
        {"optQuoteNett03", "checked", true},
        {"optQuoteContract02", "checked", true},
        {"chkQuoteFareQuoteInUsd", "checked", false},
        {"chkQuoteFareQuoteInUsdPrivate", "enabled", false},
        {"chkQuoteFareAlternativeCurrencyPublished", "enabled", false},
        {"txtQuoteTicketMod(0)", "text", QString()}, // no rate read
        {"txtQuoteTicketMod(0)", "enabled", false},
        {"txtQuoteTicketMod(7)", "enabled", false},
        {"optQuoteTicketModETPT(0)", "enabled", false},
        {"optQuoteTicketModETPT(0)", "checked", false},
        {"optQuoteTicketModETPT(1)", "checked", false},
        {"chkQuoteTicketMod(2)", "visible", false},
        {"txtQuoteTicketMod(2)", "visible", false},
        {"lblQuoteTicketMod(2)", "visible", false},
        {"chkQuoteTicketMod(3)", "visible", true},
        {"txtQuoteTicketMod(3)", "visible", false},
        {"optQuoteContract03", "text", "Net && Selling (:P)"},
    };
    // Ticking USD enables its own Private and Published boxes, while the alternative's boxes stay
    // disabled.
    QTest::newRow("USD only") << Settings{[](DefaultSettings& s) {
        s.QuoteInUsd = 1;
        s.QuoteInUsdPublished = 1;
    }} << std::vector<Expect>{
        {"chkQuoteFareQuoteInUsd", "checked", true},
        {"chkQuoteFareQuoteInUsdPrivate", "enabled", true},
        {"chkQuoteFareQuoteInUsdPublished", "enabled", true},
        {"chkQuoteFareQuoteInUsdPublished", "checked", true},
        {"chkQuoteFareAlternativeCurrency", "checked", false},
        {"chkQuoteFareAlternativeCurrencyPrivate", "enabled", false},
    };
    // When both currencies are set, the alternative is ticked and USD is cleared. USD's Private
    // box keeps its tick even though it is disabled.
    QTest::newRow("both currencies: the alternative wins") << Settings{[](DefaultSettings& s) {
        s.QuoteInUsd = 1;
        s.QuoteInUsdPrivate = 1;
        s.AlternativeCurrency = 1;
    }} << std::vector<Expect>{
        {"chkQuoteFareQuoteInUsd", "checked", false},
        {"chkQuoteFareQuoteInUsdPrivate", "enabled", false},
        {"chkQuoteFareQuoteInUsdPrivate", "checked", true}, // keeps its tick while disabled
        {"chkQuoteFareQuoteInUsdPublished", "enabled", false},
        {"chkQuoteFareAlternativeCurrency", "checked", true},
        {"chkQuoteFareAlternativeCurrencyPrivate", "enabled", true},
        {"chkQuoteFareAlternativeCurrencyPublished", "enabled", true},
    };
    // Nett 4 and contract 0 match no option, so the design's choices, Nett03 and Contract02, stay
    // checked.
    QTest::newRow("nett 4 and contract 0 keep the design") << Settings{[](DefaultSettings& s) {
        s.NettRemittance = 4;
        s.ContactType = 0;
    }} << std::vector<Expect>{{"optQuoteNett03", "checked", true}, {"optQuoteContract02", "checked", true}};
    // Nett n checks optQuoteNett0n and contract n checks optQuoteContract0n, and the design's
    // choices clear.
    QTest::newRow("nett 1 and contract 3") << Settings{[](DefaultSettings& s) {
        s.NettRemittance = 1;
        s.ContactType = 3;
    }} << std::vector<Expect>{{"optQuoteNett01", "checked", true},
                              {"optQuoteNett03", "checked", false},
                              {"optQuoteContract03", "checked", true},
                              {"optQuoteContract02", "checked", false}};
    QTest::newRow("nett 2 and contract 1") << Settings{[](DefaultSettings& s) {
        s.NettRemittance = 2;
        s.ContactType = 1;
    }} << std::vector<Expect>{{"optQuoteNett02", "checked", true}, {"optQuoteContract01", "checked", true}};
    // ElectronicTicket 2 checks option 1, PT. Both options stay disabled because the ETPT box is
    // unticked, though the box itself is enabled.
    QTest::newRow("PT without the ETPT box: shown but disabled") << Settings{[](DefaultSettings& s) {
        s.ElectronicTicket = 2;
        s.CheckedElectronicTicket = 0;
    }} << std::vector<Expect>{{"optQuoteTicketModETPT(1)", "checked", true},
                              {"optQuoteTicketModETPT(0)", "checked", false},
                              {"optQuoteTicketModETPT(0)", "enabled", false},
                              {"optQuoteTicketModETPT(1)", "enabled", false},
                              {"chkQuoteTicketModETPT", "enabled", true}};
    // A ticked ETPT box selects option 0, ET, even though ElectronicTicket asks for option 1, and
    // it enables both options.
    QTest::newRow("ticked ETPT box always ends on ET") << Settings{[](DefaultSettings& s) {
        s.ElectronicTicket = 2;
        s.CheckedElectronicTicket = 1;
    }} << std::vector<Expect>{{"optQuoteTicketModETPT(0)", "checked", true},
                              {"optQuoteTicketModETPT(1)", "checked", false},
                              {"optQuoteTicketModETPT(1)", "enabled", true}};
    // Each ticket modifier's text comes from its own setting. A text box is enabled only if its
    // Checked setting is 1, and CheckedEndorsement01 enables both endorsement lines, boxes 6 and
    // 7. A rate of 7.50 shows as "7.5", without the trailing zero.
    QTest::newRow("texts and ticked modifiers") << Settings{[](DefaultSettings& s) {
        s.Pseudo = "7XY1";
        s.Account = "acc";
        s.CommissionRate = 7.50;
        s.CommissionRateMissing = false;
        s.PlatingCarrier = "CX";
        s.CD = "CD1";
        s.VC = "VC1";
        s.Endorsement01 = "NON END";
        s.Endorsement02 = "NON REF";
        s.CheckedCommissionRate = 1;
        s.CheckedEndorsement01 = 1;
        s.CheckedVC = 1;
        s.CheckedNR = 1;
        s.CheckedForceClearEndorsement = 1;
    }} << std::vector<Expect>{
        {"txtQuotePseudo", "text", "7XY1"},
        {"txtQuoteAccount", "text", "acc"}, // upper-cased only when the agent leaves it
        {"txtQuoteTicketMod(0)", "text", "7.5"},
        {"txtQuoteTicketMod(0)", "enabled", true},
        {"txtQuoteTicketMod(1)", "text", "CX"},
        {"txtQuoteTicketMod(1)", "enabled", false},
        {"txtQuoteTicketMod(4)", "text", "CD1"},
        {"txtQuoteTicketMod(4)", "enabled", false},
        {"txtQuoteTicketMod(5)", "text", "VC1"},
        {"txtQuoteTicketMod(5)", "enabled", true},
        {"txtQuoteTicketMod(6)", "text", "NON END"},
        {"txtQuoteTicketMod(7)", "text", "NON REF"},
        {"txtQuoteTicketMod(6)", "enabled", true},
        {"txtQuoteTicketMod(7)", "enabled", true},
        {"chkQuoteTicketMod(3)", "checked", true},
        {"chkQuoteTicketModForceClearEndorsement", "checked", true},
    };
    // A rate of zero that was read shows as "0", while a missing rate leaves the box empty, as the
    // design-defaults row shows.
    QTest::newRow("zero commission read") << Settings{[](DefaultSettings& s) {
        s.CommissionRate = 0;
        s.CommissionRateMissing = false;
    }} << std::vector<Expect>{{"txtQuoteTicketMod(0)", "text", "0"}};
    // Each Disabled flag greys its own controls only. Nett03 stays enabled while Nett01 and Nett02
    // are greyed, and the ticket modifier and ETPT boxes are untouched.
    QTest::newRow("disabled controls") << Settings{[](DefaultSettings& s) {
        s.DisabledPseudo = true;
        s.DisabledAccount = true;
        s.DisabledNettRemittance = true;
        s.DisabledContactType = true;
        s.DisabledQuoteInUsd = true;
        s.DisabledAlternativeCurrency = true;
        s.DisabledForceClearEndorsement = true;
    }} << std::vector<Expect>{
        {"txtQuotePseudo", "enabled", false},
        {"txtQuoteAccount", "enabled", false},
        {"optQuoteNett01", "enabled", false},
        {"optQuoteNett02", "enabled", false},
        {"optQuoteNett03", "enabled", true},
        {"optQuoteContract01", "enabled", false},
        {"optQuoteContract02", "enabled", false},
        {"optQuoteContract03", "enabled", false},
        {"chkQuoteFareQuoteInUsd", "enabled", false},
        {"chkQuoteFareAlternativeCurrency", "enabled", false},
        {"chkQuoteTicketModForceClearEndorsement", "enabled", false},
        {"chkQuoteTicketMod(0)", "enabled", true},
        {"chkQuoteTicketModETPT", "enabled", true},
    };
    // clang-format on
}

void QuoteTabTest::initFromSettings()
{
    QFETCH(Settings, settings);
    QFETCH(std::vector<Expect>, expected);
    // Empty callbacks, such as the design-defaults row's Settings{}, must not be called, so the
    // wrapper checks before running one.
    QuoteTab tab([&](DefaultSettings& s) {
        if (settings)
            settings(s);
    });
    // On failure, the message names control.property and the value actually found, so a wrong row
    // can be read straight from the log.
    for (const Expect& e : expected)
        QVERIFY2(tab.Property(e.control, e.property) == e.value,
                 qPrintable(QStringLiteral("%1.%2 is %3")
                                .arg(e.control, e.property, tab.Property(e.control, e.property).toString())));
    // Filling from any of these settings raises no message box.
    QVERIFY(tab.messenger.shown.empty());
}

// The page is built directly here, without the fixture, so the api's decimal separator can be set
// before the fill. A separator of ',' shows 12.25 as "12,25".
void QuoteTabTest::commissionUsesRegionalSeparator()
{
    QWidget container;
    AgencyAPI api;
    api.decimalSeparator = ',';
    api.settings.CommissionRate = 12.25;
    api.settings.CommissionRateMissing = false;
    QuoteTabPage page(&container, api);
    page.Apply(QuoteTabFillFrom(api.settings, api.decimalSeparator));
    QCOMPARE(Control<QLineEdit>(container, "txtQuoteTicketMod(0)")->text(), QStringLiteral("12,25"));
}

void QuoteTabTest::greyedStatesReachTheView()
{
    // The value 2 marks a box as greyed. The view must carry 2 through unchanged, rather than
    // turning it into ticked or clear.
    QuoteTab tab([](DefaultSettings& s) {
        s.QuoteInUsd = 2;
        s.AlternativeCurrencyPublished = 2;
        s.CheckedCommissionRate = 2;
        s.CheckedElectronicTicket = 2;
    });
    QuoteTabView view = tab.page->View();
    QCOMPARE(view.quoteInUsd, int16_t(2));
    QCOMPARE(view.alternativeCurrencyPublished, int16_t(2));
    QCOMPARE(view.ticketModifiers.commission.checked, int16_t(2));
    QCOMPARE(view.ticketModEtpt, int16_t(2));
    // greyed is not ticked: the text box stays disabled and no ticket kind is chosen
    QVERIFY(!tab.modText(0)->isEnabled());
    QVERIFY(!view.et && !view.pt);
    // a greyed box is still not clear: its Private and Published boxes are enabled
    QVERIFY(tab.check("chkQuoteFareQuoteInUsdPrivate")->isEnabled());

    // the agent's click on a greyed box clears it; the next one ticks it
    tab.mod(0)->click();
    // The second click ticks the box and enables its text box, so the text follows the tick once
    // it is definite.
    QCOMPARE(tab.mod(0)->checkState(), Qt::Unchecked);
    tab.mod(0)->click();
    QCOMPARE(tab.mod(0)->checkState(), Qt::Checked);
    QVERIFY(tab.modText(0)->isEnabled());
}

// The alternative currency starts ticked with both of its Private and Published boxes ticked.
void QuoteTabTest::currencyBoxesExcludeEachOther()
{
    QuoteTab tab([](DefaultSettings& s) {
        s.AlternativeCurrency = 1;
        s.AlternativeCurrencyPrivate = 1;
        s.AlternativeCurrencyPublished = 1;
    });
    QCheckBox* usd = tab.check("chkQuoteFareQuoteInUsd");
    QCheckBox* alternative = tab.check("chkQuoteFareAlternativeCurrency");
    // Ticking USD clears the alternative and disables its two boxes, but their ticks stay, ready
    // for when it is ticked again.
    usd->click();
    QVERIFY(usd->isChecked() && !alternative->isChecked());
    QVERIFY(tab.check("chkQuoteFareQuoteInUsdPrivate")->isEnabled());
    QVERIFY(!tab.check("chkQuoteFareAlternativeCurrencyPrivate")->isEnabled());
    QVERIFY(!tab.check("chkQuoteFareAlternativeCurrencyPublished")->isEnabled());
    QVERIFY(tab.check("chkQuoteFareAlternativeCurrencyPrivate")->isChecked());
    QVERIFY(tab.check("chkQuoteFareAlternativeCurrencyPublished")->isChecked());

    usd->click(); // clearing it ticks nothing else
    QVERIFY(!usd->isChecked() && !alternative->isChecked());
    QVERIFY(!tab.check("chkQuoteFareQuoteInUsdPrivate")->isEnabled());
}

// Endorsement 01 starts ticked, so the click below unticks it.
void QuoteTabTest::ticketModBoxEnablesItsText()
{
    QuoteTab tab([](DefaultSettings& s) {
        s.Endorsement01 = "LINE ONE";
        s.Endorsement02 = "LINE TWO";
        s.CheckedEndorsement01 = 1;
    });
    // Unticking disables both endorsement lines, 6 and 7, and keeps their texts.
    tab.mod(6)->click();
    QVERIFY(!tab.modText(6)->isEnabled() && !tab.modText(7)->isEnabled());
    QCOMPARE(tab.modText(6)->text(), QStringLiteral("LINE ONE"));
    QCOMPARE(tab.modText(7)->text(), QStringLiteral("LINE TWO"));
    // Ticking from code enables the text box as well, so the handler follows the state and not
    // just clicks. Box 5 stays disabled.
    tab.mod(4)->setChecked(true);
    QVERIFY(tab.modText(4)->isEnabled());
    QVERIFY(!tab.modText(5)->isEnabled());
}

// ElectronicTicket 2 with the box unticked leaves both options disabled until the box is clicked.
void QuoteTabTest::electronicTicketBox()
{
    QuoteTab tab([](DefaultSettings& s) { s.ElectronicTicket = 2; });
    QCheckBox* etpt = tab.check("chkQuoteTicketModETPT");
    QRadioButton* et = tab.option("optQuoteTicketModETPT(0)");
    QRadioButton* pt = tab.option("optQuoteTicketModETPT(1)");
    // Ticking the box chooses ET, option 0, whatever the setting asked for, and enables both
    // options.
    etpt->click();
    QVERIFY(et->isChecked() && !pt->isChecked() && et->isEnabled() && pt->isEnabled());
    pt->click();
    QVERIFY(pt->isChecked() && !et->isChecked());
    // Unticking the box clears both options and disables them, and the view reports neither ET nor
    // PT and a box state of 0.
    etpt->click();
    QVERIFY(!et->isChecked() && !pt->isChecked() && !et->isEnabled() && !pt->isEnabled());
    QuoteTabView view = tab.page->View();
    QVERIFY(!view.et && !view.pt && view.ticketModEtpt == 0);
}

// Each named box must upper-case its text when the agent leaves it.
void QuoteTabTest::upperCaseOnLeaving_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("pseudo") << "txtQuotePseudo";
    QTest::newRow("account") << "txtQuoteAccount";
    QTest::newRow("commission") << "txtQuoteTicketMod(0)";
    QTest::newRow("endorsement line 2") << "txtQuoteTicketMod(7)";
    QTest::newRow("VC") << "txtQuoteTicketMod(5)";
}

void QuoteTabTest::upperCaseOnLeaving()
{
    QFETCH(QString, control);
    QuoteTab tab;
    QLineEdit* box = tab.box(control);
    // Text set beforehand stays lower case while the agent is in the box.
    box->setText(QStringLiteral("ab1 x"));
    SendFocus(box, QEvent::FocusIn);
    QCOMPARE(box->text(), QStringLiteral("ab1 x"));
    SendFocus(box, QEvent::FocusOut, Qt::PopupFocusReason); // a context menu is no leaving
    QCOMPARE(box->text(), QStringLiteral("ab1 x"));
    // Only a real leaving upper-cases the text: "ab1 x" becomes "AB1 X". No message is raised.
    SendFocus(box, QEvent::FocusOut);
    QCOMPARE(box->text(), QStringLiteral("AB1 X"));
    QVERIFY(tab.messenger.shown.empty());
}

void QuoteTabTest::ticketModLimits()
{
    // Ticking the plating carrier enables its box so that keystrokes reach it.
    QuoteTab tab([](DefaultSettings& s) { s.CheckedPlatingCarrier = 1; });
    QLineEdit* carrier = tab.modText(1);
    // The box keeps two characters, so the third key is dropped. Typing itself keeps lower case,
    // and only leaving upper-cases it.
    QTest::keyClicks(carrier, QStringLiteral("cxa"));
    QCOMPARE(carrier->text(), QStringLiteral("cx"));
    SendFocus(carrier, QEvent::FocusOut);
    QCOMPARE(carrier->text(), QStringLiteral("CX"));
    // Both endorsement lines take at most 29 characters.
    QCOMPARE(tab.modText(6)->maxLength(), 29);
    QCOMPARE(tab.modText(7)->maxLength(), 29);
}

void QuoteTabTest::viewAndStartButton()
{
    QuoteTab tab([](DefaultSettings& s) {
        s.Pseudo = "7XY1";
        s.NettRemittance = 1;
        s.ContactType = 3;
        s.CheckedCD = 1;
        s.CD = "ABC";
        s.ElectronicTicket = 1;
        s.CheckedElectronicTicket = 1;
    });
    // The nett text boxes are typed into directly. The view must return them exactly as entered.
    tab.box("txtQuoteNettAi")->setText(QStringLiteral("10"));
    tab.box("txtQuoteNettVc")->setText(QStringLiteral("2"));
    tab.box("txtQuoteNettTc")->setText(QStringLiteral("TC9"));
    QuoteTabView view = tab.page->View();
    QCOMPARE(view.pseudo, std::string("7XY1"));
    QVERIFY(view.nett01 && !view.nett02 && !view.nett03);
    QCOMPARE(view.nettAi, std::string("10"));
    QCOMPARE(view.nettVc, std::string("2"));
    QCOMPARE(view.nettTc, std::string("TC9"));
    QVERIFY(!view.contract01 && !view.contract02 && view.contract03);
    QCOMPARE(view.ticketModifiers.cd.checked, int16_t(1));
    QCOMPARE(view.ticketModifiers.cd.text, std::string("ABC"));
    QVERIFY(view.et && !view.pt && view.ticketModEtpt == 1);
    // Nothing on this tab fills receivedFrom, so it stays empty.
    QVERIFY(view.receivedFrom.empty());

    // The Start to Quote button is pinned by name, caption, exact geometry and bold font.
    QPushButton* start = tab.page->StartToQuoteButton();
    QVERIFY(start);
    QCOMPARE(start->objectName(), QStringLiteral("cmdQuoteStartToQuote"));
    QCOMPARE(start->text(), QStringLiteral("Press Here <<Start to Quote>>"));
    QCOMPARE(start->geometry(), QRect(328, 472, 193, 33));
    QVERIFY(start->font().bold());
}

// With the installed fonts, no caption is cut off and no frame caption lies under the
// option button on its corner.
void QuoteTabTest::captionsFitBesideTheirControls()
{
    // The Contract options' captions are checked against the window font set by the fixture.
    QuoteTab tab;
    for (const char* name : {"optQuoteContract01", "optQuoteContract02", "optQuoteContract03"}) {
        QRadioButton* option = tab.option(QString::fromLatin1(name));
        const QStyle* style = option->style();
        // The caption starts after the indicator and its spacing. Measuring it with
        // TextShowMnemonic treats "&&" as one shown ampersand.
        const int textLeft = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option)
                             + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
        QVERIFY2(textLeft + option->fontMetrics().size(Qt::TextShowMnemonic, option->text()).width() <= option->width(),
                 name);
    }

    QPushButton* start = tab.page->StartToQuoteButton();
    const QStyle* style = start->style();
    // The button's usable width loses a margin and a frame width on each side, so twice their sum.
    const int inset = 2
                      * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, start)
                         + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, start));
    QVERIFY(start->fontMetrics().horizontalAdvance(start->text()) <= start->width() - inset);

    for (const auto& [frameName, optionName] :
         {std::pair{"frmQuoteNett01", "optQuoteNett01"}, std::pair{"frmQuoteNett02", "optQuoteNett02"}}) {
        auto* frame = Control<QGroupBox>(tab.container, QString::fromLatin1(frameName));
        QRadioButton* option = tab.option(QString::fromLatin1(optionName));
        QVERIFY(!frame->title().isEmpty());
        // The style option is filled the way the group box fills it, so subControlRect returns the
        // caption rectangle that is actually drawn.
        QStyleOptionGroupBox look;
        look.initFrom(frame);
        look.text = frame->title();
        look.textAlignment = frame->alignment();
        look.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &look, QStyle::SC_GroupBoxLabel,
                                                             frame);
        // The caption's left edge is moved into the same coordinates as the option button by
        // adding the frame's x. It must start at or after the right edge of the option's
        // indicator.
        const int indicatorRight = option->x() + option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
        QVERIFY2(frame->x() + caption.left() >= indicatorRight, frameName);
        // The caption must also end inside the frame, so it is not clipped.
        QVERIFY2(caption.right() < frame->width(), frameName);
    }
}

// QTEST_MAIN runs the slots under a QApplication, which these widget tests need.
QTEST_MAIN(QuoteTabTest)
#include "QuoteTabTest.moc"
