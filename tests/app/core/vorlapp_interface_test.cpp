// The application's interface table: what the kernel reaches through it once the application has
// installed it, here the built-in box class that comes up with the dictionary classes and the file
// layer's registry of formats.
#include <gtest/gtest.h>

#include "app/core/vorlapp_interface.h"
#include "files/filetypes/filetypes.h"
#include "support/core_double.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "kernel/core/init.h"
#include "kernel/core/vorlcore_interface.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/symbol.h"

namespace {

TEST(VorlappInterface, DictionaryClassesBringTheCompareBox)
{
    register_vorlcore_interface();
    obex_init();
    dictionary_initclass();
    vorlcore_set_interface(&vorl::test::core_double());
    EXPECT_NE(class_findbyname(_common_symbols->s_box, gensym("dict.compare")), nullptr);
}

TEST(VorlappInterface, StartUpMakesTheFileFormatRegistry)
{
    register_vorlcore_interface();
    obex_init();
    fileformat_shutdown();
    vorlcore_fileformat_init();
    vorlcore_set_interface(&vorl::test::core_double());
    uint32_t text = 0;
    fileformat_cstrtofiletype("TEXT", &text);
    EXPECT_EQ(fileformat_suffixtotype(gensym(".txt")), text);
    fileformat_shutdown();
}

}  // namespace
