#pragma once
// A failed call on an automation object as the rest of the program knows it.
#include "host/HostObjects.h"

#include <windows.h>

#include <string>

namespace tolvik::terminal {

// Shown when an HRESULT carries no description and the system has no text for it.
inline constexpr const char* kAutomationErrorText = "Automation error";

// Clears the thread's error info before a call, so that a description found
// after it belongs to that call.
void ForgetErrorInfo();

// The error of a failed call of `object` through `interfaceId`: the number is
// the HRESULT; the description is the one of the object's error info, or else
// the system's text for the number, or else kAutomationErrorText.
HostCallError AutomationCallError(HRESULT result, IUnknown* object, const IID& interfaceId);

// The system's text for an HRESULT, without its line end; empty when it has none.
std::string SystemTextOf(HRESULT result);

} // namespace tolvik::terminal
