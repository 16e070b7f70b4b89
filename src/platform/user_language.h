// user_language.h: the language the user prefers for messages, as the environment names it.
#pragma once

#include <string>

namespace vorl::platform {

// The first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG (the remembered one when the
// start-up took it away) that names a language, as a language tag ("de-AT" for "de_AT.UTF-8@euro");
// "en" when none does ("C" and "POSIX" name none).
std::string preferred_language_tag();

}  // namespace vorl::platform
