// The scripted actions on a small window of their own: every action must reach
// the window's handlers the way the agent's typing and clicking does.
#include "script/ScriptRunner.h"
#include "script/ScriptParser.h"
#include "script/ScriptTranscript.h"
#include "script/ScriptedMessenger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using namespace tolvik;
using namespace tolvik::script;

namespace {

// Refuses to let the focus go while the box holds neither blank nor two digits.
class TwoDigitsValidation : public QObject {
public:
    // Parented to the box, so the box deletes the filter with itself; the filter is installed on
    // the box alone.
    TwoDigitsValidation(QLineEdit* box, IMessenger& messenger) : QObject(box), m_box(box), m_messenger(messenger)
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // On focus-out the text is trimmed first, then only empty or two digits pass. For " 5 "
        // the box is left holding "5", takes the focus back and shows the message.
        if (watched == m_box && event->type() == QEvent::FocusOut) {
            m_box->setText(m_box->text().trimmed());
            const QString text = m_box->text();
            const bool ok = text.isEmpty() || (text.size() == 2 && text.at(0).isDigit() && text.at(1).isDigit());
            if (!ok) {
                m_box->setFocus();
                m_messenger.Show({"nn should either be blank or two digits"});
            }
        }
        // Returning false lets the focus-out reach the box as usual; the refusal works only by
        // taking the focus back.
        return false;
    }

private:
    QLineEdit* m_box;
    IMessenger& m_messenger;
};

} // namespace

// Builds a small window of named controls in init, counts the signals that the window's handlers
// would receive, and drives the window through ScriptRunner one parsed line at a time.
class ScriptRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stopsOnControlsAndRowsThatCannotBeUsed_data();
    void stopsOnControlsAndRowsThatCannotBeUsed();
    void typingIsKeystrokesAtTheEndUpToTheLimit();
    void clearEmptiesAsAnEdit();
    void pasteReplacesTheWholeTextInOneEdit();
    void refusedValidationKeepsTheFocusAndSwallowsTheClick();
    void selectChangesTheSelectionInOneStep();
    void tickRunsTheItemChangeOnly();
    void tabClickRunsEvenOnTheCurrentTab();
    void chooseIsTheAgentsChoice();
    void questionsAreAnsweredFromTheQueue();
    void dumpDescribesTheControls();
    void dumpHostReadsTheHostAlsoAfterClose();

private:
    // Parses a single script line, requires exactly one action and no error, then performs it.
    // ScriptStop and UnansweredQuestion from Perform pass up to the calling test.
    void Run(const QString& line);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptTranscript> m_transcript;
    std::unique_ptr<ScriptedMessenger> m_messenger;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<ScriptRunner> m_runner;
    QPushButton* m_go = nullptr;
    QLineEdit* m_box = nullptr;
    QLineEdit* m_scnn = nullptr;
    QTreeWidget* m_list = nullptr;
    QComboBox* m_combo = nullptr;
    QTabBar* m_tabs = nullptr;
    // Each counter or log records what one signal reported, so a test can check how many clicks,
    // edits, selection changes or item changes an action caused.
    int m_clicks = 0;
    QStringList m_edits;
    int m_selectionChanges = 0;
    int m_itemChanges = 0;
    QList<int> m_tabClicks;
    QList<int> m_activated;
};

void ScriptRunnerTest::Run(const QString& line)
{
    const ParsedScript parsed = ParseScript(line.toStdString());
    QVERIFY2(parsed.errors.empty(), parsed.errors.empty() ? "" : parsed.errors.front().message.c_str());
    QCOMPARE(parsed.actions.size(), size_t(1));
    m_runner->Perform(parsed.actions.front());
}

