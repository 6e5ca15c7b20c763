#pragma once
// What a confirmation screen (single or multi payment) shows.
#include <string>

namespace tolvik::ui {

struct PaymentConfirmView {
    std::string publishedText; // the upper box, as it holds it ("\n" line ends)
    std::string privateText;   // the lower box
    bool confirmEnabled = false;
};

} // namespace tolvik::ui
