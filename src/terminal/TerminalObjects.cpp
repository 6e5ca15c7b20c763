/*
 * Gives the terminal backend its objects. TerminalObjectFactory owns a shared ComApartment and
 * creates each automation object with CoCreateInstance, wrapping it in AutomationTerminal or
 * AutomationXmlChannel; each wrapper also holds the apartment, so COM stays joined until the last
 * of them is gone. Each wrapped call converts its texts to BSTRs, clears the thread's error info,
 * then calls through the interface. A failed HRESULT is thrown as the HostCallError that
 * AutomationCallError builds.
 */
#include "terminal/TerminalObjects.h"

#include "terminal/AutomationError.h"
#include "terminal/BstrText.h"
#include "terminal/TerminalBackend.h"

#include <objbase.h>

namespace tolvik::terminal {

namespace {

// Returns an empty pointer when COM is not usable on the thread or creation fails; callers test
// Get().
template <typename Interface>
ComPtr<Interface> CreateObject(const ComApartment& apartment, const CLSID& classId, const IID& interfaceId)
{
    ComPtr<Interface> object;
    if (FAILED(apartment.Status()))
        return object;
    if (FAILED(
            CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, interfaceId, object.Out())))
        object.Reset();
    return object;
}

} // namespace

AutomationTerminal::AutomationTerminal(std::shared_ptr<ComApartment> apartment, ComPtr<ITerminalAutomation> object)
    : m_apartment(std::move(apartment)), m_object(std::move(object))
{
}

void AutomationTerminal::Check(HRESULT result) const
{
    // Takes the error info for the terminal interface id; SubmitRequest below uses the
    // structured-data interface id instead.
    if (FAILED(result))
        throw AutomationCallError(result, m_object.Get(), kTerminalInterfaceId);
}

void AutomationTerminal::SendCommand(const std::string& text)
{
    const Bstr command = BstrFromUtf8(text);
    // Cleared after the text conversion and directly before the call, so nothing in between can
    // leave error info.
    ForgetErrorInfo();
    Check(m_object->SendCommand(command.Get()));
}

int16_t AutomationTerminal::GetLineCount()
{
    short count = 0;
    ForgetErrorInfo();
    Check(m_object->GetLineCount(&count));
    return count;
}

std::string AutomationTerminal::GetLine(int16_t index)
{
    Bstr line;
    ForgetErrorInfo();
    // Out frees whatever the Bstr held and hands the callee an empty slot for its new string.
    Check(m_object->GetLine(index, line.Out()));
    return Utf8FromBstr(line.Get());
}

std::string AutomationTerminal::FetchText()
{
    Bstr text;
    ForgetErrorInfo();
    // The text is converted and returned here.
    Check(m_object->FetchText(text.Out()));
    return Utf8FromBstr(text.Get());
}

AutomationXmlChannel::AutomationXmlChannel(std::shared_ptr<ComApartment> apartment,
                                           ComPtr<IXmlChannelAutomation> object)
    : m_apartment(std::move(apartment)), m_object(std::move(object))
{
}

std::string AutomationXmlChannel::SubmitRequest(const std::string& request, const std::string& header)
{
    const Bstr requestText = BstrFromUtf8(request);
    const Bstr headerText = BstrFromUtf8(header);
    Bstr response;
    ForgetErrorInfo();
    const HRESULT result = m_object->SubmitRequest(requestText.Get(), headerText.Get(), response.Out());
    // Thrown directly rather than through Check, because this object's error info is looked up
    // with the structured-data interface id.
    if (FAILED(result))
        throw AutomationCallError(result, m_object.Get(), kXmlChannelInterfaceId);
    return Utf8FromBstr(response.Get());
}

// The apartment is joined here on the constructing thread, so the factory and its objects must be
// used on that thread.
TerminalObjectFactory::TerminalObjectFactory(const CLSID& terminalClass, const CLSID& xmlChannelClass)
    : m_apartment(std::make_shared<ComApartment>()), m_terminalClass(terminalClass), m_xmlChannelClass(xmlChannelClass)
{
}

std::unique_ptr<ITerminalObject> TerminalObjectFactory::CreateTerminalObject()
{
    ComPtr<ITerminalAutomation> object = CreateObject<ITerminalAutomation>(*m_apartment, m_terminalClass,
                                                                           kTerminalInterfaceId);
    // Null when the object could not be created; the shared apartment is still held by the
    // factory.
    if (!object.Get())
        return nullptr;
    return std::make_unique<AutomationTerminal>(m_apartment, std::move(object));
}

std::unique_ptr<IXmlChannelObject> TerminalObjectFactory::CreateXmlChannelObject()
{
    ComPtr<IXmlChannelAutomation> object = CreateObject<IXmlChannelAutomation>(*m_apartment, m_xmlChannelClass,
                                                                               kXmlChannelInterfaceId);
    if (!object.Get())
        return nullptr;
    return std::make_unique<AutomationXmlChannel>(m_apartment, std::move(object));
}

std::shared_ptr<IHostObjectFactory> MakeTerminalObjectFactory()
{
    // The factory, and with it the COM apartment, comes up on the thread that calls this.
    return std::make_shared<TerminalObjectFactory>();
}

} // namespace tolvik::terminal
