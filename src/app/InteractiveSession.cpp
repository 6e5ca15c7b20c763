#include "app/InteractiveSession.h"

#include "sim/SimulatedHost.h"
#include "ui/MessageBoxMessenger.h"
#include "ui/frmMain.h"

#include <QApplication>

#include <iostream>

namespace tolvik {

int RunInteractiveSession(const AppOptions& options)
{
    std::string error;
    std::shared_ptr<sim::SimulatedHost> host = sim::MakeSimulatedHost(options.scenario, error);
    if (!host) {
        std::cerr << "tolvik: cannot start the simulated host: " << error << '\n';
        return 2;
    }
    std::shared_ptr<IHostObjectFactory> factory = sim::AsFactory(host);

    ui::MessageBoxMessenger messenger;
    ui::frmMain window(*factory, messenger, options.folder);
    messenger.SetOwner(&window);
    // A failed start-up has shown its message and closed the host link already.
    if (!window.Load())
        return 0;
    window.show();
    return QApplication::exec();
}

} // namespace tolvik
