// filekind.cpp: file kinds: named families of suffix-and-type pairs ("patcher", "object"), each with
// an icon, an optional parent and an optional folder name by which a child kind refines its parent for
// files inside such a folder. Kinds are objects of the class "filekind", reached by name and by pair.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Keeps a registry of kinds and answers which kind a file belongs to. filekind_add ties a suffix
// and type to a kind, and filekind_define sets its parent, folder name and extension flag; both
// create a kind on first mention, after filekind_initclass has made the class and tables. A lookup
// joins suffix and type into one text key, and filekind_native then steps from the kind found to a
// child whose folder name fits the file's path. Kinds stay allocated until filekind_shutdown, so
// the plain pointers between them need no counting.
struct filekind {
    // Must stay the first member: the kind is allocated and freed as an object, and filekind_find
    // hands out this address.
    object ob;
    symbol *name;
    // Changed only through set_parent, which keeps this pointer and the parent's children list in
    // step.
    filekind *parent;
    char showextension;
    symbol *definedfoldername;
    std::vector<filekind *> *children;                 // not owned
    std::vector<std::pair<symbol *, symbol *>> *pairs;  // suffix, type text
    symbol *iconfile;
};

namespace {

vorlclass *s_filekind_class = nullptr;

// The kind tables: by name (owning the kinds) and by "suff_%s/type_%s" key (the first kind of a pair).
struct KindTables {
    std::map<symbol *, filekind *> by_name;
    std::map<std::string, filekind *> by_pair;
};

// Guards the tables and the kinds' fields. It is not recursive: the helpers in this namespace
// expect the caller to hold it, and a function that holds it must not call another one that locks.
std::mutex s_tables_mutex;
// Null before filekind_initclass and again after filekind_shutdown; the lookups then find nothing
// instead of failing.
KindTables *s_tables = nullptr;

std::string pair_key(const char *suffix, const char *type)
{
    // Suffix ".pat" and type "TEXT" give "suff_.pat/type_TEXT". The suffix keeps its dot and its
    // case, so both sides of a lookup must spell it alike.
    return std::string("suff_") + suffix + "/type_" + type;
}

filekind *find_kind(symbol *name)
{
    if (!s_tables || !name)
        return nullptr;
    // The map compares symbol addresses, which works because gensym returns the same symbol for
    // the same text.
    const auto found = s_tables->by_name.find(name);
    return found == s_tables->by_name.end() ? nullptr : found->second;
}

filekind *kind_of_pair(const std::string &key)
{
    if (!s_tables)
        return nullptr;
    const auto found = s_tables->by_pair.find(key);
    return found == s_tables->by_pair.end() ? nullptr : found->second;
}

// Uses s_tables without a test, so filekind_initclass must have run. The new kind has no pairs yet
// and is reachable by name only.
filekind *filekind_new(symbol *name)
{
    auto *x = static_cast<filekind *>(object_alloc(s_filekind_class));
    if (!x)
        return nullptr;
    x->name = name;
    x->definedfoldername = ps_;
    x->children = new std::vector<filekind *>;
    x->pairs = new std::vector<std::pair<symbol *, symbol *>>;
    // The default icon follows the name: "patcher" gets "patcher_icon.png", until
    // filekind_seticonfile replaces it.
    x->iconfile = gensym((std::string(name->name) + "_icon.png").c_str());
    s_tables->by_name[name] = x;
    return x;
}

// Releases only the two vectors. It unlinks the kind neither from its parent nor from the tables,
// which suits filekind_shutdown, where the kinds go together.
void filekind_free(filekind *x)
{
    delete x->children;
    delete x->pairs;
}

filekind *find_or_make_kind(symbol *name)
{
    filekind *kind = find_kind(name);
    return kind ? kind : filekind_new(name);
}

long filekind_parent_get(filekind *x, void *, long *ac, atom **av)
{
    char alloc;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    // The field holds a filekind pointer, not a symbol, so the getter hands out the parent's name,
    // or ps_ for a kind without a parent.
    atom_setsym(*av, x->parent ? x->parent->name : ps_);
    *ac = 1;
    return 0;
}

long filekind_iconfile_set(filekind *x, void *, long ac, atom *av)
{
    if (ac > 0)
        x->iconfile = atom_getsym(av);
    return 0;
}

void add_offset_attribute(vorlclass *c, const char *name, symbol *type, long flags, method getter, method setter,
                          long offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, flags, getter, setter, offset)));
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("filekind", nullptr, as_method(filekind_free), sizeof(filekind), nullptr, 0);
    if (!c)
        return nullptr;
    symbol *sym = _common_symbols->s_symbol;
    add_offset_attribute(c, "name", sym, 0, nullptr, nullptr, offsetof(filekind, name));
    // Needs its own getter because reading the offset directly would take a filekind pointer for a
    // symbol. Setting is barred because a bare store would bypass set_parent and leave the
    // children lists wrong.
    add_offset_attribute(c, "parent", sym, ATTR_NOSET_CODE | ATTR_NOSET_USER, as_method(filekind_parent_get),
                         nullptr, offsetof(filekind, parent));
    add_offset_attribute(c, "showextension", _common_symbols->s_char, 0, nullptr, nullptr,
                         offsetof(filekind, showextension));
    add_offset_attribute(c, "definedfoldername", sym, 0, nullptr, nullptr, offsetof(filekind, definedfoldername));
    add_offset_attribute(c, "iconfile", sym, ATTR_NOGET_CODE | ATTR_NOSET_CODE | ATTR_NOGET_USER | ATTR_NOSET_USER,
                         nullptr, as_method(filekind_iconfile_set), offsetof(filekind, iconfile));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

