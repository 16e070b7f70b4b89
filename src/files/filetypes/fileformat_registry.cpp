// fileformat_registry.cpp: the registry of formats (suffix, type, flags, description), filled with the
// built-in formats at start-up and by messages later, and the lookups between suffixes and types.
// Registration happens on the main thread only; lookups take no lock and rely on that.
#include <strings.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "files/filetypes/sniffers.h"
#include "kernel/base/fourcc.h"
#include "vorl/core.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// Formats are kept in a list that owns them and in an index by type that points into it.
// fileformat_add is the one place that fills both, and it creates the registry with its built-in
// rows when there is none. Lookups by suffix scan the list and ignore case, lookups by type use
// the index, and in both the earliest registration comes first. Shutting down frees the records,
// so format pointers handed out before are then invalid.
struct Registry {
    // The records are held by pointer so that their addresses stay the same while the list grows;
    // by_type and callers keep those addresses.
    std::vector<std::unique_ptr<fileformat>> list;                    // registration order
    std::unordered_map<uint32_t, std::vector<const fileformat *>> by_type;  // each in registration order
};

// Null before the first use and after shutdown; lookups then find nothing.
std::unique_ptr<Registry> s_registry;
// Whether a quit task is waiting to free the registry.
bool s_shutdown_installed = false;

void *shut_down(void *)
{
    // The task has run, so the flag is cleared and a later fileformat_init can install a new one.
    s_shutdown_installed = false;
    fileformat_shutdown();
    return nullptr;
}

bool same_suffix(const symbol *a, const char *b)
{
    return strcasecmp(a->name, b) == 0;
}

const fileformat *first_with_suffix(const char *suffix)
{
    if (!s_registry)
        return nullptr;
    // Of several formats with one suffix the first registered answers: ".pat" gives the "vrlb"
    // record, not the "TEXT" one.
    for (const auto &format : s_registry->list)
        if (same_suffix(format->suffix, suffix))
            return format.get();
    return nullptr;
}

const std::vector<const fileformat *> *formats_of_type(uint32_t type)
{
    if (!s_registry)
        return nullptr;
    const auto found = s_registry->by_type.find(type);
    return found == s_registry->by_type.end() ? nullptr : &found->second;
}

bool suffix_registered_for(const char *suffix, uint32_t type)
{
    if (const auto *formats = formats_of_type(type))
        for (const fileformat *format : *formats)
            if (same_suffix(format->suffix, suffix))
                return true;
    return false;
}

bool suffix_registered_for_any(const char *suffix, const uint32_t *types, long count)
{
    for (long i = 0; i < count; ++i)
        if (suffix_registered_for(suffix, types[i]))
            return true;
    return false;
}

// One row of the start-up table. The type is text of up to four characters, and a null description
// is stored as ps_.
struct BuiltinFormat {
    const char *suffix;
    const char *type;
    long flags;
    const char *description;
    const char *kind;
};

// Row order has effects: the first row of a suffix gives its default type, and the first row of a
// type gives its preferred suffix, as ".aiff" does for "AIFF".
constexpr BuiltinFormat builtin_formats[] = {
    {".txt", "TEXT", 0, "Text file", "textfile"},
    {".qjo", "iLaX", 0, "External object", "object"},
    {".qje", "iLaF", 0, "Windows 32-bit external object", "object"},
    {".qje64", "qj64", 0, "Windows 64-bit external object", "object"},
    {".app", "APPL", 0, "Application", "application"},
    {".qjl_i386", "ELFI", 0, "Linux external object (i386)", "object"},
    {".qjl_x86_64", "ELFX", 0, "Linux external object (x86_64)", "object"},
    {".qjl_aarch64", "ELFA", 0, "Linux external object (aarch64)", "object"},
    {".pat", "vrlb", 0, nullptr, "patcher"},
    {".qjb", "vrlb", 0, nullptr, "patcher"},
    {".pat", "TEXT", 0, nullptr, "patcher"},
    {".qjf", "qj@c", 0, "Collective", "collective"},
    {".help", "vrlb", FILEFORMAT_FLAG_NOSUBSTITUTION, nullptr, "helpfile"},
    {".help", "TEXT", FILEFORMAT_FLAG_NOSUBSTITUTION, nullptr, "helpfile"},
    {".vorlpat", "JSON", 0, "Vorl 5 patcher", "patcher"},
    {".vorlhelp", "JSON", FILEFORMAT_FLAG_NOSUBSTITUTION, "Vorl 5 help file", "helpfile"},
    {".strings", "TEXT", 0, nullptr, "stringsfile"},
    {".kvxd", "kvxd", 0, "Vorl for Zarn device", "vorlforzarn"},
    {".vorlsnap", "qj@s", 0, "Vorl Snapshot", "vorlsnapshot"},
    {".vorlsnip", "vSnp", 0, "Vorl Snippet", "snippetfile"},
    // The audio files that the audio file object reads and writes.
    {".aiff", "AIFF", 0, "AIFF audio file", "audiofile"},
    {".aif", "AIFF", 0, "AIFF audio file", "audiofile"},
    {".wav", "WAVE", 0, "WAVE audio file", "audiofile"},
    {".flac", "FLAC", 0, "FLAC audio file", "audiofile"},
    {".ogg", "OggS", 0, "Ogg Vorbis audio file", "audiofile"},
    {".data", "DATA", 0, "Raw audio file", "audiofile"},
    {".raw", "DATA", 0, "Raw audio file", "audiofile"},
    // The preset box's files of slots.
    {".vorlpresets", "JSON", 0, "Vorl Presets", "vorlpresets"},
    // The mapping files of parameters' MIDI and key mappings.
    {".vorlmap", "vmap", 0, "Vorl Mappings", "vorlmappings"},
};
// The external-object rows end here; their kind gets its icon then.
constexpr std::size_t object_rows = 8;

}  // namespace

