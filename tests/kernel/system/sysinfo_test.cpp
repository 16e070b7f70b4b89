// sysinfo_test.cpp: what the system tells about the machine and the process, the environment read as
// atoms, and the description written to the log at start-up.
#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "kernel/system/sysinfo.h"
#include "platform/process.h"
#include "support/logging/log_capture.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Compares what the sysinfo functions answer with the same facts read straight from the system,
// through calls such as uname, sysconf and getpid. Environment values end up as atoms in a
// dictionary; stored fetches one entry and described turns each atom into a type letter and text,
// so whole lists compare as strings. The fixture brings the object system up once per suite, while
// the version tests run without it. Arrays and dictionaries that the functions return belong to
// the caller, and each test frees its own.
class Sysinfo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { objects_up(); }
};

TEST(SysinfoVersion, PacksEachNumberAsOneBcdByte)
{
    // Each decimal digit takes four bits, so 15 becomes 0x15 and the three bytes 0x10, 0x15 and
    // 0x07 join to 0x101507.
    EXPECT_EQ(vorl::system::packed_version(10, 15, 7), 0x101507);
    EXPECT_EQ(vorl::system::packed_version(6, 1, 0), 0x060100);
    EXPECT_EQ(vorl::system::packed_version(99, 0, 42), 0x990042);
    // 123 has 12 tens and 3 ones: 12 * 16 + 3 = 195 = 0xC3, which is no valid BCD but still fits
    // the byte.
    EXPECT_EQ(vorl::system::packed_version(123, 0, 0), 0xC30000) << "only the low byte of a code counts";
}

TEST(SysinfoVersion, NumbersComeFromTheKernelRelease)
{
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    long release[3] = {};
    // A release with fewer numbers, such as "6.1-rc1", stops the scan early and leaves the
    // remaining elements at the 0 they were initialised with.
    std::sscanf(names.release, "%ld.%ld.%ld", &release[0], &release[1], &release[2]);
    // A release number is not negative, so a value that is still -1 after the call shows that
    // nothing was stored.
    int64_t major = -1, minor = -1, patch = -1;
    sysinfo_getosversion(&major, &minor, &patch);
    EXPECT_EQ(major, release[0]);
    EXPECT_EQ(minor, release[1]);
    EXPECT_EQ(patch, release[2]);
    int64_t again[3] = {};
    sysinfo_gestalt_get_sysvers(&again[0], &again[1], &again[2]);
    EXPECT_EQ(again[0], major);
    EXPECT_EQ(sysinfo_gestalt_get_sysv(), vorl::system::packed_version(release[0], release[1], release[2]));
    // Each output pointer may be null; the call only has to return.
    sysinfo_getosversion(nullptr, nullptr, nullptr);

    const std::string text = sysinfo_gestalt_get_systemversion()->name;
    EXPECT_NE(text.find(std::string("Linux ") + names.release), std::string::npos) << text;
    EXPECT_EQ(std::string(sysinfo_getosversionstring()), text + " " + names.machine);
    EXPECT_STREQ(sysinfo_getarchitecture(), "x64");
}

TEST_F(Sysinfo, MachineAndProcessFacts)
{
    EXPECT_EQ(sysinfo_gestalt_get_processorcount(), sysconf(_SC_NPROCESSORS_ONLN));
    // Both factors are widened to unsigned 64 bits before the multiplication, so the byte count is
    // not computed in a signed type.
    EXPECT_EQ(sysinfo_gestalt_get_physicalmemory(),
              static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<uint64_t>(sysconf(_SC_PAGE_SIZE)));
    EXPECT_EQ(sysinfo_gestalt_get_pid(), static_cast<long>(getpid()));
    // The array starts as zeros and gethostname is told one byte less, so the name is terminated
    // even if it had to be cut.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    EXPECT_STREQ(sysinfo_gestalt_get_hostname()->name, host);
    EXPECT_STREQ(sysinfo_gestalt_get_processname()->name, program_invocation_short_name);
}

TEST_F(Sysinfo, ArgumentsAreStringsWithTheProgramFirst)
{
    _atomarray *arguments = sysinfo_gestalt_get_arguments();
    ASSERT_NE(arguments, nullptr);
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(arguments, &count, &atoms);
    const std::vector<std::string> expected = vorl::platform::command_line();
    // Stops the test on a mismatch, because the loop below indexes expected with the same counter.
    ASSERT_EQ(count, static_cast<long>(expected.size()));
    for (long i = 0; i < count; ++i) {
        // Has to hold before the cast in the next line: a symbol atom keeps its pointer in another
        // member of the value and is not a _string.
        ASSERT_TRUE(atomisstring(&atoms[i]));
        EXPECT_STREQ(string_getptr(reinterpret_cast<_string *>(atoms[i].value.obj)), expected[i].c_str());
    }
    // Only part of the first argument is compared, since it may carry the path by which the
    // program was started.
    EXPECT_NE(std::string(string_getptr(reinterpret_cast<_string *>(atoms[0].value.obj))).find("vorl_tests_kernel"),
              std::string::npos);
    object_free(arguments);  // and the strings with it: the sanitizer build sees any leak
}

// One environment value and the atoms it must become. An empty list means that the entry exists
// but holds no atoms.
struct ValueCase {
    const char *name;
    std::string value;
    std::vector<std::string> atoms;  // each as its type letter and text
};

