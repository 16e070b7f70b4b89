// locale_scratch.cpp: locales compiled with localedef, and environment variables restored afterwards.
#include "support/platform/locale_scratch.h"

#include <sys/wait.h>

#include <cstdlib>

#include "platform/process.h"
#include "support/platform/child_process.h"

namespace vorl::test {

// Changes environment variables for the length of a scope, and builds locales by running localedef
// as a child process. The constructor notes each old value before it changes the variable, and the
// destructor works from those notes alone.
ScopedEnvironment::ScopedEnvironment(std::initializer_list<std::pair<const char *, const char *>> values)
{
    for (const auto &[name, value] : values) {
        const char *old = std::getenv(name);
        // nullopt marks a variable that was not set, so that the destructor unsets it again
        // instead of leaving it empty.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
}

ScopedEnvironment::~ScopedEnvironment()
{
    for (const auto &[name, value] : saved_)
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
}

bool compile_locale(const std::string &folder, const char *source, const char *name)
{
    const long pid = vorl::platform::spawn_program(
        "localedef", {"--no-archive", "-i", source, "-f", "UTF-8", folder + "/" + name});
    if (pid <= 0)
        return false;
    const int status = await_child(static_cast<pid_t>(pid), "localedef", kToolPatience);
    // localedef exits with 1 when it warned but still wrote the locale, so 0 and 1 both count as
    // success; an end by a signal does not.
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

}  // namespace vorl::test
