#pragma once
// The workstation the tool runs on: where messages go, the actions box, the
// program's folder and the regional decimal separator. A section of the module state AgencyAPI.
#include "common/Messenger.h"

#include <functional>
#include <string>

namespace tolvik {

// Collaborators of the workstation, set by the owner before start-up.
struct Workstation {
    IMessenger* messenger = nullptr;
    std::function<void(const std::string&)> appendToActions; // receives "\r\nCmd : " + entry
    std::string programFolder;                               // where test.ini and logs.txt live
    char decimalSeparator = '.';                             // the workstation's regional separator

    MessageAnswer Message(const std::string& text, const std::string& caption = kApplicationTitle,
                          MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok) const
    {
        if (!messenger)
            return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
        return messenger->Show(MessageBoxRequest{text, caption, icon, buttons});
    }
};

} // namespace tolvik
