#pragma once
// The one road by which logic talks to the agent: a modal message box.
// The window shows it as a QMessageBox; tests and scripts record and answer it.
#include <string>

namespace tolvik {

inline constexpr const char* kApplicationTitle = "Tolvik";

enum class MessageIcon { None, Error };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageBoxRequest {
    std::string text;
    std::string caption = kApplicationTitle;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

class IMessenger {
public:
    virtual ~IMessenger() = default;
    virtual MessageAnswer Show(const MessageBoxRequest& request) = 0;
};

} // namespace tolvik
