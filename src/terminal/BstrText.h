#pragma once
// Texts between the program (UTF-8) and the automation objects (BSTR, UTF-16).
#include <windows.h>

#include <oleauto.h>

#include <string>

namespace tolvik::terminal {

// An owned BSTR, freed at the end of its scope.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(BSTR owned) : m_text(owned) {}
    ~Bstr() { SysFreeString(m_text); }
    Bstr(Bstr&& other) noexcept : m_text(other.m_text) { other.m_text = nullptr; }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    Bstr& operator=(Bstr&&) = delete;

    BSTR Get() const { return m_text; }
    // For an [out] argument: the place the callee writes its new BSTR to.
    BSTR* Out()
    {
        SysFreeString(m_text);
        m_text = nullptr;
        return &m_text;
    }

private:
    BSTR m_text = nullptr;
};

// The UTF-8 text as a new BSTR; a byte that does not belong to a UTF-8
// character becomes U+FFFD. Throws std::bad_alloc when no BSTR can be had.
Bstr BstrFromUtf8(const std::string& text);

// The BSTR's whole length (a null BSTR is the empty text) as UTF-8; a lone
// surrogate becomes U+FFFD.
std::string Utf8FromBstr(BSTR text);

} // namespace tolvik::terminal