void set_parent(filekind *kind, symbol *parent_name)
{
    // Only looks the parent up and never creates it, so a parent must be defined before the child
    // names it; an unknown name leaves the old parent in place.
    filekind *parent = find_kind(parent_name);
    // Stopping on an unchanged parent keeps the kind from being listed twice among its children.
    if (!parent || parent == kind->parent)
        return;
    // Without this the former parent would still offer the kind in child_for_folder.
    if (kind->parent)
        std::erase(*kind->parent->children, kind);
    kind->parent = parent;
    parent->children->push_back(kind);
}

// A number given as an integer, a float (truncated) or a symbol's text read as an integer.
bool read_number(const atom *value, long *number)
{
    if (atom_gettype(value) != AT_SYMBOL) {
        *number = atom_getlong(value);
        return true;
    }
    const char *text = atom_getsym(value)->name;
    char *end = nullptr;
    *number = std::strtol(text, &end, 10);
    // The whole text must be a number: "12" passes and "12a" fails. The test of the first
    // character rejects an empty text, which strtol would otherwise appear to have read to its
    // end.
    return *text && end && !*end;
}

void apply_definition(filekind *kind, const char *name, const atom *value)
{
    if (!std::strcmp(name, "parent")) {
        if (atom_gettype(value) == AT_SYMBOL)
            set_parent(kind, atom_getsym(value));
    } else if (!std::strcmp(name, "showextension")) {
        long number = 0;
        // read_number fails only for a symbol, so the error message can take the value's text.
        if (read_number(value, &number))
            kind->showextension = number != 0;
        else
            object_error(nullptr, "%s: bad number", atom_getsym(value)->name);
    } else if (!std::strcmp(name, "folder")) {
        if (atom_gettype(value) == AT_SYMBOL)
            kind->definedfoldername = atom_getsym(value);
    }
}

// The child of the kind whose folder name is one of the four innermost components of the folder.
filekind *child_for_folder(const filekind *kind, const std::filesystem::path &folder)
{
    std::vector<std::string> components;
    // The root and the empty component left by a trailing slash are dropped, so they do not use up
    // any of the four places.
    for (const auto &component : folder)
        if (!component.empty() && component != "/")
            components.push_back(component.string());
    const std::size_t depth = std::min<std::size_t>(components.size(), 4);
    // Walks outwards from the innermost folder: for "/a/b/c/d/e" it tries e, d, c and b, and never
    // a. The nearest folder therefore decides, and the order of the children matters only between
    // two with the same folder name. Names must match exactly, including case.
    for (std::size_t i = 0; i < depth; ++i) {
        const std::string &component = components[components.size() - 1 - i];
        for (filekind *child : *kind->children)
            if (component == child->definedfoldername->name)
                return child;
    }
    return nullptr;
}