void fileformat_init()
{
    if (s_registry)
        return;
    // The registry has to exist before the rows are added, because fileformat_add calls back into
    // this function; the test above then ends that call at once.
    s_registry = std::make_unique<Registry>();
    // The flag outlives a direct fileformat_shutdown, so starting again while the quit task still
    // waits does not install a second one.
    if (!std::exchange(s_shutdown_installed, true))
        quittask_install(shut_down, nullptr);
    for (std::size_t row = 0; row < std::size(builtin_formats); ++row) {
        const BuiltinFormat &f = builtin_formats[row];
        fileformat_add(gensym(f.suffix), gensym(f.type), f.flags, f.description ? gensym(f.description) : nullptr,
                       gensym(f.kind));
        // True once, after the eighth row, ".qjl_aarch64". Adding or removing a row above that
        // point means changing object_rows too.
        if (row + 1 == object_rows)
            vorl::files::filekind_seticonfile(gensym("object"), gensym("object_icon.png"));
    }
    vorl::files::install_builtin_sniffers();
}

void fileformat_shutdown()
{
    s_registry.reset();
    vorl::files::remove_sniffers();
    filekind_shutdown();
}

void fileformat_add(symbol *suffix, symbol *type, long flags, symbol *description, symbol *kind)
{
    if (!suffix || !type)
        return;
    // A caller that registers before start-up gets the built-in formats first, so its own entry
    // comes after them in every lookup.
    fileformat_init();
    uint32_t code;
    fileformat_symtofiletype(type, &code);
    fileformat *existing = nullptr;
    // Suffix and type together identify a format, so a suffix may appear again with another type.
    for (const auto &format : s_registry->list)
        if (format->type == code && same_suffix(format->suffix, suffix->name))
            existing = format.get();
    if (existing) {
        // Registering a pair again replaces only the description, and a null one resets it to ps_.
        // The old flags stay, whatever was passed.
        existing->description = description ? description : ps_;
    } else {
        auto format = std::make_unique<fileformat>(
            fileformat{suffix, code, flags, description ? description : ps_, 0});
        // The index takes its pointer before the move below, which leaves the local pointer null.
        s_registry->by_type[code].push_back(format.get());
        s_registry->list.push_back(std::move(format));
    }
    std::vector<fileformat *> same;
    for (const auto &format : s_registry->list)
        if (same_suffix(format->suffix, suffix->name))
            same.push_back(format.get());
    // Every format sharing the suffix is marked, including those added earlier: adding ".pat" as
    // "TEXT" also marks the "vrlb" record. This tells the type lookup that sniffing is worthwhile.
    if (same.size() > 1)
        for (fileformat *format : same)
            format->ambiguous = 1;
    // This runs for a known pair too, so registering it again with another kind passes that kind
    // on.
    if (kind && kind != ps_)
        filekind_add(kind, suffix, type);
}

void fileformat_addmulti(symbol *suffix, symbol *type, long flags, symbol *description, long kindcount,
                         symbol **kinds)
{
    // The first kind goes with the registration itself and the rest follow one by one; with a
    // count of 0 the array is not touched.
    fileformat_add(suffix, type, flags, description, kindcount > 0 ? kinds[0] : nullptr);
    for (long i = 1; i < kindcount; ++i)
        filekind_add(kinds[i], suffix, type);
}

void fileformat_printentry(const fileformat *format)
{
    char type[5];
    fileformat_typetostring(format->type, type);
    post("%s -> %s, flags %ld, ambiguous %d", format->suffix->name, type, static_cast<long>(format->flags),
         format->ambiguous);
}

void fileformat_printlist()
{
    if (s_registry)
        for (const auto &format : s_registry->list)
            fileformat_printentry(format.get());
}

uint32_t fileformat_suffixtotype(symbol *suffix)
{
    // A null or unknown suffix gives type 0.
    const fileformat *format = suffix ? first_with_suffix(suffix->name) : nullptr;
    return format ? format->type : 0;
}

symbol *fileformat_suffixtodesc(symbol *suffix)
{
    const fileformat *format = suffix ? first_with_suffix(suffix->name) : nullptr;
    // Null means the suffix is unknown; a known format without a description answers ps_.
    return format ? format->description : nullptr;
}

