// An in-process COM server that plays the terminal product for the tests: it
// registers the two classes under the product's class ids and answers from the
// table of StandInTable.h, journaling every call it gets.
#include "StandInTable.h"
#include "terminal/HostAutomationInterfaces.h"

#include <objbase.h>
#include <oleauto.h>
#include <olectl.h>

#include <atomic>
#include <new>
#include <string>

namespace tolvik::standin {

namespace {

using terminal::ITerminalAutomation;
using terminal::IXmlChannelAutomation;

// Set once when the DLL loads, and used by DllRegisterServer to write its own path.
HMODULE g_module = nullptr;
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

// Sets (or clears) the thread's error info and gives the failure's HRESULT.
HRESULT Fail(const Failure& failure, const IID& interfaceId)
{
    // An empty description clears the thread's error info, so a caller does not pick up info left
    // by an earlier failure.
    if (failure.description.empty()) {
        SetErrorInfo(0, nullptr);
        return failure.result;
    }
    ICreateErrorInfo* create = nullptr;
    // If the error object cannot be made, the HRESULT is still returned, only without a
    // description.
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetGUID(interfaceId);
        create->SetSource(const_cast<wchar_t*>(L"Tolvik.TerminalStandIn"));
        create->SetDescription(const_cast<wchar_t*>(failure.description.c_str()));
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    return failure.result;
}

std::wstring FromBstr(BSTR text)
{
    // A null BSTR counts as empty text; SysStringLen keeps any embedded nulls.
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

// IUnknown, IDispatch (no names, no type information: callers go by position)
// and ISupportErrorInfo around one automation interface.
template <typename Interface>
class StandInObject : public Interface, public ISupportErrorInfo {
public:
    // Every object journals its creation and release and loads its own table into m_table, so a
    // table file changed between objects takes effect for the next one.
    StandInObject(const IID& interfaceId, const wchar_t* name) : m_interfaceId(interfaceId), m_name(name)
    {
        ++g_objects;
        Journal(std::wstring(L"Create ") + m_name);
    }
    virtual ~StandInObject()
    {
        Journal(std::wstring(L"Release ") + m_name);
        --g_objects;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // IUnknown and IDispatch both give the Interface base, so every IUnknown request yields
        // the same pointer.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == m_interfaceId)
            *out = static_cast<Interface*>(this);
        else if (iid == IID_ISupportErrorInfo)
            *out = static_cast<ISupportErrorInfo*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // Counting starts at 1 through m_references, which CreateInstance relies on: its
    // QueryInterface adds one and its Release drops the first.
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const long left = --m_references;
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    // With no type information and no names, Invoke finds nothing; callers reach the methods only
    // through the vtable.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

    // Only the wrapped interface reports error info, which matches the GUID that Fail stores.
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return iid == m_interfaceId ? S_OK : S_FALSE;
    }

protected:
    const IID m_interfaceId;
    const wchar_t* m_name;
    Table m_table = LoadTable();

private:
    std::atomic<long> m_references{1};
};

class TerminalStandIn : public StandInObject<ITerminalAutomation> {
public:
    TerminalStandIn() : StandInObject(terminal::kTerminalInterfaceId, L"terminal") {}

    // '<FORMAT>*ZX7Q4K</FORMAT>' is matched as '*ZX7Q4K'; text without both markers is matched as
    // sent. The first entry with equal text wins, and a failing entry returns its HRESULT and
    // keeps the previous reply.
    HRESULT STDMETHODCALLTYPE SendCommand(BSTR text) override
    {
        const std::wstring sent = FromBstr(text);
        Journal(L"SendCommand " + sent);
        const std::wstring open = L"<FORMAT>", close = L"</FORMAT>";
        std::wstring entry = sent;
        if (sent.size() >= open.size() + close.size() && sent.starts_with(open) && sent.ends_with(close))
            entry = sent.substr(open.size(), sent.size() - open.size() - close.size());
        for (const TerminalAnswer& answer : m_table.entries) {
            if (answer.entry != entry)
                continue;
            if (answer.failure)
                return Fail(*answer.failure, m_interfaceId);
            // m_table never changes after construction, so this pointer into its entries stays
            // valid for the object's life.
            m_reply = &answer;
            return S_OK;
        }
        // An entry missing from the table still succeeds, with two lines: 'NO REPLY FOR ' plus the
        // entry, then '>'.
        m_unknown.lines = {{L"NO REPLY FOR " + entry, false}, {L">", false}};
        m_reply = &m_unknown;
        return S_OK;
    }
    // Before any successful SendCommand there is no reply, so the count is 0.
    HRESULT STDMETHODCALLTYPE GetLineCount(short* count) override
    {
        if (!count)
            return E_POINTER;
        *count = m_reply ? static_cast<short>(m_reply->lines.size()) : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetLine(short index, BSTR* line) override
    {
        if (!line)
            return E_POINTER;
        *line = nullptr;
        // An index outside the reply, or no reply yet, fails with DISP_E_BADINDEX and a
        // description naming the index.
        if (!m_reply || index < 0 || static_cast<size_t>(index) >= m_reply->lines.size())
            return Fail({DISP_E_BADINDEX, L"No reply line " + std::to_wstring(index)}, m_interfaceId);
        const ReplyLine& wanted = m_reply->lines[static_cast<size_t>(index)];
        // A null-line leaves *line null and still returns S_OK.
        if (!wanted.isNull) {
            *line = SysAllocStringLen(wanted.text.data(), static_cast<UINT>(wanted.text.size()));
            if (!*line)
                return E_OUTOFMEMORY;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FetchText(BSTR* text) override
    {
        if (!text)
            return E_POINTER;
        Journal(L"FetchText");
        // With no reply or no fetch line, the result is an allocated empty BSTR rather than null.
        const std::wstring fetched = m_reply ? m_reply->fetchText : std::wstring();
        *text = SysAllocStringLen(fetched.data(), static_cast<UINT>(fetched.size()));
        return *text ? S_OK : E_OUTOFMEMORY;
    }

private:
    const TerminalAnswer* m_reply = nullptr;
    TerminalAnswer m_unknown;
};

class XmlChannelStandIn : public StandInObject<IXmlChannelAutomation> {
public:
    XmlChannelStandIn() : StandInObject(terminal::kXmlChannelInterfaceId, L"structured-data") {}

    HRESULT STDMETHODCALLTYPE UnusedSlot7() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnusedSlot8() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SubmitRequest(BSTR request, BSTR header, BSTR* response) override
    {
        if (!response)
            return E_POINTER;
        *response = nullptr;
        const std::wstring sent = FromBstr(request);
        Journal(L"SubmitRequest " + sent + L" | " + FromBstr(header));
        // Requests match by substring in file order, and the first match wins; an empty 'request'
        // text matches any request.
        for (const RequestAnswer& answer : m_table.requests) {
            if (sent.find(answer.contains) == std::wstring::npos)
                continue;
            if (answer.failure)
                return Fail(*answer.failure, m_interfaceId);
            *response = SysAllocStringLen(answer.response.data(), static_cast<UINT>(answer.response.size()));
            return *response ? S_OK : E_OUTOFMEMORY;
        }
        // A request that no table line matches fails with E_INVALIDARG and a description.
        return Fail({E_INVALIDARG, L"The stand-in has no response for this request"}, m_interfaceId);
    }
};

template <typename Object>
class ClassFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
            return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; } // a static object
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* object = new (std::nothrow) Object();
        if (!object)
            return E_OUTOFMEMORY;
        // The new object starts with one reference. QueryInterface takes a second for the caller
        // and Release drops the first, so a failed QueryInterface deletes the object.
        const HRESULT result = object->QueryInterface(iid, out);
        object->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        // Counted only for DllCanUnloadNow.
        lock ? ++g_locks : --g_locks;
        return S_OK;
    }
};

// One factory per class, living as long as the DLL; DllGetClassObject hands them out.
ClassFactory<TerminalStandIn> g_terminalFactory;
ClassFactory<XmlChannelStandIn> g_xmlChannelFactory;

// StringFromGUID2 writes the braced form, 38 characters plus the terminator, well inside 64, so
// the key reads 'CLSID\{...}'.
std::wstring ClassKey(const CLSID& classId)
{
    wchar_t text[64];
    StringFromGUID2(classId, text, 64);
    return std::wstring(L"CLSID\\") + text;
}

HRESULT RegisterStandInClass(const CLSID& classId, const wchar_t* name, const std::wstring& modulePath)
{
    const std::wstring key = ClassKey(classId);
    const std::wstring server = key + L"\\InprocServer32";
    // The size counts the terminator in bytes: 'Apartment' is 9 characters, so 20 bytes.
    const auto set = [](const std::wstring& subKey, const wchar_t* valueName, const std::wstring& value) {
        return RegSetKeyValueW(HKEY_CLASSES_ROOT, subKey.c_str(), valueName, REG_SZ, value.c_str(),
                               static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    };
    // Writes the class name, the DLL path as its in-process server and the Apartment threading
    // model. The first write that fails stops the rest and gives SELFREG_E_CLASS.
    if (set(key, nullptr, name) != ERROR_SUCCESS || set(server, nullptr, modulePath) != ERROR_SUCCESS
        || set(server, L"ThreadingModel", L"Apartment") != ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    return S_OK;
}

} // namespace

} // namespace tolvik::standin

using namespace tolvik::standin;

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        // Thread attach and detach notices are not used here, so they are turned off.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

// Each known class id gives its static factory; any other clears *out and returns
// CLASS_E_CLASSNOTAVAILABLE.
__declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID classId, REFIID iid, void** out)
{
    if (classId == tolvik::terminal::kTerminalClassId)
        return g_terminalFactory.QueryInterface(iid, out);
    if (classId == tolvik::terminal::kXmlChannelClassId)
        return g_xmlChannelFactory.QueryInterface(iid, out);
    if (out)
        *out = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return g_objects == 0 && g_locks == 0 ? S_OK : S_FALSE;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH);
    // A path that fills the buffer may be cut short, so it is refused rather than registered.
    if (length == 0 || length >= MAX_PATH)
        return SELFREG_E_CLASS;
    const HRESULT terminal = RegisterStandInClass(tolvik::terminal::kTerminalClassId, L"Tolvik terminal stand-in",
                                                  path);
    if (FAILED(terminal))
        return terminal;
    // The terminal class is registered first and stays registered if the second one fails.
    return RegisterStandInClass(tolvik::terminal::kXmlChannelClassId, L"Tolvik structured-data stand-in", path);
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    // The results of both deletions are ignored, so unregistering always reports S_OK.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(tolvik::terminal::kTerminalClassId).c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(tolvik::terminal::kXmlChannelClassId).c_str());
    return S_OK;
}

} // extern "C"
