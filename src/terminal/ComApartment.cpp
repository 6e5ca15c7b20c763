#include "terminal/ComApartment.h"

#include <objbase.h>

namespace tolvik::terminal {

ComApartment::ComApartment() : m_status(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)), m_mustLeave(false)
{
    // S_FALSE: the thread was in the apartment already (the window toolkit
    // opens it); it is still joined once more and so left once more.
    if (SUCCEEDED(m_status))
        m_mustLeave = true;
    else if (m_status == RPC_E_CHANGED_MODE)
        m_status = S_FALSE;
}

ComApartment::~ComApartment()
{
    if (m_mustLeave)
        CoUninitialize();
}

} // namespace tolvik::terminal
