#include "settings/clsINI.h"

#include "common/TextNumbers.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace tolvik {

IniError::IniError(int32_t number, std::string source, std::string description)
    : std::runtime_error(description),
      m_number(number),
      m_source(std::move(source)),
      m_description(std::move(description))
{
}

namespace fs = std::filesystem;

namespace ini_detail {

struct IniLine {
    enum class Kind { Other, Section, Key };
    std::string text; // as in the file, without its line end
    Kind kind = Kind::Other;
    std::string name;      // section or key name, trimmed
    std::string value;     // key value, trimmed
    bool hasValue = false; // a key line without "=" has none: it reads as missing
};

struct IniContent {
    bool hasBom = false;
    bool utf16 = false;         // a "Unicode" file (UTF-16 little-endian with its mark), read as single bytes
    bool notSingleByte = false; // it holds characters a single byte cannot take: changing it would lose them
    std::vector<IniLine> lines;
};

} // namespace ini_detail

namespace {

using ini_detail::IniContent;
using ini_detail::IniLine;

const char* const kBlanks = " \t";
const std::string kUtf8Bom = "\xEF\xBB\xBF";
const std::string kUtf16Bom = "\xFF\xFE";

// Raised inside the class only; each public method turns it (and anything
// else) into its own IniError.
struct IniFailure {};

std::string TrimBlanks(const std::string& text)
{
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b)
{
    return ToLower(a) == ToLower(b);
}

IniLine ClassifyLine(const std::string& text)
{
    IniLine line;
    line.text = text;
    std::string body = TrimBlanks(text);
    if (body.empty() || body[0] == ';')
        return line;
    if (body[0] == '[') {
        size_t close = body.rfind(']');
        if (close != std::string::npos) {
            line.kind = IniLine::Kind::Section;
            line.name = TrimBlanks(body.substr(1, close - 1));
            return line;
        }
    }
    line.kind = IniLine::Kind::Key;
    size_t equals = body.find('=');
    if (equals == std::string::npos) {
        line.name = body;
    } else {
        line.name = TrimBlanks(body.substr(0, equals));
        line.value = TrimBlanks(body.substr(equals + 1));
        line.hasValue = true;
    }
    return line;
}

// The text of a UTF-16 little-endian file as the single-byte functions read it:
// characters up to U+00FF as their byte, any other as "?".
std::string SingleByteFromUtf16(const std::string& units, bool& lossy)
{
    std::string text;
    text.reserve(units.size() / 2);
    for (size_t i = 0; i + 1 < units.size(); i += 2) {
        const unsigned code = static_cast<unsigned char>(units[i]) | static_cast<unsigned char>(units[i + 1]) << 8;
        if (code > 0xFF)
            lossy = true;
        text += code > 0xFF ? '?' : static_cast<char>(code);
    }
    return text;
}

std::string Utf16FromSingleByte(const std::string& text)
{
    std::string units;
    units.reserve(text.size() * 2);
    for (char c : text) {
        units += c;
        units += '\0';
    }
    return units;
}

IniContent ParseContent(std::string content)
{
    IniContent ini;
    if (content.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) {
        ini.hasBom = true;
        content.erase(0, kUtf8Bom.size());
    } else if (content.compare(0, kUtf16Bom.size(), kUtf16Bom) == 0) {
        ini.utf16 = true;
        content = SingleByteFromUtf16(content.substr(kUtf16Bom.size()), ini.notSingleByte);
    }
    // A line ends at a line feed, a carriage return, or both together, as the
    // profile functions read it (a file converted twice has CR CR LF).
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find_first_of("\r\n", start);
        size_t next = content.size();
        if (end == std::string::npos)
            end = content.size();
        else
            next = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ini.lines.push_back(ClassifyLine(content.substr(start, end - start)));
        start = next;
    }
    return ini;
}

// The file's content, or nullopt when it is missing or not a readable file.
std::optional<std::string> ReadFileText(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return content;
}

// For changes: the file's lines, an empty file when it does not exist yet,
// and a failure when it exists but cannot be read (its content would be lost).
IniContent LoadForChange(const std::string& path, bool& exists)
{
    std::error_code ec;
    fs::file_status status = fs::status(fs::path(path), ec);
    if (status.type() == fs::file_type::not_found) {
        exists = false;
        return {};
    }
    if (ec || status.type() != fs::file_type::regular)
        throw IniFailure{};
    std::optional<std::string> content = ReadFileText(path);
    if (!content)
        throw IniFailure{};
    exists = true;
    IniContent ini = ParseContent(*content);
    if (ini.notSingleByte)
        throw IniFailure{};
    return ini;
}

