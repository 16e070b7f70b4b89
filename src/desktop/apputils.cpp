// apputils.cpp: relaunching, the user's language (through ICU's locales) and the desktop preferences.
#include "desktop/apputils.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/process.h"
#include "platform/user_language.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Starts the relaunch helper and asks the application to quit, finds language names through ICU,
// and gives fixed answers for desktop preferences. Texts for callers pass through new_text, which
// copies them into a sysmem block.
char *new_text(const std::string &text)
{
    // The block is zeroed and one byte longer than the text, so the copy ends in a zero. A failed
    // allocation gives null.
    auto *block = static_cast<char *>(sysmem_newptrclear(text.size() + 1));
    if (block)
        std::memcpy(block, text.data(), text.size());
    return block;
}

std::string display_name(const icu::Locale &locale)
{
    icu::UnicodeString name;
    // Without a display locale as argument, ICU writes the name in its default locale.
    locale.getDisplayName(name);
    std::string out;
    name.toUTF8String(out);
    return out;
}

}  // namespace

namespace vorl::desktop {

long relaunch_from(const std::string &folder)
{
    const std::filesystem::path program = std::filesystem::path(folder) / "relaunch";
    std::error_code error;
    // With the error code passed in, a missing or unreadable folder counts as no program instead
    // of throwing.
    if (!std::filesystem::is_regular_file(program, error))
        return -1;
    const std::string application = vorl::platform::executable_path();
    if (vorl::platform::spawn_process(program.string(),
                                      {application, std::to_string(vorl::platform::process_id())}) < 0)
        return -1;
    // Quit is sent only after the helper has started, so a failed start leaves the application
    // running.
    if (auto *global = static_cast<object *>(gensym("vorl")->thing))
        object_method_typed(global, gensym("quit"), 0, nullptr, nullptr);
    return 0;
}

}  // namespace vorl::desktop

long cocoa_utils_relaunchvorl(void)
{
    return vorl::desktop::relaunch_from(
        std::filesystem::path(vorl::platform::executable_path()).parent_path().string());
}

void cocoa_utils_getpreferredlanguage(char **code_out, char **name_out)
{
    // The process runs in one fixed locale: the user's language is the environment's.
    std::string code = vorl::platform::preferred_language_tag();
    // ICU does nothing when handed a status that already holds a failure, so it has to start at
    // zero.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale preferred = icu::Locale::forLanguageTag(code, status);
    if (U_FAILURE(status)) {
        // Code and locale are replaced together, so an unusable tag yields "en" along with the
        // name of English, never a mixed pair.
        code = "en";
        preferred = icu::Locale::getEnglish();
    }
    if (code_out)
        *code_out = new_text(code);
    if (name_out)
        *name_out = new_text(display_name(preferred));
}

void cocoa_utils_getnameforlanguagecode(const char *code, char **name_out)
{
    if (!name_out)
        return;
    UErrorCode status = U_ZERO_ERROR;
    // A null code is read as an empty tag. A tag ICU rejects gives an empty text in a new block,
    // which the caller still has to free.
    const icu::Locale locale = icu::Locale::forLanguageTag(code ? code : "", status);
    *name_out = new_text(U_FAILURE(status) ? std::string() : display_name(locale));
}

long cocoa_utils_getscrollbarpreference(void) { return 1; }

long cocoa_utils_user_tabbing_preference_always(void) { return 0; }

void cocoa_utils_editmenustatus(void) {}

void cocoa_utils_showmenubar(long) {}

void cocoa_utils_setactivationpolicy(long) {}