long fileformat_subok(symbol *suffix)
{
    const fileformat *format = suffix ? first_with_suffix(suffix->name) : nullptr;
    // An unknown suffix answers 0, the same as one whose flag forbids substitution.
    return format && !(format->flags & FILEFORMAT_FLAG_NOSUBSTITUTION) ? 1 : 0;
}

const fileformat *fileformat_typelist_findtype(const char *name, symbol **suffix)
{
    std::string taken = vorl::files::name_suffix(name);
    if (taken.empty() || !s_registry)
        return nullptr;
    lower_string(taken.data());
    // The lowered suffix is handed out even when no format is registered for it, so a null result
    // can still come with a suffix.
    if (suffix)
        *suffix = gensym(taken.c_str());
    return first_with_suffix(taken.c_str());
}

short fileformat_type(const char *name, uint32_t *type)
{
    const fileformat *format = fileformat_typelist_findtype(name, nullptr);
    // On failure the caller's type is left unchanged.
    if (!format)
        return 0;
    *type = format->type;
    return 1;
}

long fileformat_typetosuffix_description(uint32_t type, symbol **suffixes, symbol **descriptions, long *count)
{
    long n = 0;
    if (const auto *formats = formats_of_type(type))
        for (const fileformat *format : *formats) {
            // Both arrays need room for FILEFORMAT_MAX_SUFFIXES entries; further suffixes are
            // dropped without a sign.
            if (n == FILEFORMAT_MAX_SUFFIXES)
                break;
            suffixes[n] = format->suffix;
            if (descriptions)
                descriptions[n] = format->description;
            ++n;
        }
    *count = n;
    return n;
}

long fileformat_typetosuffix(uint32_t type, symbol **suffixes, long *count)
{
    return fileformat_typetosuffix_description(type, suffixes, nullptr, count);
}

void fileformat_typetofirstsuffix(uint32_t type, symbol **suffix)
{
    // For "JSON" this is ".vorlpat", the first row with that type. A type without formats gives
    // ps_, not null.
    const auto *formats = formats_of_type(type);
    *suffix = formats && !formats->empty() ? formats->front()->suffix : ps_;
}

void fileformat_typesuffix(const char *name, char *suffix, const uint32_t *types, long count)
{
    std::strcpy(suffix, vorl::files::name_suffix(name).c_str());
    if (!*suffix)
        return;
    // The suffix may grow to a double one here, and the result is remembered for the fallback
    // below.
    const bool doubled = fileformat_isxml_doublesuffix(name, suffix);
    lower_string(suffix);
    // Without a list of types any suffix is accepted, registered or not.
    if (!types || count <= 0 || suffix_registered_for_any(suffix, types, count))
        return;
    // A double suffix the types do not know falls back to plain ".xml", which is not checked
    // against them; any other becomes empty.
    std::strcpy(suffix, doubled ? ".xml" : "");
}

void fileformat_stripsuffixnosub(char *name, const uint32_t *types, long count, long nosub)
{
    char suffix[FILEFORMAT_SUFFIX_CHARS];
    fileformat_typesuffix(name, suffix, types, count);
    if (!*suffix)
        return;
    const fileformat *format = first_with_suffix(suffix);
    // A suffix such as ".help" stays on the name unless the caller passes a nonzero nosub.
    if (format && (format->flags & FILEFORMAT_FLAG_NOSUBSTITUTION) && !nosub)
        return;
    // The check is repeated because the suffix may be the unchecked ".xml" fallback.
    if (types && count > 0 && !suffix_registered_for_any(suffix, types, count))
        return;
    // The name is shortened in place: "song.aif" has 8 characters, the suffix 4, and the
    // terminator goes to index 4.
    name[std::strlen(name) - std::strlen(suffix)] = '\0';
}

void fileformat_stripsuffix(char *name, const uint32_t *types, long count)
{
    fileformat_stripsuffixnosub(name, types, count, 0);
}

short fileformat_suffixcouldmap(const char *name, uint32_t type)
{
    if (!s_registry || !type)
        return 0;
    const std::string suffix = vorl::files::name_suffix(name);
    // A name without a suffix rules nothing out and answers 1; one with a suffix must be
    // registered for this very type.
    return suffix.empty() || suffix_registered_for(suffix.c_str(), type) ? 1 : 0;
}

namespace vorl::files {

const fileformat *fileformat_find(const char *suffix)
{
    return first_with_suffix(suffix);
}

std::vector<uint32_t> fileformat_types_of_suffix(const char *suffix)
{
    std::vector<uint32_t> types;
    // Registration order is kept because sniffing tries the types in the order given here.
    if (s_registry)
        for (const auto &format : s_registry->list)
            if (same_suffix(format->suffix, suffix))
                types.push_back(format->type);
    return types;
}

bool fileformat_registry_exists()
{
    return s_registry != nullptr;
}

}  // namespace vorl::files