// Reads the whole transcript as UTF-8, or gives an empty string when the file cannot be opened.
QString ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void ScriptRunnerTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_transcript = std::make_unique<ScriptTranscript>();
    std::string error;
    // The transcript is opened before the messenger is built on it, since every message box is
    // recorded there.
    QVERIFY(m_transcript->Open(m_dir->filePath("out.txt").toStdString(), error));
    m_messenger = std::make_unique<ScriptedMessenger>(*m_transcript);

    m_window = std::make_unique<QWidget>();
    m_window->resize(500, 400);
    m_go = new QPushButton("&Go", m_window.get());
    m_go->setObjectName("cmdGo");
    m_go->setGeometry(0, 0, 80, 24);
    // cmdHidden and cmdOff exist to be refused: one is hidden and the other disabled.
    auto* hidden = new QPushButton("Hidden", m_window.get());
    hidden->setObjectName("cmdHidden");
    hidden->hide();
    auto* off = new QPushButton("Off", m_window.get());
    off->setObjectName("cmdOff");
    off->setGeometry(90, 0, 80, 24);
    off->setEnabled(false);
    m_box = new QLineEdit(m_window.get());
    m_box->setObjectName("txtBox");
    m_box->setGeometry(0, 30, 100, 20);
    // A limit of three characters lets the typing and paste tests see the extra characters
    // dropped.
    m_box->setMaxLength(3);
    m_scnn = new QLineEdit(m_window.get());
    m_scnn->setObjectName("txtScnn");
    m_scnn->setGeometry(110, 30, 100, 20);
    // The validator keeps a reference to the messenger and is owned by m_scnn, so the window must
    // be destroyed before the messenger.
    new TwoDigitsValidation(m_scnn, *m_messenger);
    m_list = new QTreeWidget(m_window.get());
    m_list->setObjectName("lsvList");
    m_list->setGeometry(0, 60, 300, 120);
    m_list->setHeaderLabels({"Name", "Code"});
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The double quotes in the third name check the escaping in dump.
    for (const char* name : {"CHAN, TAI MAN MR", "LEE, MEI MS", "WONG, KA \"KIT\""}) {
        auto* item = new QTreeWidgetItem(m_list, {name, "AD - Adult normal/excursion fares"});
        item->setCheckState(0, Qt::Unchecked);
    }
    // Row 2 gets a foreground colour, so dump shows color=#960000, the hexadecimal form of 150, 0,
    // 0.
    m_list->topLevelItem(1)->setForeground(0, QColor(150, 0, 0));
    m_combo = new QComboBox(m_window.get());
    m_combo->setObjectName("cmbCode");
    m_combo->setGeometry(0, 190, 200, 24);
    m_combo->addItems({"AD - Adult normal/excursion fares", "CH - Children fares", "SC - Seaman fares"});
    m_tabs = new QTabBar(m_window.get());
    m_tabs->setObjectName("tspMain");
    m_tabs->setGeometry(0, 220, 400, 30);
    m_tabs->addTab("Names");
    m_tabs->addTab("Flights");
    // The ampersand is doubled in the tab text, and dump records that text as it was set.
    m_tabs->addTab("Quote && Confirm");
    auto* all = new QCheckBox("All Names", m_window.get());
    all->setObjectName("chkAll");
    all->setGeometry(0, 260, 120, 20);
    all->setCheckState(Qt::Checked);
    auto* yes = new QRadioButton("Yes", m_window.get());
    yes->setObjectName("optFmr(0)");
    yes->setGeometry(130, 260, 60, 20);
    auto* label = new QLabel("Version:\nTolvik", m_window.get());
    label->setObjectName("lblVersion");
    label->setGeometry(200, 260, 100, 40);

    // Reset here because QtTest runs init before every test function on the same object.
    m_clicks = 0;
    m_edits.clear();
    m_selectionChanges = m_itemChanges = 0;
    m_tabClicks.clear();
    m_activated.clear();
    connect(m_go, &QPushButton::clicked, this, [this] { ++m_clicks; });
    connect(m_box, &QLineEdit::textEdited, this, [this](const QString& text) { m_edits << text; });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { ++m_selectionChanges; });
    connect(m_list, &QTreeWidget::itemChanged, this, [this] { ++m_itemChanges; });
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) { m_tabClicks << index; });
    connect(m_combo, &QComboBox::activated, this, [this](int index) { m_activated << index; });

    // The window must be shown and active before any action, since the tests check which control
    // holds the focus.
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Built last, from the window, transcript and messenger.
    m_runner = std::make_unique<ScriptRunner>(*m_window, *m_transcript, *m_messenger);
}

