#pragma once
// Small makers for the controls of the selection tabs: every control gets its
// objectName and its place in one go.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

namespace tolvik::ui {

template <typename Control>
Control* Placed(Control* control, const QString& name, const QRect& place)
{
    control->setObjectName(name);
    control->setGeometry(place);
    return control;
}

inline QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    return Placed(new QLabel(caption, parent), name, place);
}

inline QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    return Placed(new QGroupBox(caption, parent), name, place);
}

// The validation of a box that takes upper case only: its text in upper case.
inline void UpperCaseText(QLineEdit* box)
{
    QString upper = box->text().toUpper();
    if (upper != box->text())
        box->setText(upper);
}

// The "Hints" frame of a tab at `top`: frm<tab>Hints holding the read-only
// boxes txt<tab>Hint01 .. txt<tab>Hint03 side by side. Their scroll bars are
// always shown, as on a classic multi-line box: the text is then laid out once
// for the width it keeps, not again when a bar appears.
inline std::array<QPlainTextEdit*, 3> AddHints(QWidget* container, const QString& tab, int top)
{
    QGroupBox* frame = AddFrame(container, QStringLiteral("frm%1Hints").arg(tab), QStringLiteral("Hints"),
                                QRect(8, top, 513, 105));
    std::array<QPlainTextEdit*, 3> hints{};
    for (int i = 0; i < 3; ++i) {
        hints[i] = Placed(new QPlainTextEdit(frame), QStringLiteral("txt%1Hint0%2").arg(tab).arg(i + 1),
                          QRect(8 + 168 * i, 18, 161, 79));
        hints[i]->setReadOnly(true);
        hints[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return hints;
}

} // namespace tolvik::ui
