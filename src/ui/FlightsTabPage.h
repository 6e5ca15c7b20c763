#pragma once
// The Flights tab: its controls live inside frmFlightsContainer.
#include "agency/AgencyAPI.h"
#include "common/SelectionViews.h"
#include "common/TabFills.h"

#include <QObject>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tolvik::ui {

class ListView;

class FlightsTabPage : public QObject {
    Q_OBJECT
public:
    FlightsTabPage(QWidget* container, const AgencyAPI& api, QObject* parent = nullptr);
    // Copies what the tab shows at start into its controls, as built.
    void Apply(const FlightsTabFill& fill);
    FlightsTabView View() const;

    // The list click is emptying the fare basis box; the rows keep their fare basis.
    bool isClearingFareBasis = false;

private:
    void BuildControls(QWidget* container);

    void lsvFlightsFlight_Click();
    void lsvFlightsFlight_ItemCheck();
    void chkFlightsAllConfirmed_Click();
    void txtFlightsTicketingFareBass_Change();
    void txtFlightsTicketingFareBass_Validate();
    void txtFlightsTicketingFareBass_GotFocus();
    void txtFlightsTicketingFareBass_LostFocus();

    const AgencyAPI& m_api;
    ListView* m_list = nullptr;
    QCheckBox* chkFlightsAllConfirmed = nullptr;
    QLabel* lblFlightsFlightValue = nullptr;
    QLineEdit* txtFlightsTicketingFareBass = nullptr;
    std::array<QPlainTextEdit*, 3> txtFlightsHint{};
};

} // namespace tolvik::ui
