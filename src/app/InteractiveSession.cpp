#include "app/InteractiveSession.h"

#include "app/CloseAfterFirstPaint.h"
#include "app/HostBackend.h"
#include "ui/MessageBoxMessenger.h"
#include "ui/ShellStyle.h"
#include "ui/frmMain.h"

#include <QApplication>

#include <iostream>

namespace tolvik {

int RunInteractiveSession(const AppOptions& options)
{
    std::string error;
    const HostBackend backend = MakeHostBackend(options, error);
    if (!backend.factory) {
        if (options.host == "sim")
            std::cerr << "tolvik: cannot start the simulated host: " << error << '\n';
        else
            std::cerr << "tolvik: " << error << '\n';
        return 2;
    }
    std::shared_ptr<IHostObjectFactory> factory = backend.factory;

    ui::InstallShellStyle();
    ui::MessageBoxMessenger messenger;
    ui::frmMain window(*factory, messenger, options.folder);
    messenger.SetOwner(&window);
    // A failed start-up has shown its message and closed the host link already.
    if (!window.Load())
        return 0;
    if (CloseAfterFirstPaint::Wanted())
        new CloseAfterFirstPaint(window); // owned by the window
    window.show();
    return QApplication::exec();
}

} // namespace tolvik
