#pragma once
// The host link: the host objects, the last entry sent and the transaction
// log. A section of the module state AgencyAPI.
#include "host/HostObjects.h"
#include "host/Logging.h"

#include <memory>
#include <string>

namespace tolvik {

// Installation identity sent in the structured-data application header, and
// the end item of the agency's access profile: the character that ends one
// entry and starts the next in a chained entry ("R.NAME+ER", "FBU" items).
struct HostIdentity {
    std::string VendorId = "VIVO";
    std::string SourceId = "ZUDIRU";
    std::string EndItem = "+";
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

} // namespace tolvik
