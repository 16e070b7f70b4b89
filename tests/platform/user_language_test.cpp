// user_language_test.cpp: the preferred language follows the environment's variables for messages in
// their order of precedence, each case with the variables set as a user's session would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/time_locale.h"
#include "platform/user_language.h"

namespace vorl::test {
namespace {

// Checks the language tag derived from four environment variables and, when those name no
// language, from the remembered one. Both belong to the whole process, so the test saves the
// variables, sets them anew for each case and puts them back at the end.
TEST(UserLanguage, TheFirstVariableNamingALanguageGivesItsTag)
{
    const char *const variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[4];
    bool was_set[4] = {};
    for (int i = 0; i < 4; ++i)
        if (const char *value = std::getenv(variables[i])) {
            saved[i] = value;
            // Kept beside the text because saved[i] is empty both for an unset variable and for
            // one set to nothing.
            was_set[i] = true;
        }
    const struct {
        const char *language, *all, *messages, *lang, *remembered;
        const char *tag;
    } cases[] = {
        {"fr_CA:fr", "de_DE.UTF-8", "it_IT", "es_ES", "", "fr-CA"},
        {nullptr, "de_AT.UTF-8@euro", "it_IT", "es_ES", "", "de-AT"},
        {"", "C", "it_IT.UTF-8", "es_ES", "", "it-IT"},
        {nullptr, nullptr, "POSIX", "pt_BR.UTF-8", "", "pt-BR"},
        {nullptr, nullptr, nullptr, nullptr, "ja_JP.UTF-8", "ja-JP"},
        {nullptr, nullptr, nullptr, nullptr, "", "en"},
        {nullptr, "C.UTF-8", nullptr, nullptr, "", "en"},
    };
    for (const auto &c : cases) {
        // Must keep the order of variables, since one index serves both. With LC_MESSAGES at POSIX
        // and LANG at pt_BR.UTF-8, LANG decides, the encoding is dropped and the underscore
        // becomes a hyphen: pt-BR.
        const char *values[] = {c.language, c.all, c.messages, c.lang};
        for (int i = 0; i < 4; ++i)
            values[i] ? setenv(variables[i], values[i], 1) : unsetenv(variables[i]);
        vorl::platform::remember_user_language(c.remembered);
        EXPECT_EQ(vorl::platform::preferred_language_tag(), c.tag) << c.tag;
    }
    vorl::platform::remember_user_language(nullptr);
    for (int i = 0; i < 4; ++i)
        was_set[i] ? setenv(variables[i], saved[i].c_str(), 1) : unsetenv(variables[i]);
}

}  // namespace
}  // namespace vorl::test
