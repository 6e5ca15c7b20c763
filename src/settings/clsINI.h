#pragma once
// clsINI: reads and writes INI files (named sections of key=value lines) the
// way the Windows private-profile functions do. Every call names its file; an
// object keeps the file it read last, so that reading many keys opens the file
// once, and reads it anew when its size or time of change differ or after the
// object has changed a file (or, inside a reading pass, only after the latter).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace tolvik {

// The failure a clsINI method raises; every failure inside a method reaches
// its caller as this one error of the method.
class IniError : public std::runtime_error {
public:
    IniError(int32_t number, std::string source, std::string description);

    int32_t Number() const { return m_number; }
    const std::string& Source() const { return m_source; }
    const std::string& Description() const { return m_description; }

private:
    int32_t m_number;
    std::string m_source;
    std::string m_description;
};

class clsINI {
public:
    static constexpr int32_t kWriteErrorNumber = static_cast<int32_t>(0x8004065EU);  // -2147219874
    static constexpr int32_t kDeleteErrorNumber = static_cast<int32_t>(0x8004065FU); // -2147219873
    static constexpr size_t kMaxValueLength = 255; // a 256-character buffer less its terminator

    // The value of the key, trimmed of blanks and of one pair of matching
    // enclosing quotes, cut to 255 characters. DefaultValue, without its
    // trailing blanks and cut alike, when the file, the section or the key is
    // missing (a key line without "=" counts as missing) or the file cannot be
    // read. Section and key names are matched without regard to letter case;
    // the lines before the first section header form the section named "".
    std::string ReadFromINI(const std::string& SectionName, const std::string& KeyName, const std::string& DefaultValue,
                            const std::string& IniFile) const;

    // Sets the key, creating the file, section and key as needed; the rest of
    // the file is kept. Lines are written with CR LF.
    void WriteToINI(const std::string& SectionName, const std::string& KeyName, const std::string& Value,
                    const std::string& IniFile) const;

    // Removes the key's line (nothing to do when it is not there).
    void DeleteKey(const std::string& SectionName, const std::string& KeyName, const std::string& IniFile) const;

    // Removes the section's header and every line up to the next section.
    void DeleteSection(const std::string& SectionName, const std::string& IniFile) const;

    // Whether the file can be read (it is then kept for the reads that follow).
    bool CanRead(const std::string& IniFile) const;

    // Whether the key is present in the section (an empty value counts as
    // present, a key line without "=" does not).
    bool KeyExists(const std::string& SectionName, const std::string& KeyName, const std::string& IniFile) const;

    // While a pass is open on an object, the file it read first is taken as it
    // was: the reads of one pass see one version of the file and do not look at
    // the disk again for every key. A change made through the object still
    // counts at once.
    class ReadingPass {
    public:
        explicit ReadingPass(const clsINI& ini) : m_ini(ini) { ++m_ini.m_openPasses; }
        ~ReadingPass() { --m_ini.m_openPasses; }
        ReadingPass(const ReadingPass&) = delete;
        ReadingPass& operator=(const ReadingPass&) = delete;

    private:
        const clsINI& m_ini;
    };

private:
    struct ReadCache;
    // The file's lines, from the copy kept or read anew; nullptr when it cannot be read.
    std::shared_ptr<const ReadCache> Read(const std::string& IniFile) const;

    mutable std::shared_ptr<const ReadCache> m_readCache;
    mutable int m_openPasses = 0;
};

} // namespace tolvik
