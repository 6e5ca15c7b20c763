// test.ini through LoadSettings, the installation identity and clsINI's reads.
#include "fuzz/FuzzSupport.h"
#include "settings/LoadSettings.h"
#include "settings/clsINI.h"

#include <fstream>

using namespace tolvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input bytes become the whole test.ini, truncating the previous run's file.
    const std::string path = fuzz::ScratchFolder() + "/test.ini";
    {
        // The inner scope closes the stream, so every byte is written before anything reads the
        // file.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    AgencyAPI api;
    api.programFolder = fuzz::ScratchFolder();
    // Results are discarded: the run checks only that loading, describing and reading complete
    // without failing a check.
    const LoadedSettings loaded = LoadSettings(api);
    (void)DescribeSettingsProblems(loaded.report);
    (void)LoadHostIdentity(path);

    const clsINI ini;
    // The names include spaces, brackets, an empty key and a lone ';' to probe how clsINI matches
    // sections and keys.
    for (const char* section : {"Installation", " quote ", "[x]"})
        for (const char* key : {"VendorId", "", ";"}) {
            const std::string value = ini.ReadFromINI(section, key, "default", path);
            // Whatever the file holds, a value read must not exceed kMaxValueLength.
            FUZZ_CHECK(value.size() <= clsINI::kMaxValueLength);
            (void)ini.KeyExists(section, key, path);
        }
    return 0;
}
