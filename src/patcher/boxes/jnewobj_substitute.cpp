// jnewobj_substitute.cpp: the process-wide tables of object definitions, text substitutions and the
// tags definitions are listed with, and the rewriting of a typed message by a definition. The tables
// are filled from the main thread (the global object's messages at start-up) and read while boxes are
// made; a mutex keeps a late definition from racing a box being built elsewhere.
#include "patcher/boxes/jnewobj_substitute.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/interface/interface_vorldb.h"
#include "files/startup/startup_folders.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/model/atoms_text.h"
#include "patcher/model/jpatcher.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

// A typed message is never rewritten into more atoms than this, nor with an "@" word longer than the
// buffer it is written into: such a result is refused whole, since a cut one would make another object.
constexpr size_t max_result_atoms = 1500;
constexpr size_t attribute_word_capacity = 512;
constexpr int slot_count = 9;

using Values = std::vector<atom>;
using Entries = std::vector<std::pair<symbol *, Values>>;

struct Definition {
    symbol *object = nullptr;
    Values arguments;
    Entries entries;  // in the order of the definition, the argument slots among them
};

struct Tables {
    std::mutex mutex;
    std::unordered_map<symbol *, std::string> texts;
    std::unordered_map<symbol *, Definition> definitions;
    std::unordered_map<symbol *, std::string> tags;  // by the name of the object defined to
    std::string sticky_package;
    std::string sticky_tags;
};

Tables &tables()
{
    static Tables *const t = new Tables;  // never freed: boxes may be made until the process ends
    return *t;
}

bool is_attribute_word(const atom &a)
{
    return atom_gettype(&a) == AT_SYMBOL && a.value.sym->name[0] == '@' && a.value.sym->name[1];
}

// The "@name value..." groups from the first "@" word on, in order; a later group of the same name
// replaces the earlier one's values in place.
Entries parse_attribute_groups(const atom *begin, const atom *end)
{
    Entries groups;
    for (const atom *a = begin; a != end;) {
        symbol *name = gensym(a->value.sym->name + 1);
        const atom *values = ++a;
        while (a != end && !is_attribute_word(*a))
            ++a;
        auto same = std::find_if(groups.begin(), groups.end(), [name](const auto &g) { return g.first == name; });
        if (same != groups.end())
            same->second.assign(values, a);
        else
            groups.emplace_back(name, Values(values, a));
    }
    return groups;
}

const atom *first_attribute_word(const atom *begin, const atom *end)
{
    return std::find_if(begin, end, is_attribute_word);
}

// "arg1" to "arg9": the slot number, else 0.
int slot_number(symbol *name)
{
    const char *text = name->name;
    if (std::strncmp(text, "arg", 3) != 0 || text[3] < '1' || text[3] > '9' || text[4])
        return 0;
    return text[3] - '0';
}

const Values *entry_of(const Entries &entries, symbol *name)
{
    for (const auto &[key, values] : entries)
        if (key == name)
            return &values;
    return nullptr;
}

Definition make_definition(long argc, atom *argv)
{
    Definition d;
    d.object = atom_getsym(argv);
    const atom *rest = argv + 1;
    const atom *end = argv + argc;
    const atom *groups = first_attribute_word(rest, end);
    d.arguments.assign(rest, groups);
    d.entries = parse_attribute_groups(groups, end);
    return d;
}

// The rewritten message; it notes when it went past its bounds.
class Result {
public:
    void add(const atom &a)
    {
        if (atoms_.size() < max_result_atoms)
            atoms_.push_back(a);
        else
            too_many_ = true;
    }
    void add(const Values &values)
    {
        for (const atom &a : values)
            add(a);
    }
    // "@name" and the values; nothing for an empty value.
    void add_group(symbol *name, const Values &values)
    {
        if (values.empty())
            return;
        char word[attribute_word_capacity];
        if (std::snprintf(word, sizeof word, "@%s", name->name) >= static_cast<int>(sizeof word)) {
            long_word_ = name;
            return;
        }
        atom a;
        atom_setsym(&a, gensym(word));
        add(a);
        add(values);
    }
    Values &atoms() { return atoms_; }
    bool too_many() const { return too_many_; }
    // The first attribute name whose "@" word did not fit, or null.
    symbol *long_word() const { return long_word_; }

private:
    Values atoms_;
    bool too_many_ = false;
    symbol *long_word_ = nullptr;
};

