#pragma once
// The Names tab: its controls live inside frmNamesContainer.
#include "agency/AgencyAPI.h"
#include "common/SelectionViews.h"
#include "common/TabFills.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace tolvik::ui {

class ListView;

class NamesTabPage : public QObject {
    Q_OBJECT
public:
    // Builds every control of the tab as a child of `container`.
    NamesTabPage(QWidget* container, const AgencyAPI& api, QObject* parent = nullptr);
    // Copies what the tab shows at start into its controls, as built.
    void Apply(const NamesTabFill& fill);
    NamesTabView View() const;

    // Window-level state of the tab.
    std::vector<bool> arrSavedNameChecks; // ticks saved when FMR No was last chosen, per list row
    int32_t intSavedAllNames = 0;         // chkNamesAllName saved at the same moment
    bool isSettingPsgrCode = false;       // the list click is putting a row's code into the code box

signals:
    // A box of the tab refused its content and keeps the focus.
    void ValidationRefused();

private:
    void BuildControls(QWidget* container);

    void lsvNamesMain_Click();
    void lsvNamesMain_ItemCheck();
    void chkNamesAllName_Click();
    void cmbNamesPsgrCode_Click();
    void cmbNamesPsgrCode_GotFocus();
    void cmbNamesPsgrCode_LostFocus();
    void optNamesFmr_Click(int index);
    void txtNamesPsgrCodeScnn_Validate();

    const AgencyAPI& m_api;
    ListView* m_list = nullptr;
    QCheckBox* chkNamesAllName = nullptr;
    QLabel* lblNamesNameValue = nullptr;
    QComboBox* cmbNamesPsgrCode = nullptr;
    QLabel* lblNamesPsgrCodeScnn = nullptr;
    QLineEdit* txtNamesPsgrCodeScnn = nullptr;
    std::array<QRadioButton*, 2> optNamesFmr{};
    std::array<QPlainTextEdit*, 3> txtNamesHint{};

    // An entry the agent picks runs the click handling once: through the index
    // change when it is a new entry, through the activation when it is the same one.
    bool m_psgrCodeClickDone = false;
};

} // namespace tolvik::ui
