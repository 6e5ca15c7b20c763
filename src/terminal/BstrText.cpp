/*
 * Converts text between UTF-8 and BSTR with the usual two-pass Windows calls: the first call only
 * measures the converted length, and the second fills a buffer of exactly that size.
 */
#include "terminal/BstrText.h"

#include <climits>
#include <new>

namespace tolvik::terminal {

Bstr BstrFromUtf8(const std::string& text)
{
    // The conversion calls take int lengths.
    if (text.size() > INT_MAX)
        throw std::bad_alloc();
    const int bytes = static_cast<int>(text.size());
    // Empty text skips the conversion but still gets a real zero-length BSTR, not a null one.
    const int units = bytes == 0 ? 0 : MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, nullptr, 0);
    // Allocates `units` characters plus the terminator, left unset until the second conversion
    // fills them.
    Bstr result(SysAllocStringLen(nullptr, static_cast<UINT>(units)));
    if (!result.Get())
        throw std::bad_alloc();
    if (units > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, result.Get(), units);
    return result;
}

std::string Utf8FromBstr(BSTR text)
{
    const UINT units = SysStringLen(text); // 0 for a null BSTR
    // A null or empty BSTR gives "".
    if (units == 0 || units > INT_MAX)
        return {};
    const int length = static_cast<int>(units);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(bytes), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), bytes, nullptr, nullptr);
    return result;
}

} // namespace tolvik::terminal