symbol *name_space_of(t_jbox *box)
{
    auto *p = reinterpret_cast<_jpatcher *>(box->patcher);
    symbol *name_space = p ? p->classnamespace : nullptr;
    return name_space && name_space->name[0] ? name_space : _common_symbols->s_box;
}

Result apply_definition(t_jbox *box, const Definition &d, symbol *typed_name, const Values &given, long mfi)
{
    const atom *begin = given.empty() ? nullptr : given.data() + 1;
    const atom *end = given.empty() ? nullptr : given.data() + given.size();
    const atom *groups = first_attribute_word(begin, end);
    const Values plain(begin, groups);
    Entries typed = parse_attribute_groups(groups, end);

    Result r;
    atom object;
    atom_setsym(&object, d.object);
    r.add(object);
    r.add(d.arguments);
    size_t used = 0;
    for (int n = 1; n <= slot_count; ++n) {
        char slot[8];
        std::snprintf(slot, sizeof slot, "arg%d", n);
        const Values *defaults = entry_of(d.entries, gensym(slot));
        if (!defaults)
            break;
        if (used < plain.size())
            r.add(plain[used++]);
        else
            r.add(*defaults);
    }
    for (; used < plain.size(); ++used)
        r.add(plain[used]);
    for (const auto &[name, values] : d.entries) {
        if (slot_number(name))
            continue;
        auto override_it = std::find_if(typed.begin(), typed.end(), [key = name](const auto &g) { return g.first == key; });
        if (override_it == typed.end()) {
            r.add_group(name, values);
            continue;
        }
        r.add_group(name, override_it->second);
        typed.erase(override_it);
    }
    for (const auto &[name, values] : typed)
        r.add_group(name, values);
    if (mfi) {
        static symbol *const s_mfi = gensym("mfi");
        vorlclass *c = class_findbyname(name_space_of(box), d.object);
        if (c && class_attr_get(c, s_mfi)) {
            atom name;
            atom_setsym(&name, typed_name);
            r.add_group(s_mfi, Values{name});
        }
    }
    return r;
}

// A package or tags word; the empty symbol and a word of two double quotes say none.
std::string sticky_word(const atom &a)
{
    const char *text = atom_gettype(&a) == AT_SYMBOL ? atom_getsym(&a)->name : "";
    return std::strcmp(text, "\"\"") == 0 ? std::string() : std::string(text);
}

// The definition as the dictionary the object box answers for it.
_dictionary *definition_dictionary(const Definition &d)
{
    static symbol *const s_object = gensym("substitution_object");
    static symbol *const s_arguments = gensym("substitution_arguments");
    _dictionary *made = dictionary_new();
    dictionary_appendsym(made, s_object, d.object);
    if (!d.arguments.empty())
        dictionary_appendatoms(made, s_arguments, static_cast<long>(d.arguments.size()), d.arguments.data());
    for (const auto &[name, values] : d.entries) {
        if (values.size() == 1)
            dictionary_appendatom(made, name, values.data());
        else
            dictionary_appendatoms(made, name, static_cast<long>(values.size()), values.data());
    }
    return made;
}

// A copy of the entry of one of the tables, taken under the tables' lock.
template <typename Table>
std::optional<typename Table::mapped_type> entry_copy(Table Tables::*table, symbol *name)
{
    Tables &t = tables();
    const std::lock_guard lock(t.mutex);
    auto found = (t.*table).find(name);
    if (found == (t.*table).end())
        return std::nullopt;
    return found->second;
}

