#pragma once
// The automation objects behind ITerminalObject and IXmlChannelObject.
#include "host/HostObjects.h"
#include "terminal/ComApartment.h"
#include "terminal/HostAutomationInterfaces.h"

#include <memory>

namespace tolvik::terminal {

class AutomationTerminal : public ITerminalObject {
public:
    AutomationTerminal(std::shared_ptr<ComApartment> apartment, ComPtr<ITerminalAutomation> object);
    void SendCommand(const std::string& text) override;
    int16_t GetLineCount() override;
    std::string GetLine(int16_t index) override;
    std::string FetchText() override;

private:
    void Check(HRESULT result) const;
    std::shared_ptr<ComApartment> m_apartment; // outlives the object below
    ComPtr<ITerminalAutomation> m_object;
};

class AutomationXmlChannel : public IXmlChannelObject {
public:
    AutomationXmlChannel(std::shared_ptr<ComApartment> apartment, ComPtr<IXmlChannelAutomation> object);
    std::string SubmitRequest(const std::string& request, const std::string& header) override;

private:
    std::shared_ptr<ComApartment> m_apartment;
    ComPtr<IXmlChannelAutomation> m_object;
};

class TerminalObjectFactory : public IHostObjectFactory {
public:
    // The classes of the terminal product unless others are named.
    explicit TerminalObjectFactory(const CLSID& terminalClass = kTerminalClassId,
                                   const CLSID& xmlChannelClass = kXmlChannelClassId);
    // nullptr when the class is not registered or does not give the interface.
    std::unique_ptr<ITerminalObject> CreateTerminalObject() override;
    std::unique_ptr<IXmlChannelObject> CreateXmlChannelObject() override;

private:
    std::shared_ptr<ComApartment> m_apartment;
    CLSID m_terminalClass;
    CLSID m_xmlChannelClass;
};

} // namespace tolvik::terminal
