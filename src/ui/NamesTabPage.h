#pragma once
// The Names tab: its controls live inside frmNamesContainer.
#include "host/AgencyAPI.h"

#include <QObject>

class QWidget;

namespace tolvik::ui {

class NamesTabPage : public QObject {
    Q_OBJECT
public:
    // Builds every control of the tab as a child of `container`.
    NamesTabPage(QWidget* container, AgencyAPI& api, QObject* parent = nullptr);
    void FillNamesTab();
    NamesTabView View() const;
};

} // namespace tolvik::ui
