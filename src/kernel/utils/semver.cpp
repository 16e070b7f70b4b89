// semver.cpp: parsing semantic version texts and ordering them by precedence.
#include "kernel/utils/semver.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "kernel/utils/strutil.h"

namespace {

constexpr std::size_t text_limit = 256;
constexpr std::size_t part_limit = 50;

bool is_digits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A number part of the version: at most 50 decimal digits whose value fits the 32-bit field; an
// empty part reads as 0.
std::optional<int32_t> read_number(std::string_view part)
{
    if (part.size() > part_limit || !is_digits(part))
        return std::nullopt;
    int64_t value = 0;
    for (char c : part) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

// Cuts the copy at the first separator and stores a copy of what followed it in *field (null when
// the separator is absent). False when memory ran out.
bool split_off(char *copy, char separator, char **field)
{
    char *at = std::strchr(copy, separator);
    if (!at) {
        *field = nullptr;
        return true;
    }
    *at = '\0';
    *field = newstr(at + 1);
    return *field != nullptr;
}

int sign(int64_t difference)
{
    return (difference > 0) - (difference < 0);
}

// Two numeric identifiers by value, at any length: more significant digits win, then the digits.
int compare_numeric(std::string_view a, std::string_view b)
{
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return sign(a.compare(b));
}

int compare_identifiers(std::string_view a, std::string_view b)
{
    const bool a_numeric = !a.empty() && is_digits(a);
    const bool b_numeric = !b.empty() && is_digits(b);
    if (a_numeric && b_numeric)
        return compare_numeric(a, b);
    if (a_numeric != b_numeric)
        return a_numeric ? -1 : 1;
    return sign(a.compare(b));
}

// The identifier at the start of rest, taken off rest with its following '.'.
std::string_view next_identifier(std::string_view &rest)
{
    const std::size_t dot = rest.find('.');
    const std::string_view identifier = rest.substr(0, dot);
    rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    return identifier;
}

}  // namespace

int semver_is_valid(const char *text)
{
    if (!text)
        return 0;
    const std::size_t length = strnlen(text, text_limit);
    if (length >= text_limit)
        return 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '.' || c == '+' || c == '-';
        if (!allowed)
            return 0;
    }
    return 1;
}

int semver_parse(const char *text, semver *version)
{
    if (!semver_is_valid(text))
        return -1;
    char copy[text_limit];
    std::strcpy(copy, text);
    if (!split_off(copy, '+', &version->build) || !split_off(copy, '-', &version->prerelease))
        return -1;
    return semver_parse_version(copy, version);
}

int semver_parse_version(const char *text, semver *version)
{
    int32_t *const fields[] = {&version->major, &version->minor, &version->patch};
    std::string_view rest = text;
    for (int part = 0; part < 4; ++part) {
        const bool last = rest.find('.') == std::string_view::npos;
        const std::optional<int32_t> value = read_number(next_identifier(rest));
        if (!value)
            return -1;
        if (part < 3)
            *fields[part] = *value;
        if (last)
            break;
    }
    return 0;
}

int semver_compare(semver a, semver b)
{
    if (a.major != b.major)
        return a.major < b.major ? -1 : 1;
    if (a.minor != b.minor)
        return a.minor < b.minor ? -1 : 1;
    if (a.patch != b.patch)
        return a.patch < b.patch ? -1 : 1;
    return semver_compare_prerelease(a, b);
}

int semver_compare_prerelease(semver a, semver b)
{
    if (!a.prerelease || !b.prerelease)
        return (a.prerelease == nullptr) - (b.prerelease == nullptr);
    std::string_view rest_a = a.prerelease;
    std::string_view rest_b = b.prerelease;
    // A pre-release text always holds at least one identifier, the empty text an empty one.
    bool more_a = true;
    bool more_b = true;
    while (more_a && more_b) {
        more_a = rest_a.find('.') != std::string_view::npos;
        more_b = rest_b.find('.') != std::string_view::npos;
        if (const int order = compare_identifiers(next_identifier(rest_a), next_identifier(rest_b)))
            return order;
    }
    return more_a - more_b;
}

int semver_gte(semver a, semver b)
{
    return semver_compare(a, b) >= 0;
}

void semver_free(semver *version)
{
    freestring(version->prerelease);
    freestring(version->build);
    version->prerelease = nullptr;
    version->build = nullptr;
}
