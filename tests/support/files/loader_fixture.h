// loader_fixture.h: every loader test starts with the file formats registered, no failed externals
// remembered, the platform's own validator and nothing posted. It offers the folder of the real test
// externals, a folder of its own for made-up files, and stand-ins of patchers: objects of a class
// named "jpatcher" whose "toppatcher" attribute names their top-level patcher, as the loader asks. The
// file layer's loader tests use it, and so do the patcher layer's tests of documents loaded as real
// patchers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "files/filetypes/filetypes.h"
#include "files/loader/external_loader.h"
#include "support/files/files_double.h"
#include "support/platform/scratch_folder.h"
#include "vorl/path.h"

namespace vorl::test {

class Loader : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The folder identifier of the file's folder (the file's own name goes to name when given).
    static short folder_of(const std::string &native, std::string *name = nullptr);
    // The folder of the test externals built with the tests.
    static short externals_folder();
    // Writes the bytes as a file of the test's folder and answers that folder's identifier.
    short make_file(const std::string &name, std::string_view bytes) const;

    // A stand-in patcher at the top (top null) or inside top; freed with object_free.
    static object *new_patcher(object *top = nullptr);

    ScratchFolder scratch_{"loader"};
};

// The first 20 bytes of an ELF header of that class (1: 32-bit, 2: 64-bit), byte order (1: little
// endian) and machine.
std::string elf_header(unsigned char elf_class, unsigned char data, uint16_t machine);

}  // namespace vorl::test
