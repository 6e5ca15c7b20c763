#pragma once
// The window's keyboard rules that no single screen owns:
// - Return and keypad Enter press the push button that has the focus, as Space
//   does; no button is pressed from elsewhere.
// - Ctrl+Tab and Ctrl+PgDn select the next tab, Ctrl+Shift+Tab and Ctrl+PgUp
//   the previous one, as a click on that tab does (also from inside the screen
//   chain); the focus then goes to the first Tab stop of the screen shown.
// - Read-only text boxes and lists that take no selection are no Tab stops
//   (a click still reaches them).
#include <QObject>

#include <functional>

class QWidget;

namespace tolvik::ui {

class KeyboardRules : public QObject {
public:
    struct Tabs {
        int count = 0;
        std::function<int()> current;      // the selected tab
        std::function<void(int)> click;    // what a click on that tab does
        std::function<QWidget*()> showing; // the container shown now
    };
    // Watches the key presses and text boxes of `window` and its children; a
    // child of `window` for its lifetime.
    KeyboardRules(QWidget* window, Tabs tabs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InWindow(QObject* object) const;
    bool PressFocusedButton(QObject* watched, bool repeated);
    void StepTab(int step);

    QWidget* m_window;
    Tabs m_tabs;
};

// Makes a read-only text box or a list without selection no Tab stop, and
// gives an editable one back the Tab stop that this took away.
void ApplyReadOnlyFocusRule(QWidget* box);

} // namespace tolvik::ui