void ScriptRunnerTest::cleanup()
{
    // Torn down so that nothing outlives what it uses: first the runner, then the window, whose
    // validator refers to the messenger, then the messenger, the transcript it writes to, and last
    // the folder holding the file.
    m_runner.reset();
    m_window.reset();
    m_messenger.reset();
    m_transcript.reset();
    m_dir.reset();
}

void ScriptRunnerTest::stopsOnControlsAndRowsThatCannotBeUsed_data()
{
    // Each row is a line that parses but must stop when performed, paired with a part of the
    // expected message.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("unknown") << "click cmdNowhere" << "there is no control named cmdNowhere";
    QTest::newRow("hidden") << "click cmdHidden" << "cmdHidden is hidden";
    QTest::newRow("disabled") << "click cmdOff" << "cmdOff is disabled";
    QTest::newRow("not a button") << "click txtBox" << "txtBox is not a button";
    // Rows count from 1, so row 4 is past the end of three rows, and the message gives the row
    // count.
    QTest::newRow("no such row") << "tick lsvList 4" << "lsvList has no row 4 (it has 3 rows)";
    QTest::newRow("no such row to select") << "select lsvList 1 9" << "lsvList has no row 9";
    // Positions count from 0, so 3 is one past the three items.
    QTest::newRow("no such item") << "choose cmbCode 3" << "cmbCode has no item at position 3";
    QTest::newRow("no such tab") << "tab 4" << "tspMain has no tab 4 (it has 3)";
    QTest::newRow("typing into a list") << "type lsvList x" << "lsvList is not a text box";
    QTest::newRow("label takes no focus") << "enter lblVersion" << "lblVersion does not take the focus";
    // clang-format on
}

void ScriptRunnerTest::stopsOnControlsAndRowsThatCannotBeUsed()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    const ParsedScript parsed = ParseScript(line.toStdString());
    QCOMPARE(parsed.actions.size(), size_t(1));
    try {
        m_runner->Perform(parsed.actions.front());
        QFAIL("the action was done");
    } catch (const ScriptStop& stop) {
        QVERIFY2(QString::fromStdString(stop.what()).contains(message), stop.what());
    }
    // Nothing may happen before the stop: no click and no item change.
    QCOMPARE(m_clicks, 0);
    QCOMPARE(m_itemChanges, 0);
}

void ScriptRunnerTest::typingIsKeystrokesAtTheEndUpToTheLimit()
{
    m_box->setText("a");
    // The parser keeps " bcd" after the one separating blank. Each character is a keystroke at the
    // end, so "a" becomes "a " and then "a b"; c and d are refused by the three-character limit
    // and cause no edit.
    Run("type txtBox  bcd");
    // The leading blank is a keystroke; the box takes three characters only.
    QCOMPARE(m_box->text(), QString("a b"));
    QCOMPARE(m_edits, QStringList({"a ", "a b"}));
    // Typing leaves the focus in the box it typed into.
    QVERIFY(m_box->hasFocus());
}

void ScriptRunnerTest::clearEmptiesAsAnEdit()
{
    m_box->setText("abc");
    Run("clear txtBox");
    QCOMPARE(m_box->text(), QString());
    QCOMPARE(m_edits, QStringList({""}));
    // Clearing an already empty box changes nothing, so the second clear adds no edit.
    Run("clear txtBox");
    QCOMPARE(m_edits.size(), 1);
}

void ScriptRunnerTest::pasteReplacesTheWholeTextInOneEdit()
{
    m_box->setText("0");
    // The whole "0" is selected and replaced in one paste, so one edit is recorded, and 3500 is
    // cut to 350 by the limit.
    Run("paste txtBox 3500");
    // Over the selected "0", as a person's paste: one edit, cut to the limit.
    QCOMPARE(m_box->text(), QString("350"));
    QCOMPARE(m_edits, QStringList({"350"}));
    QVERIFY(m_box->hasFocus());
    // The \t escape arrives in the box as a tab character.
    Run("paste txtBox A\\tB");
    QCOMPARE(m_box->text(), QString("A\tB"));
}