std::optional<Definition> definition_of(symbol *name) { return entry_copy(&Tables::definitions, name); }

}  // namespace

namespace vorl::patcher {

AttributeGroups attribute_groups(std::span<const atom> atoms)
{
    const atom *begin = atoms.data();
    const atom *end = begin + atoms.size();
    return parse_attribute_groups(first_attribute_word(begin, end), end);
}

}  // namespace vorl::patcher

void substitute_set(symbol *name, long argc, atom *argv, long text)
{
    if (!name || argc <= 0 || !argv)
        return;
    Tables &t = tables();
    if (text) {
        std::string replacement = vorl::patcher::atoms_text(argc, argv, 0).value_or(std::string());
        if (replacement.empty())
            return;
        const std::lock_guard lock(t.mutex);
        t.texts[name] = std::move(replacement);
        return;
    }
    if (atom_gettype(argv) != AT_SYMBOL)
        return;
    Definition d = make_definition(argc, argv);
    std::string package;
    std::string tags;
    {
        const std::lock_guard lock(t.mutex);
        auto tagged = t.tags.find(d.object);
        package = t.sticky_package;
        tags = tagged != t.tags.end() ? tagged->second : t.sticky_tags;
        t.definitions[name] = std::move(d);
    }
    interface_fakeobject_register(name, package.c_str(), tags.c_str());
}

void substitute_settag(symbol *object_name, long argc, atom *argv)
{
    if (!object_name || argc <= 0 || !argv)
        return;
    std::string text = vorl::patcher::atoms_text(argc, argv, 0).value_or(std::string());
    if (text.empty())
        return;
    Tables &t = tables();
    const std::lock_guard lock(t.mutex);
    t.tags[object_name] = std::move(text);
}

void substitute_setstickypackage(long argc, atom *argv)
{
    if (argc <= 0 || !argv)
        return;
    Tables &t = tables();
    const std::lock_guard lock(t.mutex);
    t.sticky_package = sticky_word(argv[0]);
    if (argc >= 2)
        t.sticky_tags = sticky_word(argv[1]);
}

std::optional<std::string> jnewobj_textsubstitution(symbol *name) { return entry_copy(&Tables::texts, name); }

void substitute_init()
{
    gensym(startup_stickypackage_hook)->thing = reinterpret_cast<void *>(&substitute_setstickypackage);
}

long jnewobj_substitute(t_jbox *box, binbuf *given, binbuf **out, long mfi)
{
    if (!out)
        return -1;
    *out = given;
    symbol *typed_name = box ? vorl::patcher::first_word(box) : nullptr;
    const std::optional<Definition> d = typed_name && given ? definition_of(typed_name) : std::nullopt;
    if (!d)
        return 0;
    Result result = apply_definition(box, *d, typed_name, vorl::patcher::buffer_atoms(given), mfi);
    if (result.too_many() || result.long_word()) {
        *out = nullptr;
        if (result.too_many())
            object_error(&box->b_ob, "%s: definition makes more than %zu atoms", typed_name->name, max_result_atoms);
        else
            object_error(&box->b_ob, "%s: attribute name %s longer than %zu bytes", typed_name->name,
                         result.long_word()->name, attribute_word_capacity - 2);
        return -1;
    }
    binbuf *made = binbuf_new();
    if (!made)
        return -1;
    binbuf_insert(made, nullptr, static_cast<short>(result.atoms().size()), result.atoms().data());
    *out = made;
    return 0;
}

long jnewobj_cansubstitute(t_jbox *box, symbol **name, _dictionary **definition)
{
    symbol *word = box ? vorl::patcher::first_word(box) : nullptr;
    if (name)
        *name = word;
    const std::optional<Definition> d = word ? definition_of(word) : std::nullopt;
    if (!d)
        return 0;
    if (definition)
        *definition = definition_dictionary(*d);
    return 1;
}
