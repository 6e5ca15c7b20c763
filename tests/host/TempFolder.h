/*
 * Creates a uniquely named folder with mkdtemp from a pattern under the system temporary folder.
 * On destruction it removes that folder and all its content, ignoring errors. If mkdtemp fails,
 * the path stays empty. Copying is deleted, so only one object removes the folder. ReadFileBytes
 * returns a file's exact bytes, with CRLF pairs kept.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its content at the end.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tolvik::test {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvik-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            m_path = made;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace tolvik::test
