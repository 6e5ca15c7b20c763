#pragma once
// The terminal product's two automation objects as this program calls them:
// their class and interface ids and the methods it uses.
//
// Both interfaces are taken to be dual: their vtables begin with the three
// methods of IUnknown and the four of IDispatch (slots 0 to 6), and the
// interface's own methods follow in their order. Every call goes through the
// vtable by position; nothing is looked up by name and no type library is read.
// Texts are BSTRs, line counts and indexes 16-bit, and every method reports
// success or failure in its HRESULT, with an error info object on failure.
#include <windows.h>

#include <oaidl.h>

namespace tolvik::terminal {

// The HostAccess terminal object.
inline constexpr CLSID kTerminalClassId = {0xA8A5AA2B,
                                           0x8D90,
                                           0x42DA,
                                           {0xA2, 0xAE, 0x26, 0xB0, 0x96, 0x5A, 0xE3, 0xB2}};
inline constexpr IID kTerminalInterfaceId = {0xA4DC461B,
                                             0xCA62,
                                             0x4CAB,
                                             {0x9D, 0x08, 0xB7, 0xED, 0x4B, 0xE6, 0x08, 0xFE}};

// The structured-data (XML) object.
inline constexpr CLSID kXmlChannelClassId = {0xC910EB2A,
                                             0xC4D0,
                                             0x42C2,
                                             {0x9B, 0xE9, 0xFE, 0x78, 0xC3, 0xE5, 0x60, 0x93}};
inline constexpr IID kXmlChannelInterfaceId = {0x0EF06B1E,
                                               0x9B03,
                                               0x4EB1,
                                               {0xBD, 0x23, 0xD1, 0x33, 0x9E, 0x21, 0x21, 0x91}};

struct ITerminalAutomation : public IDispatch {
    // Slot 7: one terminal entry, wrapped as "<FORMAT>" + entry + "</FORMAT>";
    // the whole reply is readable when it returns.
    virtual HRESULT STDMETHODCALLTYPE SendCommand(BSTR text) = 0;
    // Slot 8: the number of lines of the latest reply.
    virtual HRESULT STDMETHODCALLTYPE GetLineCount(short* count) = 0;
    // Slot 9: one line of the latest reply, counted from 0.
    virtual HRESULT STDMETHODCALLTYPE GetLine(short index, BSTR* line) = 0;
    // Slot 10: called after a stored-fare display; its text is not used.
    virtual HRESULT STDMETHODCALLTYPE FetchText(BSTR* text) = 0;
};

struct IXmlChannelAutomation : public IDispatch {
    // Slots 7 and 8 belong to methods this program never calls; they are
    // declared only to keep the next one in its place.
    virtual HRESULT STDMETHODCALLTYPE UnusedSlot7() = 0;
    virtual HRESULT STDMETHODCALLTYPE UnusedSlot8() = 0;
    // Slot 9: a request document and the application header; the response document.
    virtual HRESULT STDMETHODCALLTYPE SubmitRequest(BSTR request, BSTR header, BSTR* response) = 0;
};

} // namespace tolvik::terminal
