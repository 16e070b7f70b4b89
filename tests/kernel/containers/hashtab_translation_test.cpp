// hashtab_translation_test.cpp: gensym_tr answers a text's translation from the installed map, and the text's
// own symbol whenever the map has no translation for it.
#include <ostream>
#include <string>

#include "hashtab_fixture.h"
#include "kernel/symbols/symtab.h"

namespace {

using namespace vorl::test;

struct TranslationCase {
    const char *label;
    const char *text;
    const char *expected;  // the text itself when untranslated
};

const TranslationCase translation_cases[] = {
    {"translated", "Basic", "Grundlegend"},
    {"another_in_the_map", "Ignore Order Of Arrays", "Ordnung der Arrays ignorieren"},
    {"missing_key", "Layout", "Layout"},
    {"entry_without_value", "Recent", "Recent"},
};

void PrintTo(const TranslationCase &c, std::ostream *out) { *out << c.label; }

class Translation : public HashtabTest, public ::testing::WithParamInterface<TranslationCase> {
protected:
    void TearDown() override { translation_core_map(nullptr); }
};

TEST_P(Translation, LooksTheSymbolUpInTheInstalledMap)
{
    const TranslationCase &c = GetParam();
    EXPECT_EQ(gensym_tr(c.text), gensym(c.text));  // no map yet

    _hashtab *map = hashtab_new(0);
    hashtab_storesym(map, gensym("Basic"), gensym("Grundlegend"));
    hashtab_storesym(map, gensym("Ignore Order Of Arrays"), gensym("Ordnung der Arrays ignorieren"));
    hashtab_storesym(map, gensym("Recent"), nullptr);
    translation_core_map(map);
    EXPECT_EQ(gensym_tr(c.text), gensym(c.expected));

    translation_core_map(nullptr);
    EXPECT_EQ(gensym_tr(c.text), gensym(c.text));
    object_free(map);
}

INSTANTIATE_TEST_SUITE_P(Texts, Translation, ::testing::ValuesIn(translation_cases),
                         [](const auto &test) { return std::string(test.param.label); });

}  // namespace
