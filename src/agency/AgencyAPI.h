#pragma once
// The module state of AgencyAPI: one object, owned by the window, that every
// routine of the host link, booking, settings, quote and confirm layers works on.
// It is made of sections by what they hold; every field is still reached as
// api.<field>, and a routine that needs only one section may take just that.
#include "booking/TableColumns.h"
#include "common/Messenger.h"
#include "common/SelectionViews.h"
#include "common/TextTable.h"
#include "host/HostObjects.h"
#include "host/Logging.h"
#include "settings/DefaultSettings.h"

#include <cstdint>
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

// Collaborators of the workstation, set by the owner before start-up.
struct Workstation {
    IMessenger* messenger = nullptr;
    ISelectionSource* selection = nullptr;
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

// Host link and log
struct HostLink {
    IHostObjectFactory* hostFactory = nullptr;
    HostIdentity identity;
    std::unique_ptr<ITerminalObject> objTerminal;
    std::unique_ptr<IXmlChannelObject> objXmlChannel;
    std::string strApplicationHeader;
    std::string strLastCommand;
    TransactionLog log;
};

// Booking tables
struct BookingTables {
    TextTable arrNames{names_col::kCount};
    TextTable arrFlights{flights_col::kCount};
    std::string strRecordLocator;
};

// Default settings
struct SettingsState {
    DefaultSettings settings;
};

// Fare quote entries, runs, stored quote currencies and receivable splitting
struct QuoteState {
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
};

struct AgencyAPI : Workstation, HostLink, BookingTables, SettingsState, QuoteState {};

} // namespace tolvik
