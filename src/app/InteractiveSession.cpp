#include "app/InteractiveSession.h"

#include "app/CloseAfterFirstPaint.h"
#include "app/HostBackend.h"
#include "ui/BookingLocatorDialog.h"
#include "ui/MessageBoxMessenger.h"
#include "ui/ScreenFit.h"
#include "ui/ShellStyle.h"
#include "ui/frmMain.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tolvik {

namespace {

// Once the window has unloaded, everything the session keeps is written and
// the host link is closed; taking down some hundred controls and Qt's state one
// by one would only keep the agent waiting. (Builds with the address sanitizer
// take the ordinary way out, so that its leak check still runs.)
void ExitWithoutTearDown(int code)
{
#if defined(__SANITIZE_ADDRESS__)
    (void)code;
#else
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

} // namespace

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
    // The web service's session starts with no booking open: the agent names one.
    if (options.host == "xmlselect")
        window.SetRecordLocatorSource([given = options.booking]() mutable -> std::optional<std::string> {
            if (!given.empty())
                return std::exchange(given, std::string());
            return ui::BookingLocatorDialog::Ask();
        });
    // A failed start-up has shown its message and closed the host link already.
    if (!window.Load())
        return 0;
    if (CloseAfterFirstPaint::Wanted())
        new CloseAfterFirstPaint(window); // owned by the window
    const std::unique_ptr<ui::ScreenFitFrame> fitted(ui::ScreenFitFrame::Show(window));
    const int code = QApplication::exec();
    if (window.Unloaded())
        ExitWithoutTearDown(code);
    return code;
}

} // namespace tolvik
