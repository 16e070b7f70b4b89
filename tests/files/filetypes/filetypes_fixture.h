// filetypes_fixture.h: every test starts from a registry holding only the built-in formats, sniffers
// and kinds, with nothing posted yet, and may make files in a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "files/filetypes/filetypes.h"
#include "kernel/core/init.h"
#include "kernel/base/fourcc.h"
#include "support/kernel/core_double.h"
#include "support/platform/scratch_folder.h"
#include "vorl/path.h"

namespace vorl::test {

class FileTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        obex_init();  // kinds are objects with attributes
        fileformat_shutdown();
        fileformat_init();
        core_double().clear();
    }
    // The next test finds the built-in formats again, as the patcher fixtures, which bring them up once
    // per process, expect.
    void TearDown() override
    {
        fileformat_shutdown();
        fileformat_init();
    }

    // Writes the bytes into the test's folder under the name and answers its path.
    std::string make_file(const std::string &name, std::string_view bytes) const { return scratch_.write(name, bytes); }
    std::string make_folder(const std::string &name) const { return scratch_.make_folder(name); }
    // The identifier of the test's folder.
    short folder_id() const
    {
        short path = 0;
        char name[VORL_PATH_CHARS];
        EXPECT_EQ(path_frompathname(folder_.c_str(), &path, name), 0);
        return path;
    }

    ScratchFolder scratch_{"filetypes"};
    const std::filesystem::path folder_ = scratch_.path();
};

// The leading bytes of a compiled patcher.
inline std::string compiled_patcher()
{
    using namespace std::string_literals;
    return "\x03\x00\x00\x00pvrl\x00\x00\x00\x00"s;
}

// The code's four characters, for messages and comparisons, and the code of a text.
inline std::string type_text(uint32_t type)
{
    char text[5];
    fileformat_typetostring(type, text);
    return std::string(text, 4);
}
inline uint32_t code(const char *text)
{
    uint32_t type = 0;
    fileformat_cstrtofiletype(text, &type);
    return type;
}

}  // namespace vorl::test
