// locale_scratch.h: locales compiled into a test's scratch folder (the machine may have none installed),
// and environment variables set for a test's length.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorl::test {

// Sets the variables (null unsets) while it lives and puts them back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char *, const char *>> values);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Compiles the locale source ("de_DE") in UTF-8 into folder/name, for LOCPATH to point at; false when
// the machine has no locale sources to compile.
bool compile_locale(const std::string &folder, const char *source, const char *name);

}  // namespace vorl::test