symbol *type_symbol(uint32_t type)
{
    // Room for four characters and the terminating null.
    char text[5];
    fileformat_typetostring(type, text);
    return gensym(text);
}

}  // namespace

void filekind_initclass()
{
    // The static makes the class once per process. After a shutdown, a new call builds fresh
    // tables but reuses this class.
    static vorlclass *const made = make_class();
    s_filekind_class = made;
    if (!s_tables)
        s_tables = new KindTables;
}

void filekind_shutdown()
{
    std::lock_guard lock(s_tables_mutex);
    if (!s_tables)
        return;
    // Freeing one kind touches no other, so the order of the map does not matter even though
    // parents and children point at each other.
    for (const auto &[name, kind] : s_tables->by_name)
        object_free(kind);
    delete s_tables;
    s_tables = nullptr;
}

void filekind_add(symbol *kind, symbol *suffix, symbol *type)
{
    if (!kind || !suffix || !type)
        return;
    std::lock_guard lock(s_tables_mutex);
    filekind_initclass();
    const std::string key = pair_key(suffix->name, type->name);
    // The first kind to claim a pair keeps it. A later kind still records the pair in its own
    // list, so filekind_getfiletypes reports it, but a lookup by pair goes on giving the first.
    const bool take_key = !kind_of_pair(key);
    filekind *x = find_or_make_kind(kind);
    if (!x)
        return;
    x->pairs->emplace_back(suffix, type);
    if (take_key)
        s_tables->by_pair[key] = x;
}

void filekind_define(object *, symbol *, long ac, atom *av)
{
    if (ac < 1 || atom_gettype(av) != AT_SYMBOL || atom_getsym(av) == ps_)
        return;
    std::lock_guard lock(s_tables_mutex);
    filekind_initclass();
    filekind *kind = find_or_make_kind(atom_getsym(av));
    if (!kind)
        return;
    // Reads "@name value" couples after the kind's name. For (object @parent patcher @folder
    // help), i is 1 at "@parent", the extra step below moves it to 2 and the loop to 3, at
    // "@folder". An "@name" in last place has no value and is ignored.
    for (long i = 1; i + 1 < ac; ++i) {
        if (atom_gettype(av + i) != AT_SYMBOL || atom_getsym(av + i)->name[0] != '@')
            continue;
        apply_definition(kind, atom_getsym(av + i)->name + 1, av + i + 1);
        ++i;
    }
}

vorl_err filekind_suffixtokindname(symbol *suffix, symbol *type, symbol **kind)
{
    *kind = ps_;
    std::lock_guard lock(s_tables_mutex);
    // The null tests come first because the key is built from both names.
    const filekind *found = suffix && type ? kind_of_pair(pair_key(suffix->name, type->name)) : nullptr;
    if (!found)
        return -1;
    *kind = found->name;
    return 0;
}

vorl_err filekind_getname_fromfilename(const char *name, uint32_t type, symbol **kind)
{
    *kind = gensym("file");
    std::string suffix = vorl::files::name_suffix(name);
    const fileformat *format = suffix.empty() ? nullptr : vorl::files::fileformat_find(suffix.c_str());
    // A registered suffix outranks the type passed in. Otherwise the first suffix known for that
    // type replaces the name's own, and with type 0 there is nothing to go by.
    if (format) {
        type = format->type;
    } else {
        symbol *stand_in = ps_;
        if (type)
            fileformat_typetofirstsuffix(type, &stand_in);
        if (stand_in == ps_)
            return -1;
        suffix = stand_in->name;
    }
    // No lock is held here because the called function takes it itself.
    return filekind_suffixtokindname(gensym(suffix.c_str()), type_symbol(type), kind);
}

