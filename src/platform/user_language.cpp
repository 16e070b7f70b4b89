// user_language.cpp: the user's preferred language from the environment variables the C library and
// gettext read for messages, in their order of precedence.
#include "platform/user_language.h"

#include <cstdlib>
#include <string_view>

#include "platform/time_locale.h"

namespace {

// The language part of a locale name: without its encoding and modifier, '_' made '-'.
std::string tag_of(std::string_view name)
{
    name = name.substr(0, name.find(':'));
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return {};
    std::string tag(name);
    for (char &c : tag)
        if (c == '_')
            c = '-';
    return tag;
}

}  // namespace

namespace vorl::platform {

std::string preferred_language_tag()
{
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(variable);
        if (!value && std::string_view(variable) == "LANG")
            value = remembered_user_language();
        if (std::string tag = tag_of(value ? value : ""); !tag.empty())
            return tag;
    }
    return "en";
}

}  // namespace vorl::platform
