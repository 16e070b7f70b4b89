// external_load.cpp: loading an external: an ELF shared object for x86-64 whose entry point defines
// its classes. The file is checked before any of its code runs (not failed recently, built for this
// machine, let through by the validator), opened with its symbols resolved at once against the
// application's exported interface and kept to itself, and entered through "ext_main" (or "main")
// inside an installer record, which finishes a class described through the older install calls.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/loader/external_loader.h"
#include "files/path/fileformat_path.h"
#include "kernel/class/external_files.h"
#include "kernel/oldstyle/installer.h"
#include "logging/vorllog.h"
#include "vorl/core.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/redirect.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr char external_suffix[] = ".qjl_x86_64";

// The fields of an ELF header that say which machine its code is for.
constexpr unsigned char elf_magic[4] = {0x7F, 'E', 'L', 'F'};
constexpr int elf_class_offset = 4, elf_data_offset = 5, elf_machine_offset = 18;
constexpr unsigned char elf_class_64 = 2, elf_data_little_endian = 1;
constexpr uint16_t elf_machine_x86_64 = 62;

using entry_point = void (*)(void *);

// The name is a file (not a folder or package) of this platform's external type or suffix.
bool is_external_file(const char *name, short path)
{
    char suffix[FILEFORMAT_SUFFIX_CHARS];
    uint32_t type = 0;
    if (fileformat_ispkg(name, path, suffix, &type))
        return false;
    const char *dot = std::strrchr(name, '.');
    if (dot && std::strcmp(dot, external_suffix) == 0)
        return true;
    return fileformat_filetype_foldertest(name, path, &type, nullptr, 0, 0, 1) == 0 &&
           type == vorl::external_filetype;
}

// Records an architecture failure in the top-level patcher being loaded and reports it there once.
void report_wrong_architecture(symbol *class_name)
{
    static symbol *const key = gensym("failedexternals_arch");
    static symbol *const message = gensym("could not load due to incorrect architecture");
    char first = 0;
    external_log_loadfail_to_toplevel_patcher(key, class_name, message, &first);
    if (first)
        error("%s: could not load due to incorrect architecture", class_name->name);
}

// Opens the shared object. Outside the runtime what it writes to standard error meanwhile is
// captured, and posted after a failure, followed by the loader's own account of it.
void *open_shared_object(const char *native, const char *class_name)
{
    const bool capture = !(vorl_target_flags_get() & VORL_TARGET_RUNTIME);
    redirect_record *captured = capture ? redirect_open(1) : nullptr;
    void *handle = dlopen(native, RTLD_NOW | RTLD_LOCAL);
    const char *why = handle ? nullptr : dlerror();
    if (handle) {
        if (captured)
            redirect_close(captured, nullptr);
        return handle;
    }
    error("%s: unable to load object bundle executable", class_name);
    if (captured)
        redirect_close_and_post(captured, nullptr, 0);
    if (why)
        error("%s", why);
    return nullptr;
}

// Runs the entry point with the installer record open, so that a class the entry point describes
// through the older install calls is finished and registered; "#I" names the class meanwhile.
short run_entry_point(entry_point entry, void *handle, const char *name, symbol *class_name, short path)
{
    auto *slot = static_cast<messlist *>(sysmem_newptrclear(sizeof(messlist)));
    installer_record *below = installer_current();
    if (slot) {
        slot->sym = class_name;
        c_setup(slot, class_name, path, gensym(name));
    }
    if (!slot || installer_current() == below) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "%s: out of memory while loading the external", class_name->name);
        sysmem_freeptr(slot);
        return -1;
    }
    // An entry point that loads another external gets its own name back afterwards.
    symbol *current_class = gensym("#I");
    void *outer = current_class->thing;
    current_class->thing = class_name;
    entry(handle);
    c_install(nullptr);
    current_class->thing = outer;
    sysmem_freeptr(slot);
    return 0;
}

}  // namespace

short external_load(const char *name, short path, symbol *class_name)
{
    if (!name || !class_name || !is_external_file(name, path))
        return -1;
    return external_bundleload(nullptr, name, class_name->name, path);
}

long external_bundleload_contains_valid_architecture(const char *native)
{
    unsigned char header[elf_machine_offset + 2] = {};
    std::FILE *file = native ? std::fopen(native, "rb") : nullptr;
    if (!file)
        return 0;
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    const auto machine = static_cast<uint16_t>(header[elf_machine_offset] | header[elf_machine_offset + 1] << 8);
    return got == sizeof header && std::memcmp(header, elf_magic, sizeof elf_magic) == 0 &&
                   header[elf_class_offset] == elf_class_64 && header[elf_data_offset] == elf_data_little_endian &&
                   machine == elf_machine_x86_64
               ? 1
               : 0;
}

short external_bundleload_preload(const char *name, short path, char *native, char *wrong_architecture)
{
    fsref ref{};
    if (const vorl_err err = path_tofsref(path, name, &ref); err != 0 || !ref.path)
        return err ? static_cast<short>(err) : -1;
    std::snprintf(native, VORL_PATH_CHARS, "%s", ref.path);
    if (vorl::loader::failed_before(native))
        return -1;
    if (!external_bundleload_contains_valid_architecture(native)) {
        if (wrong_architecture)
            *wrong_architecture = 1;
        return -1;
    }
    return 0;
}

short external_bundleload(void *memory, const char *name, const char *class_name, short path)
{
    if (memory) {
        error("can't load extern %s from memory", name);
        return -1;
    }
    if (!name || !class_name)
        return -1;
    symbol *class_symbol = gensym(class_name);
    char native[VORL_PATH_CHARS];
    char wrong_architecture = 0;
    if (const short err = external_bundleload_preload(name, path, native, &wrong_architecture); err != 0) {
        if (wrong_architecture) {
            report_wrong_architecture(class_symbol);
            external_loadfailset(path, name);
        }
        return err;
    }
    if (!vorl::loader::security_check(name, path, native, class_symbol))
        return -1;
    void *handle = open_shared_object(native, class_name);
    if (!handle) {
        external_loadfailset(path, name);
        return -1;
    }
    auto entry = reinterpret_cast<entry_point>(dlsym(handle, "ext_main"));
    if (!entry)
        entry = reinterpret_cast<entry_point>(dlsym(handle, "main"));
    if (!entry) {
        error("%s: unable to load extern, object has no function named 'ext_main' or 'main'", class_name);
        dlclose(handle);
        external_loadfailset(path, name);
        return -1;
    }
    // The shared object stays open for the life of the process: its classes live as long.
    return run_entry_point(entry, handle, name, class_symbol, path);
}
