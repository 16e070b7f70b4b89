// semver.h: semantic versions (major.minor.patch, an optional pre-release after '-', optional build
// data after '+'): parsing and ordering by precedence.
#pragma once

#include <cstdint>

struct semver {
    int32_t major;
    int32_t minor;
    int32_t patch;
    char *build;       // build data, or null; plays no part in ordering
    char *prerelease;  // pre-release, or null
};

// 1 when the text is shorter than 256 bytes and holds only ASCII letters, digits, '.', '+' and '-'.
int semver_is_valid(const char *text);
// Parses the text into a zeroed record. 0, or -1 when the text is not a valid version or memory ran
// out; the record's texts are then left as far as they were set (semver_free frees them).
int semver_parse(const char *text, semver *version);
// Reads up to three dot-separated numbers into major, minor and patch; a fourth is checked and
// ignored with anything after it. Absent parts leave their fields as they were. 0 or -1.
int semver_parse_version(const char *text, semver *version);
// -1, 0 or 1 as a is older than, equal to or newer than b.
int semver_compare(semver a, semver b);
// -1, 0 or 1 by the pre-releases alone; a release ranks above any pre-release.
int semver_compare_prerelease(semver a, semver b);
// 1 when a is newer than b or equal to it, else 0.
int semver_gte(semver a, semver b);
// Frees the record's texts and clears them.
void semver_free(semver *version);