void ScriptRunnerTest::refusedValidationKeepsTheFocusAndSwallowsTheClick()
{
    // The typed text is " 5 ". Leaving triggers the validator, which trims it to "5", refuses it,
    // keeps the focus and shows the first message.
    Run("type txtScnn  5 ");
    Run("leave txtScnn");
    QVERIFY(m_scnn->hasFocus());
    QCOMPARE(m_scnn->text(), QString("5"));
    // The click first moves the focus, so the validator refuses again, shows the second message
    // and takes the focus back; the button's click handler never runs.
    Run("click cmdGo");
    QCOMPARE(m_clicks, 0);
    QVERIFY(m_scnn->hasFocus());

    // Typing another 5 gives "55", which passes, so the click goes through and the focus moves to
    // the button.
    Run("type txtScnn 5");
    Run("click cmdGo");
    QCOMPARE(m_clicks, 1);
    QVERIFY(m_go->hasFocus());
    // Each refusal is one message box, answered OK without any queued answer.
    QCOMPARE(ReadAll(m_dir->filePath("out.txt")),
             QString("! Tolvik | none | nn should either be blank or two digits -> OK\n"
                     "! Tolvik | none | nn should either be blank or two digits -> OK\n"));

    // With "55" in the box, the focus can now leave it.
    Run("enter txtScnn");
    Run("leave txtScnn");
    QVERIFY(!m_scnn->hasFocus());
    QCOMPARE(m_scnn->text(), QString("55"));
}

void ScriptRunnerTest::selectChangesTheSelectionInOneStep()
{
    // Rows 1 and 3 are selected in one selection change, not in one change per row.
    Run("select lsvList 1 3");
    QCOMPARE(m_selectionChanges, 1);
    QVERIFY(m_list->topLevelItem(0)->isSelected());
    QVERIFY(!m_list->topLevelItem(1)->isSelected());
    QVERIFY(m_list->topLevelItem(2)->isSelected());
    QVERIFY(m_list->hasFocus());
    Run("select lsvList 2");
    QCOMPARE(m_selectionChanges, 2);
    QCOMPARE(m_list->selectedItems().size(), 1);
    // Without row numbers the selection is cleared, again in one change; selecting never changes
    // an item.
    Run("select lsvList");
    QCOMPARE(m_selectionChanges, 3);
    QVERIFY(m_list->selectedItems().isEmpty());
    QCOMPARE(m_itemChanges, 0);
}

void ScriptRunnerTest::tickRunsTheItemChangeOnly()
{
    // Ticking row 2 changes its check state, which fires itemChanged once and leaves the selection
    // alone.
    Run("tick lsvList 2");
    QCOMPARE(m_list->topLevelItem(1)->checkState(0), Qt::Checked);
    QCOMPARE(m_itemChanges, 1);
    QCOMPARE(m_selectionChanges, 0);
    Run("untick lsvList 2");
    QCOMPARE(m_list->topLevelItem(1)->checkState(0), Qt::Unchecked);
    QCOMPARE(m_itemChanges, 2);
}

void ScriptRunnerTest::tabClickRunsEvenOnTheCurrentTab()
{
    // Tab numbers count from 1, so tab 3 is index 2, and clicking the current tab again still
    // fires tabBarClicked.
    Run("tab 3");
    QCOMPARE(m_tabs->currentIndex(), 2);
    Run("tab 3");
    QCOMPARE(m_tabClicks, QList<int>({2, 2}));
    // With index 1 disabled, tab 2 is refused with a message naming the tab number and the bar.
    m_tabs->setTabEnabled(1, false);
    try {
        Run("tab 2");
        QFAIL("a disabled tab was clicked");
    } catch (const ScriptStop& stop) {
        QCOMPARE(QString::fromStdString(stop.what()), QString("tab 2 of tspMain is disabled"));
    }
}

void ScriptRunnerTest::chooseIsTheAgentsChoice()
{
    Run("choose cmbCode 2");
    QCOMPARE(m_combo->currentIndex(), 2);
    // Choosing the current item again still emits activated; position 2 is the third item.
    Run("choose cmbCode 2");
    QCOMPARE(m_activated, QList<int>({2, 2}));
    QVERIFY(m_combo->hasFocus());
}

