/*
 * Gives each test a new, empty folder under the system temporary folder that is removed with
 * everything in it when the object is destroyed, plus helpers that read or write a whole file byte
 * for byte. Tests build file paths with File, write inputs with WriteBytes and check outputs with
 * ReadBytes.
 */
#pragma once
// A fresh folder under the Windows temporary folder, removed at the end, and
// whole-file reads and writes.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tolvik::test {

class WindowsTempFolder {
public:
    WindowsTempFolder()
    {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        // Tries tolvik-<pid>-0 through tolvik-<pid>-999. create_directory returns false for a name
        // that already exists, so leftover folders or other processes do not collide, and the
        // constructor throws only after 1000 taken names.
        for (unsigned attempt = 0; attempt < 1000; ++attempt) {
            std::filesystem::path candidate = base
                                              / ("tolvik-" + std::to_string(GetCurrentProcessId()) + "-"
                                                 + std::to_string(attempt));
            if (std::filesystem::create_directory(candidate)) {
                m_path = candidate;
                return;
            }
        }
        throw std::runtime_error("cannot make a temporary folder in " + base.string());
    }
    ~WindowsTempFolder()
    {
        // The error_code overload keeps the destructor from throwing when removal fails, for
        // example while a file is still open.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // Copies are deleted so that two objects never remove the same folder.
    WindowsTempFolder(const WindowsTempFolder&) = delete;
    WindowsTempFolder& operator=(const WindowsTempFolder&) = delete;

    std::string Path() const { return m_path.string(); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps CR LF and other bytes unchanged. A missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    // trunc replaces any earlier content, and binary mode writes bytes such as CR and NUL exactly
    // as given.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace tolvik::test