vorl_err filekind_getfiletypes(symbol *kind, long *count, uint32_t **types, char *hastypes)
{
    std::lock_guard lock(s_tables_mutex);
    const filekind *x = find_kind(kind);
    if (!x)
        return -1;
    // One type per recorded pair, in the order added; a type shared by two suffixes appears twice.
    const auto &pairs = *x->pairs;
    *count = static_cast<long>(pairs.size());
    *hastypes = !pairs.empty();
    *types = pairs.empty() ? nullptr : static_cast<uint32_t *>(sysmem_newptr(pairs.size() * sizeof(uint32_t)));
    for (std::size_t i = 0; *types && i < pairs.size(); ++i)
        fileformat_symtofiletype(pairs[i].second, &(*types)[i]);
    return 0;
}

symbol *filekind_geticonfileforname(symbol *kind)
{
    std::lock_guard lock(s_tables_mutex);
    const filekind *x = find_kind(kind);
    return x ? x->iconfile : nullptr;
}

void filekind_getnames(long *count, symbol ***names)
{
    std::lock_guard lock(s_tables_mutex);
    const std::size_t n = s_tables ? s_tables->by_name.size() : 0;
    *count = static_cast<long>(n);
    *names = n ? static_cast<symbol **>(sysmem_newptr(n * sizeof(symbol *))) : nullptr;
    if (!*names)
        return;
    std::size_t i = 0;
    for (const auto &[name, kind] : s_tables->by_name)
        (*names)[i++] = name;
    // The map is ordered by symbol address, which says nothing about the text, hence the sort.
    std::sort(*names, *names + n, [](symbol *a, symbol *b) { return std::strcmp(a->name, b->name) < 0; });
}

void filekind_dump()
{
    post("current kind mappings:");
    std::lock_guard lock(s_tables_mutex);
    if (s_tables)
        for (const auto &[key, kind] : s_tables->by_pair)
            post(" %s -> %s", key.c_str(), kind->name->name);
}

namespace vorl::files {

// The pointer outlives the lock and stays valid until filekind_shutdown, since nothing else
// removes a kind.
object *filekind_find(symbol *kind)
{
    std::lock_guard lock(s_tables_mutex);
    filekind *x = find_kind(kind);
    return x ? &x->ob : nullptr;
}

void filekind_seticonfile(symbol *kind, symbol *iconfile)
{
    std::lock_guard lock(s_tables_mutex);
    if (filekind *x = find_kind(kind))
        x->iconfile = iconfile;
}

void filekind_typeandsuffix_native(const char *name, const char *native_path, symbol **type, symbol **suffix)
{
    uint32_t code = 0;
    *type = filetype_native(name, native_path, &code, nullptr, 0, true, true) ? type_symbol(code) : ps_;
    char text[FILEFORMAT_SUFFIX_CHARS];
    // The type symbol has already been made, so whatever this call does to code cannot change it.
    fileformat_typesuffix(name, text, &code, 1);
    // With no suffix from the call, the name's own is used in lower case, so "a.XYZ" gives ".xyz".
    if (!*text) {
        std::strcpy(text, name_suffix(name).c_str());
        lower_string(text);
    }
    *suffix = gensym(text);
}

vorl_err filekind_native(const char *name, const char *native_path, symbol **kind)
{
    symbol *type = nullptr;
    symbol *suffix = nullptr;
    // Done before locking, so other kind calls need not wait while the file is being typed.
    filekind_typeandsuffix_native(name, native_path, &type, &suffix);
    std::lock_guard lock(s_tables_mutex);
    const filekind *found = kind_of_pair(pair_key(suffix->name, type->name));
    if (!found)
        return -1;
    // Looks one level down only: a grandchild's folder name is not considered. Without a fitting
    // child the kind found by pair stands.
    if (!found->children->empty())
        if (const filekind *child = child_for_folder(found, std::filesystem::path(native_path).parent_path()))
            found = child;
    *kind = found->name;
    return 0;
}

}  // namespace vorl::files
