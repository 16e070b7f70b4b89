// typed_path_support.h: path tests whose items are typed start from a registry holding only the
// built-in formats, sniffers and kinds, and leave none behind.
#pragma once

#include "files/filetypes/filetypes.h"
#include "kernel/core/init.h"
#include "path_support.h"

namespace vorl::test {

class TypedPathTest : public PathTest {
protected:
    void SetUp() override
    {
        PathTest::SetUp();
        obex_init();  // kinds are objects with attributes
        fileformat_shutdown();
        fileformat_init();
    }
    void TearDown() override
    {
        fileformat_shutdown();
        PathTest::TearDown();
    }
};

}  // namespace vorl::test
