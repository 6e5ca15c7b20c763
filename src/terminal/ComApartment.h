#pragma once
// COM on the calling thread, for as long as an owner holds it. The factory and
// every object it made hold it, so COM stays up until the last object is gone.
#include <windows.h>

#include <memory>

namespace tolvik::terminal {

class ComApartment {
public:
    // Joins (or opens) the single-threaded apartment of the calling thread,
    // the window's. A thread already in the multithreaded apartment stays there.
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // S_OK or S_FALSE when COM is usable on the thread, else the failure.
    HRESULT Status() const { return m_status; }

private:
    HRESULT m_status;
    bool m_mustLeave;
};

// A held interface pointer, released at the end of its scope.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(ComPtr&& other) noexcept : m_pointer(other.m_pointer) { other.m_pointer = nullptr; }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr& operator=(ComPtr&&) = delete;

    Interface* Get() const { return m_pointer; }
    Interface* operator->() const { return m_pointer; }
    void** Out()
    {
        Reset();
        return reinterpret_cast<void**>(&m_pointer);
    }
    void Reset()
    {
        if (m_pointer)
            m_pointer->Release();
        m_pointer = nullptr;
    }

private:
    Interface* m_pointer = nullptr;
};

} // namespace tolvik::terminal
