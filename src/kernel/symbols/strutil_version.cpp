// strutil_version.cpp: comparing version texts as semantic versions, answering 1 when the second is
// the newer one (the opposite sign of a comparison function).
#include <cstring>
#include <string_view>

#include "kernel/symbols/strutil.h"
#include "kernel/system/semver.h"

namespace {

// A parsed version that frees its texts when it goes.
struct ParsedVersion {
    semver version{};
    bool valid;

    explicit ParsedVersion(const char *text) : valid(semver_parse(text, &version) == 0) {}
    ~ParsedVersion() { semver_free(&version); }
    ParsedVersion(const ParsedVersion &) = delete;
    ParsedVersion &operator=(const ParsedVersion &) = delete;
};

// The pre-release's channel: the text before its last '.', or all of it.
std::string_view channel(std::string_view prerelease)
{
    return prerelease.substr(0, prerelease.rfind('.'));
}

}  // namespace

int versioncmp_flags(const char *a, const char *b, int flags)
{
    const ParsedVersion va(a);
    const ParsedVersion vb(b);
    if (!va.valid || !vb.valid)
        return 0;
    const char *pre_a = va.version.prerelease;
    const char *pre_b = vb.version.prerelease;
    if (pre_a && pre_b && !std::string_view(pre_b).starts_with(channel(pre_a)))
        return -1;
    if (!pre_a && (flags & vorl::versioncmp_release_over_prerelease) && pre_b)
        return -1;
    return -semver_compare(va.version, vb.version);
}

int versioncmp(const char *a, const char *b)
{
    return versioncmp_flags(a, b, 0);
}

int versioncanparse(const char *s)
{
    return ParsedVersion(s).valid ? 1 : 0;
}
