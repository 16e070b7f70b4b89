// string_tr_test.cpp: translated interface texts as the toolkit's strings, through the kernel's one
// translation map: a translation's characters beyond ASCII arrive whole, and a text without one is
// itself.
#include <gtest/gtest.h>

#include "desktop/string_tr.h"
#include "kernel/object/object_test_support.h"
#include "kernel/symbols/symtab.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

TEST(StringTr, TextsComeTranslatedAsToolkitStringsOrUnchanged)
{
    vorl::test::objects_up();
    EXPECT_EQ(String_tr("Open"), juce::String("Open")) << "no map";
    EXPECT_TRUE(String_tr(nullptr).isEmpty());
    _hashtab *map = hashtab_new(0);
    hashtab_storesym(map, gensym("Open"), gensym("\xc3\x96" "ffnen"));
    translation_core_map(map);
    EXPECT_EQ(String_tr("Open"), juce::String::fromUTF8("\xc3\x96" "ffnen"));
    EXPECT_EQ(String_tr("Open").length(), 6) << "one character for the two bytes of the umlaut";
    EXPECT_EQ(String_tr("Close"), juce::String("Close"));
    translation_core_map(nullptr);
    object_free(map);
}

}  // namespace
