#pragma once
// The one window. Contract used by the program and the scripted sessions;
// members may be added, these stay.
#include "host/AgencyAPI.h"

#include <QWidget>

#include <string>

namespace tolvik::ui {

class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain(IHostObjectFactory& factory, IMessenger& messenger, const std::string& programFolder,
            QWidget* parent = nullptr);
    ~frmMain() override;

    // The load handler: the whole start-up. False when it failed; its message has
    // been shown and the shut-down has run, so the program should end.
    bool Load();
    // The unload handler: the shut-down. Runs once; closing the window calls it.
    void Unload();

    AgencyAPI& api();
};

} // namespace tolvik::ui
