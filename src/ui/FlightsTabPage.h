#pragma once
// The Flights tab: its controls live inside frmFlightsContainer.
#include "host/AgencyAPI.h"

#include <QObject>

class QWidget;

namespace tolvik::ui {

class FlightsTabPage : public QObject {
    Q_OBJECT
public:
    FlightsTabPage(QWidget* container, AgencyAPI& api, QObject* parent = nullptr);
    void FillFlightsTab();
    FlightsTabView View() const;
};

} // namespace tolvik::ui
