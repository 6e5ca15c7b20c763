#pragma once
// The two automation objects of the terminal product, reduced to the five
// operations the tool uses. Backends: the simulated Galileo host (src/sim),
// or anything else that gives the same results.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvik {

// Every entry travels wrapped as "<FORMAT>" + entry + "</FORMAT>".
inline const std::string kFormatOpen = "<FORMAT>";
inline const std::string kFormatClose = "</FORMAT>";

inline std::string WrapFormat(const std::string& entry)
{
    return kFormatOpen + entry + kFormatClose;
}

inline bool IsFormatWrapped(const std::string& text)
{
    return text.size() >= kFormatOpen.size() + kFormatClose.size() && text.starts_with(kFormatOpen)
           && text.ends_with(kFormatClose);
}

// The entry inside the wrapping; the text as it stands when it is not wrapped.
inline std::string UnwrapFormat(const std::string& text)
{
    if (!IsFormatWrapped(text))
        return text;
    return text.substr(kFormatOpen.size(), text.size() - kFormatOpen.size() - kFormatClose.size());
}

// A failed call on a host object: a 32-bit error number and a description.
class HostCallError : public std::runtime_error {
public:
    HostCallError(int32_t number, const std::string& description, bool mayHaveReachedHost = false)
        : std::runtime_error(description),
          m_number(number),
          m_description(description),
          m_mayHaveReachedHost(mayHaveReachedHost)
    {
    }
    int32_t number() const { return m_number; }
    const std::string& description() const { return m_description; }
    // The call failed after its entry left: the host may have run it (an answer lost on the way).
    bool mayHaveReachedHost() const { return m_mayHaveReachedHost; }

private:
    int32_t m_number;
    std::string m_description;
    bool m_mayHaveReachedHost = false;
};

// The HostAccess terminal object. Every method may throw HostCallError.
class ITerminalObject {
public:
    virtual ~ITerminalObject() = default;
    // Sends one entry, already wrapped as "<FORMAT>" + entry + "</FORMAT>".
    // When it returns, the whole reply is readable through the next two.
    virtual void SendCommand(const std::string& text) = 0;
    virtual int16_t GetLineCount() = 0;
    virtual std::string GetLine(int16_t index) = 0;
    virtual std::string FetchText() = 0;
    // For hosts whose session can end by itself (the web service): the next
    // call on this host link, entry or structured-data request, may sign on
    // afresh when the session has ended meanwhile; the fresh session first
    // retrieves the booking `bookingLocator` (nothing when empty), since a new
    // session has no booking open. Hosts that keep their session ignore it.
    virtual void AllowRenewalForNextCall(const std::string& bookingLocator) { (void)bookingLocator; }

    // An entry the object sends on its own, within another call (the booking
    // retrieved again on a renewed session), and the lines of its reply.
    using OwnEntryReport = std::function<void(const std::string& entry, const std::vector<std::string>& reply)>;
    // Objects that send no entry on their own ignore it.
    virtual void SetOwnEntryReport(OwnEntryReport report) { (void)report; }
};

// The structured-data object. May throw HostCallError.
class IXmlChannelObject {
public:
    virtual ~IXmlChannelObject() = default;
    virtual std::string SubmitRequest(const std::string& request, const std::string& header) = 0;
};

// Creates the two objects. A creation that fails returns nullptr.
class IHostObjectFactory {
public:
    virtual ~IHostObjectFactory() = default;
    virtual std::unique_ptr<ITerminalObject> CreateTerminalObject() = 0;
    virtual std::unique_ptr<IXmlChannelObject> CreateXmlChannelObject() = 0;
};

} // namespace tolvik
