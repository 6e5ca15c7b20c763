#pragma once
// Texts cross between logic and widgets here. Logic holds UTF-8 text (as the
// XML channel gives it) with CR LF line ends; widgets hold QString with "\n".
#include <QString>

#include <string>

namespace tolvik::ui {

// For a box or label: CR LF, and a lone CR, become "\n".
inline QString DisplayText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// What the agent typed, for logic.
inline std::string LogicText(const QString& text)
{
    return text.toStdString();
}

} // namespace tolvik::ui
