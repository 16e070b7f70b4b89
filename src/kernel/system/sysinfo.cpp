// sysinfo.cpp: what the system tells about the machine and the process, as symbols, atom arrays and
// dictionaries for externals, and the system's description in the log at start-up.
#include "kernel/system/sysinfo.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "logging/vorllog.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/atomprint.h"
#include "vorl/dictionary.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

constexpr size_t version_string_size = 512;
constexpr long max_value_atoms = 256;
constexpr size_t token_size = 32768;

long bcd(long n) { return ((n / 10) * 16 + n % 10) & 0xFF; }

bool enclosed_in_quotes(const std::string &text)
{
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

}  // namespace

long vorl::system::packed_version(long major, long minor, long patch)
{
    return (bcd(major) << 16) | (bcd(minor) << 8) | bcd(patch);
}

void vorl::system::append_environment_value(_dictionary *d, const char *name, const char *value)
{
    std::string text = value;
    if (text.find(' ') != std::string::npos && !enclosed_in_quotes(text))
        text = std::string("\"") + text + "\"";
    std::vector<char> token(token_size);
    std::vector<atom> atoms(max_value_atoms);
    char *cursor = text.data();
    long position = 0, count = 0;
    while (count < max_value_atoms &&
           readatom_flags(token.data(), &cursor, &position, static_cast<long>(text.size()), &atoms[count], 3))
        ++count;
    dictionary_appendatoms(d, gensym(name), count, atoms.data());
}

const char *sysinfo_getosversionstring()
{
    // The text cannot change while the process runs: it is built once, so that callers on several
    // threads never see it half written.
    static char buffer[version_string_size];
    static std::once_flag once;
    std::call_once(once, [] {
        std::snprintf(buffer, sizeof buffer, "%s %s", vorl::platform::system_version_text().c_str(),
                      vorl::platform::machine_name().c_str());
    });
    return buffer;
}

void sysinfo_init()
{
    vorllogger_log(nullptr, VORLLOG_INFO, "Running on %s", sysinfo_getosversionstring());
    vorllogger_log(nullptr, VORLLOG_INFO, "Processor count: %d", static_cast<int>(sysinfo_gestalt_get_processorcount()));
    vorllogger_log(nullptr, VORLLOG_INFO, "System memory: %llu",
                   static_cast<unsigned long long>(sysinfo_gestalt_get_physicalmemory()));
    vorllogger_log(nullptr, VORLLOG_INFO, "Process name: %s", sysinfo_gestalt_get_processname()->name);
}

void sysinfo_getosversion(int64_t *major, int64_t *minor, int64_t *patch)
{
    long numbers[3] = {};
    vorl::platform::system_version(numbers[0], numbers[1], numbers[2]);
    if (major)
        *major = numbers[0];
    if (minor)
        *minor = numbers[1];
    if (patch)
        *patch = numbers[2];
}

void sysinfo_gestalt_get_sysvers(int64_t *major, int64_t *minor, int64_t *patch)
{
    sysinfo_getosversion(major, minor, patch);
}

long sysinfo_gestalt_get_sysv(void)
{
    long major = 0, minor = 0, patch = 0;
    return vorl::platform::system_version(major, minor, patch) ? vorl::system::packed_version(major, minor, patch) : 0;
}

symbol *sysinfo_gestalt_get_systemversion(void) { return gensym(vorl::platform::system_version_text().c_str()); }

long sysinfo_gestalt_get_processorcount(void) { return vorl::platform::processor_count(); }

uint64_t sysinfo_gestalt_get_physicalmemory(void) { return vorl::platform::physical_memory(); }

symbol *sysinfo_gestalt_get_processname(void) { return gensym(vorl::platform::process_name().c_str()); }

long sysinfo_gestalt_get_pid(void) { return vorl::platform::process_id(); }

symbol *sysinfo_gestalt_get_hostname(void) { return gensym(vorl::platform::host_name().c_str()); }

_atomarray *sysinfo_gestalt_get_arguments(void)
{
    const std::vector<std::string> arguments = vorl::platform::command_line();
    if (arguments.empty())
        return nullptr;
    _atomarray *array = atomarray_new(0, nullptr);
    if (!array)
        return nullptr;
    atomarray_flags(array, 1);  // the array frees its strings
    for (const std::string &argument : arguments) {
        atom a;
        atom_setobj(&a, string_new(argument.c_str()));
        atomarray_appendatom(array, &a);
    }
    return array;
}

_dictionary *sysinfo_gestalt_get_environment(void)
{
    const auto variables = vorl::platform::environment();
    if (variables.empty())
        return nullptr;
    _dictionary *d = dictionary_new();
    if (!d)
        return nullptr;
    for (const auto &[name, value] : variables)
        vorl::system::append_environment_value(d, name.c_str(), value.c_str());
    return d;
}

const char *sysinfo_getarchitecture(void) { return "x64"; }
