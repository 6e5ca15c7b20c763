#pragma once
// The Quote & Confirm tab: its controls live inside frmQuoteContainer.
#include "host/AgencyAPI.h"

#include <QObject>

class QPushButton;
class QWidget;

namespace tolvik::ui {

class QuoteTabPage : public QObject {
    Q_OBJECT
public:
    QuoteTabPage(QWidget* container, AgencyAPI& api, QObject* parent = nullptr);
    void InitQuoteTab();
    QuoteTabView View() const;          // receivedFrom is left empty: the window adds it
    QPushButton* StartToQuoteButton() const; // cmdQuoteStartToQuote; the window wires its click
};

} // namespace tolvik::ui
