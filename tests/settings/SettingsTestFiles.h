/*
 * Gives each test its own empty folder under the system temporary folder, named from the process
 * id and the test's suite and name. The folder is removed with everything in it when the
 * TempFolder is destroyed. WriteBytes and ReadBytes write and read whole files as raw bytes.
 */
#pragma once
// A fresh folder per test for INI files, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace tolvik::testing {

class TempFolder {
public:
    TempFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "tolvik-settings-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                           info->name();
        // Names of parameterized tests hold a slash, which would make a subfolder, so it is
        // replaced by an underscore.
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_path = std::filesystem::temp_directory_path() / name;
        // Anything left at that path is cleared first, so the test starts from an empty folder.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }

    std::string Path() const { return m_path.string(); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace tolvik::testing
