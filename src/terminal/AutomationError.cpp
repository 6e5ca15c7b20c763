/*
 * Turns a failed HRESULT from an automation object into a HostCallError. The description comes
 * from the object's error info when the object declares support for it on that interface, else
 * from the system's message text for the number, else from kAutomationErrorText. ForgetErrorInfo
 * clears the thread's error info before a call, so that any description found afterwards was left
 * by that call.
 */
#include "terminal/AutomationError.h"

#include "terminal/BstrText.h"

#include <oaidl.h>

namespace tolvik::terminal {

namespace {

std::string TrimLineEnds(std::string text)
{
    // Trailing carriage returns, line feeds and spaces go: "Access is denied.\r\n" becomes "Access
    // is denied.".
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The description the object left for this failure; empty when it left none.
std::string DescriptionFromErrorInfo(IUnknown* object, const IID& interfaceId)
{
    if (!object)
        return {};
    ISupportErrorInfo* support = nullptr;
    // The thread's error info is trusted only when the object implements ISupportErrorInfo and
    // says yes for this interface.
    if (FAILED(object->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support))) || !support)
        return {};
    const bool supported = support->InterfaceSupportsErrorInfo(interfaceId) == S_OK;
    support->Release();
    if (!supported)
        return {};
    IErrorInfo* info = nullptr;
    // GetErrorInfo also takes the error info off the thread.
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return {};
    Bstr description;
    const HRESULT read = info->GetDescription(description.Out());
    info->Release();
    // A description that cannot be read counts as no description, so the system text is tried
    // next.
    return SUCCEEDED(read) ? TrimLineEnds(Utf8FromBstr(description.Get())) : std::string();
}

} // namespace

void ForgetErrorInfo()
{
    SetErrorInfo(0, nullptr);
}

std::string SystemTextOf(HRESULT result)
{
    wchar_t* text = nullptr;
    // The system allocates the buffer and writes its address into `text`, hence the
    // pointer-to-pointer cast; it is freed with LocalFree below.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&text), 0,
                                        nullptr);
    if (length == 0 || !text)
        return {};
    // Copied into a BSTR of exactly `length` characters because Utf8FromBstr reads a BSTR's own
    // length.
    Bstr copy(SysAllocStringLen(text, length));
    LocalFree(text);
    return TrimLineEnds(Utf8FromBstr(copy.Get()));
}

HostCallError AutomationCallError(HRESULT result, IUnknown* object, const IID& interfaceId)
{
    std::string description = DescriptionFromErrorInfo(object, interfaceId);
    if (description.empty())
        description = SystemTextOf(result);
    if (description.empty())
        description = kAutomationErrorText;
    return HostCallError(static_cast<int32_t>(result), description);
}

} // namespace tolvik::terminal