void ScriptRunnerTest::questionsAreAnsweredFromTheQueue()
{
    QList<MessageAnswer> answers;
    // The handler asks a question while the click runs, so its answer must already be queued.
    connect(m_go, &QPushButton::clicked, this, [&] {
        answers << m_messenger->Show({"Exit Program?", "Tolvik", MessageIcon::None, MessageButtons::YesNo});
    });
    Run("answer Yes");
    Run("click cmdGo");
    QCOMPARE(answers, QList<MessageAnswer>({MessageAnswer::Yes}));
    // The queue is now empty, so the second question throws out of the click and through Perform.
    try {
        Run("click cmdGo");
        QFAIL("an unanswered question did not stop the run");
    } catch (const UnansweredQuestion&) {
    }
    QVERIFY(m_messenger->HasUnansweredQuestion());
}

void ScriptRunnerTest::dumpDescribesTheControls()
{
    m_list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    m_list->topLevelItem(0)->setSelected(true);
    m_box->setText("a\"b");
    m_scnn->setFocus();
    // Lets the focus change reach txtScnn before the dumps, so its line shows focus.
    QCoreApplication::processEvents();
    for (const char* name : {"lsvList", "txtBox", "txtScnn", "cmdOff", "cmdHidden", "chkAll", "optFmr(0)", "cmbCode",
                             "tspMain", "lblVersion"})
        Run(QString("dump ") + name);
    // A list writes a header with its row count and column titles, then one line per row numbered
    // from n1. Quotes inside text are escaped with a backslash and a label's line break becomes
    // \n. tspMain shows current=1 for index 0, so the current tab is counted from 1.
    QCOMPARE(
        ReadAll(m_dir->filePath("out.txt")),
        QString(
            "= lsvList list enabled visible rows=3 | \"Name\" | \"Code\"\n"
            "= lsvList row n1 ticked selected | \"CHAN, TAI MAN MR\" | \"AD - Adult normal/excursion fares\"\n"
            "= lsvList row n2 unticked unselected color=#960000 | \"LEE, MEI MS\" | \"AD - Adult normal/excursion "
            "fares\"\n"
            "= lsvList row n3 unticked unselected | \"WONG, KA \\\"KIT\\\"\" | \"AD - Adult normal/excursion fares\"\n"
            "= txtBox textbox text=\"a\\\"b\" enabled visible maxlength=3\n"
            "= txtScnn textbox text=\"\" enabled visible focus\n"
            "= cmdOff button text=\"Off\" disabled visible\n"
            "= cmdHidden button text=\"Hidden\" enabled hidden\n"
            "= chkAll checkbox text=\"All Names\" ticked enabled visible\n"
            "= optFmr(0) option text=\"Yes\" off enabled visible\n"
            "= cmbCode dropdown index=0 text=\"AD - Adult normal/excursion fares\" items=3 enabled visible\n"
            "= tspMain tabs current=1 enabled visible | \"Names\" | \"Flights\" | \"Quote && Confirm\"\n"
            "= lblVersion label text=\"Version:\\nTolvik\" enabled visible\n"));
}

void ScriptRunnerTest::dumpHostReadsTheHostAlsoAfterClose()
{
    try {
        // Before any host dump function is set, dump host stops the run.
        Run("dump host");
        QFAIL("dump host ran without a host");
    } catch (const ScriptStop& stop) {
        QCOMPARE(QString::fromStdString(stop.what()), QString("this session has no host to dump"));
    }
    int reads = 0;
    // Each call is counted, so the transcript shows how many times dump host read the host.
    m_runner->SetHostDump([&reads] {
        ++reads;
        return std::vector<std::string>{"= host stored-fares " + std::to_string(reads)};
    });
    Run("dump host");
    // After close only dump host still works: it calls the function a second time, while dumping a
    // control stops because the window is closed.
    Run("close");
    QVERIFY(m_runner->Closed());
    Run("dump host");
    try {
        Run("dump cmdGo");
        QFAIL("a control was dumped after the close");
    } catch (const ScriptStop& stop) {
        QCOMPARE(QString::fromStdString(stop.what()), QString("the window is closed"));
    }
    // Only the two host dumps wrote lines; nothing was written by the refused dumps.
    QCOMPARE(ReadAll(m_dir->filePath("out.txt")), QString("= host stored-fares 1\n= host stored-fares 2\n"));
}

QTEST_MAIN(ScriptRunnerTest)
#include "ScriptRunnerTest.moc"