// Floats go through std::to_string, which prints six decimals, so 1.5 reads "f1.500000". Any other
// atom type, a string object for instance, gives "?" and matches no expected text.
std::string described(const atom &a)
{
    switch (a.type) {
    case AT_LONG:
        return "l" + std::to_string(a.value.longval);
    case AT_FLOAT:
        return "f" + std::to_string(a.value.floatval);
    case AT_SYMBOL:
        return std::string("s") + a.value.sym->name;
    default:
        return "?";
    }
}

// The atoms are turned into strings of their own, so the result stays valid after the dictionary
// is freed. A missing entry and an entry without atoms both give an empty list, which is why the
// callers ask dictionary_hasentry when the difference matters.
std::vector<std::string> stored(_dictionary *d, const char *name)
{
    long count = 0;
    atom *atoms = nullptr;
    std::vector<std::string> result;
    if (dictionary_getatoms(d, gensym(name), &count, &atoms) == 0)
        for (long i = 0; i < count; ++i)
            result.push_back(described(atoms[i]));
    return result;
}

class SysinfoEnvironmentValue : public Sysinfo, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SysinfoEnvironmentValue, IsReadAsAtoms)
{
    _dictionary *d = dictionary_new();
    vorl::system::append_environment_value(d, "NAME", GetParam().value.c_str());
    // Needed beside the comparison below: for the empty value, stored would give the same empty
    // list if the name had not been entered.
    EXPECT_EQ(dictionary_hasentry(d, gensym("NAME")), 1);
    EXPECT_EQ(stored(d, "NAME"), GetParam().atoms);
    object_free(d);
}

// Puts a tab between the numbers but none after the last: n = 3 gives 1, tab, 2, tab, 3.
std::string tab_separated_numbers(int n)
{
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += std::to_string(i) + (i < n ? "\t" : "");
    return text;
}

std::vector<std::string> numbers_described(int n)
{
    std::vector<std::string> result;
    for (int i = 1; i <= n; ++i)
        result.push_back("l" + std::to_string(i));
    return result;
}

// Only the tab separates atoms; blanks, commas and semicolons stay inside one symbol, and the
// double blank in "a b  c" survives. One pair of enclosing quotes is removed. Of 300 numbers the
// first 256 are kept and the rest are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SysinfoEnvironmentValue,
    ::testing::Values(ValueCase{"Number", "123", {"l123"}}, ValueCase{"Float", "1.5", {"f1.500000"}},
                      ValueCase{"SearchPath", "/usr/bin:/bin", {"s/usr/bin:/bin"}},
                      ValueCase{"WithBlanksOneSymbol", "a b  c", {"sa b  c"}},
                      ValueCase{"AlreadyQuoted", "\"x y\"", {"sx y"}},
                      ValueCase{"CommasAndSemicolonsStay", "a,b;c", {"sa,b;c"}},
                      ValueCase{"TabsSeparate", "1\tx", {"l1", "sx"}}, ValueCase{"Empty", "", {}},
                      ValueCase{"AtMost256Atoms", tab_separated_numbers(300), numbers_described(256)}),
    CaseName());

TEST_F(Sysinfo, EnvironmentHoldsEveryVariable)
{
    setenv("VORL_TEST_NUMBER", "123", 1);
    setenv("VORL_TEST_BLANK", "two words", 1);
    setenv("VORL_TEST_EMPTY", "", 1);
    _dictionary *d = sysinfo_gestalt_get_environment();
    // Removed before the first assertion that can leave the test, so the variables do not reach
    // later tests. The dictionary was filled earlier and still holds them.
    unsetenv("VORL_TEST_NUMBER");
    unsetenv("VORL_TEST_BLANK");
    unsetenv("VORL_TEST_EMPTY");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(stored(d, "VORL_TEST_NUMBER"), (std::vector<std::string>{"l123"}));
    EXPECT_EQ(stored(d, "VORL_TEST_BLANK"), (std::vector<std::string>{"stwo words"}));
    EXPECT_EQ(dictionary_hasentry(d, gensym("VORL_TEST_EMPTY")), 1);
    EXPECT_TRUE(stored(d, "VORL_TEST_EMPTY").empty());
    // The comparison reads the environment after the three variables were removed, while the
    // dictionary was built with them, hence the 3.
    EXPECT_EQ(dictionary_getentrycount(d), static_cast<long>(vorl::platform::environment().size()) + 3);
    object_free(d);
}

TEST_F(Sysinfo, StartUpDescribesTheSystemInTheLog)
{
    // Has to exist before sysinfo_init runs, or the start-up messages would be written before
    // anything captures them.
    const LogCapture log;
    sysinfo_init();
    const std::vector<std::string> expected = {
        std::string("Running on ") + sysinfo_getosversionstring(),
        "Processor count: " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)),
        "System memory: " + std::to_string(sysinfo_gestalt_get_physicalmemory()),
        std::string("Process name: ") + program_invocation_short_name,
    };
    std::vector<LogEntry> wanted;
    for (const std::string &text : expected)
        wanted.push_back({2, text});
    // Whole lists are compared, so an extra, missing or reordered message fails as well.
    EXPECT_EQ(log.entries(), wanted);
}

}  // namespace
}  // namespace vorl::test