void SaveContent(const std::string& path, const IniContent& ini)
{
    std::string out;
    if (ini.hasBom)
        out = kUtf8Bom;
    for (const IniLine& line : ini.lines) {
        out += line.text;
        out += "\r\n";
    }
    if (ini.utf16)
        out = kUtf16Bom + Utf16FromSingleByte(out);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw IniFailure{};
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file)
        throw IniFailure{};
}

// Index of the first header of the section, or nullopt.
std::optional<size_t> FindSection(const IniContent& ini, const std::string& sectionName)
{
    if (sectionName.empty())
        return std::nullopt;
    for (size_t i = 0; i < ini.lines.size(); ++i)
        if (ini.lines[i].kind == IniLine::Kind::Section && SameName(ini.lines[i].name, sectionName))
            return i;
    return std::nullopt;
}

// One past the last line of the section whose header is at `header`.
size_t SectionEnd(const IniContent& ini, size_t header)
{
    size_t i = header + 1;
    while (i < ini.lines.size() && ini.lines[i].kind != IniLine::Kind::Section)
        ++i;
    return i;
}

std::optional<size_t> FindKey(const IniContent& ini, size_t header, const std::string& keyName)
{
    if (keyName.empty())
        return std::nullopt;
    size_t end = SectionEnd(ini, header);
    for (size_t i = header + 1; i < end; ++i)
        if (ini.lines[i].kind == IniLine::Kind::Key && SameName(ini.lines[i].name, keyName))
            return i;
    return std::nullopt;
}

// The key lines before the first section header form the section without a name.
std::optional<size_t> FindKeyBeforeAnySection(const IniContent& ini, const std::string& keyName)
{
    if (keyName.empty())
        return std::nullopt;
    for (size_t i = 0; i < ini.lines.size() && ini.lines[i].kind != IniLine::Kind::Section; ++i)
        if (ini.lines[i].kind == IniLine::Kind::Key && SameName(ini.lines[i].name, keyName))
            return i;
    return std::nullopt;
}

std::optional<std::string> FindValue(const IniContent& ini, const std::string& sectionName, const std::string& keyName)
{
    const std::string section = TrimBlanks(sectionName);
    std::optional<size_t> key;
    if (section.empty()) {
        key = FindKeyBeforeAnySection(ini, TrimBlanks(keyName));
    } else if (std::optional<size_t> header = FindSection(ini, section)) {
        key = FindKey(ini, *header, TrimBlanks(keyName));
    }
    if (!key || !ini.lines[*key].hasValue)
        return std::nullopt;
    return ini.lines[*key].value;
}

// The default as the profile function gives it: without its trailing blanks.
std::string DefaultWithoutTrailingBlanks(const std::string& value)
{
    const size_t last = value.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : value.substr(0, last + 1);
}

