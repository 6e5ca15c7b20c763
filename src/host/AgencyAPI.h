#pragma once
// The module state of AgencyAPI: one object, owned by the window, that every
// routine of the host link, booking, settings, quote and confirm layers works on.
#include "host/HostObjects.h"
#include "host/Logging.h"
#include "host/Messenger.h"
#include "host/SelectionViews.h"
#include "host/TextTable.h"
#include "settings/DefaultSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tolvik {

// Installation identity sent in the structured-data application header.
struct HostIdentity {
    std::string VendorId = "VIVO";
    std::string SourceId = "ZUDIRU";
};

struct AgencyAPI {
    // Collaborators, set by the owner before start-up.
    IHostObjectFactory* hostFactory = nullptr;
    IMessenger* messenger = nullptr;
    ISelectionSource* selection = nullptr;
    std::function<void(const std::string&)> appendToActions; // receives "\r\nCmd : " + entry
    std::string programFolder;                              // where test.ini and logs.txt live
    char decimalSeparator = '.';                            // the workstation's regional separator
    HostIdentity identity;

    // Host link and log
    std::unique_ptr<ITerminalObject> objTerminal;
    std::unique_ptr<IXmlChannelObject> objXmlChannel;
    std::string strApplicationHeader;
    std::string strLastCommand;
    TransactionLog log;

    // Booking tables
    TextTable arrNames{23};
    TextTable arrFlights{10};
    std::string strRecordLocator;

    // Default settings
    DefaultSettings settings;

    // Fare quote entries
    std::string strPrivateQuoteCommand;
    std::string strPublishedQuoteCommand;

    // Fare quote runs
    std::string strPrivateFareNum = "UNKNOWN";
    std::string strPublishedFareNum = "UNKNOWN";
    std::vector<std::string> arrPrivateQuoteLines;
    bool isPrivateQuoteRead = false;
    std::vector<std::string> arrPublishedQuoteLines;
    bool isPublishedQuoteRead = false;
    std::string strNettAi;
    std::string strNettVc;

    // Stored quote currencies and decimal places
    std::string strPrivateCurrency;
    int32_t intPrivateDecPos = 0;
    std::string strPublishedCurrency;
    int32_t intPublishedDecPos = 0;
    int32_t intPublishedBaseDecPos = 0;

    // Receivable splitting
    std::string strReceivableRest;

    MessageAnswer Message(const std::string& text, const std::string& caption = kApplicationTitle,
                          MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok)
    {
        if (!messenger)
            return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
        return messenger->Show(MessageBoxRequest{text, caption, icon, buttons});
    }
};

} // namespace tolvik