std::string StripQuotes(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool HasLineBreakOrNul(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// A name that would read back as something else (or split the line) is refused.
void CheckSectionName(const std::string& name)
{
    if (name.empty() || HasLineBreakOrNul(name))
        throw IniFailure{};
}

void CheckKeyName(const std::string& name)
{
    if (name.empty() || HasLineBreakOrNul(name) || name.find('=') != std::string::npos || name[0] == ';'
        || name[0] == '[')
        throw IniFailure{};
}

// A deletion from a section of an existing file: `erase` is given the index of
// the section's header, removes lines and says whether it did; only then is the
// file saved. A missing file or section changes nothing.
template <typename Erase>
void DeleteInSection(const std::string& iniFile, const std::string& sectionName, const char* source, Erase erase)
{
    try {
        bool exists = false;
        IniContent ini = LoadForChange(iniFile, exists);
        if (!exists)
            return;
        std::optional<size_t> header = FindSection(ini, TrimBlanks(sectionName));
        if (!header || !erase(ini, *header))
            return;
        SaveContent(iniFile, ini);
    } catch (...) {
        throw IniError(clsINI::kDeleteErrorNumber, source, "Unsuccessful Delete");
    }
}

} // namespace

struct clsINI::ReadCache {
    std::string path;
    std::uintmax_t size = 0;
    fs::file_time_type changed;
    IniContent ini;
};

std::shared_ptr<const clsINI::ReadCache> clsINI::Read(const std::string& IniFile) const
{
    if (m_openPasses > 0 && m_readCache && m_readCache->path == IniFile)
        return m_readCache;
    std::error_code sizeError, timeError;
    const std::uintmax_t size = fs::file_size(fs::path(IniFile), sizeError);
    const fs::file_time_type changed = fs::last_write_time(fs::path(IniFile), timeError);
    if (m_readCache && !sizeError && !timeError && m_readCache->path == IniFile && m_readCache->size == size
        && m_readCache->changed == changed)
        return m_readCache;
    m_readCache.reset();
    std::optional<std::string> content = ReadFileText(IniFile);
    if (!content)
        return nullptr;
    auto cache = std::make_shared<ReadCache>();
    cache->path = IniFile;
    cache->size = size;
    cache->changed = changed;
    cache->ini = ParseContent(std::move(*content));
    // A file whose size or time could not be had is not kept: the next read opens it again.
    if (!sizeError && !timeError)
        m_readCache = cache;
    return cache;
}

std::string clsINI::ReadFromINI(const std::string& SectionName, const std::string& KeyName,
                                const std::string& DefaultValue, const std::string& IniFile) const
{
    try {
        const std::shared_ptr<const ReadCache> file = Read(IniFile);
        std::optional<std::string> value = file ? FindValue(file->ini, SectionName, KeyName) : std::nullopt;
        std::string result = value ? StripQuotes(*value) : DefaultWithoutTrailingBlanks(DefaultValue);
        if (result.size() > kMaxValueLength)
            result.resize(kMaxValueLength);
        return result;
    } catch (...) {
        // Reading never fails: what cannot be read is missing.
        return DefaultWithoutTrailingBlanks(DefaultValue).substr(0, kMaxValueLength);
    }
}

bool clsINI::CanRead(const std::string& IniFile) const
{
    try {
        return Read(IniFile) != nullptr;
    } catch (...) {
        return false;
    }
}

bool clsINI::KeyExists(const std::string& SectionName, const std::string& KeyName, const std::string& IniFile) const
{
    try {
        const std::shared_ptr<const ReadCache> file = Read(IniFile);
        return file && FindValue(file->ini, SectionName, KeyName).has_value();
    } catch (...) {
        return false;
    }
}

void clsINI::WriteToINI(const std::string& SectionName, const std::string& KeyName, const std::string& Value,
                        const std::string& IniFile) const
{
    m_readCache.reset();
    try {
        std::string section = TrimBlanks(SectionName);
        std::string key = TrimBlanks(KeyName);
        CheckSectionName(section);
        CheckKeyName(key);
        if (HasLineBreakOrNul(Value))
            throw IniFailure{};
        std::string value = TrimBlanks(Value);

        bool exists = false;
        IniContent ini = LoadForChange(IniFile, exists);
        std::optional<size_t> header = FindSection(ini, section);
        if (!header) {
            ini.lines.push_back(ClassifyLine("[" + section + "]"));
            ini.lines.push_back(ClassifyLine(key + "=" + value));
        } else if (std::optional<size_t> line = FindKey(ini, *header, key)) {
            // Keep the key's spelling as the file has it.
            ini.lines[*line] = ClassifyLine(ini.lines[*line].name + "=" + value);
        } else {
            size_t insertAt = *header + 1;
            size_t end = SectionEnd(ini, *header);
            for (size_t i = *header + 1; i < end; ++i)
                if (ini.lines[i].kind == IniLine::Kind::Key)
                    insertAt = i + 1;
            ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                             ClassifyLine(key + "=" + value));
        }
        SaveContent(IniFile, ini);
    } catch (...) {
        throw IniError(kWriteErrorNumber, "clsINI: WriteToINI", "Unsuccessful Write To INI Procedure");
    }
}

void clsINI::DeleteKey(const std::string& SectionName, const std::string& KeyName, const std::string& IniFile) const
{
    m_readCache.reset();
    DeleteInSection(IniFile, SectionName, "clsINI: DeleteKey", [&](IniContent& ini, size_t header) {
        std::optional<size_t> line = FindKey(ini, header, TrimBlanks(KeyName));
        if (!line)
            return false;
        ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(*line));
        return true;
    });
}

void clsINI::DeleteSection(const std::string& SectionName, const std::string& IniFile) const
{
    m_readCache.reset();
    DeleteInSection(IniFile, SectionName, "clsINI: DeleteSection", [](IniContent& ini, size_t header) {
        ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(header),
                        ini.lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(ini, header)));
        return true;
    });
}

} // namespace tolvik
