// interface_description.cpp: the commands, menus, menu bar, controls, command groups and toolbars read
// from an interface description, a JSON document whose "interface" object holds one section of each.
// Keys can have platform variants; the "interface" object is kept for the whole run.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/menus/interface_sections.h"
#include "desktop/menus/menubar_model.h"
#include "desktop/menus/toolbar.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::desktop::menus {

namespace {

_dictionary *s_interface = nullptr;

constexpr uint32_t code(const char (&c)[5])
{
    return static_cast<uint32_t>(static_cast<unsigned char>(c[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(c[1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(c[2])) << 8 | static_cast<unsigned char>(c[3]);
}

symbol *key_with(std::string_view key, std::string_view suffix)
{
    return gensym((std::string(key) + std::string(suffix)).c_str());
}

// A key and its platform fallback, made into symbols once: a description has hundreds of entries.
struct Key {
    symbol *plain;
    symbol *mac;
};

Key key_of(const char *key)
{
    static std::unordered_map<const char *, Key> keys;
    const auto found = keys.find(key);
    if (found != keys.end())
        return found->second;
    return keys.emplace(key, Key{gensym(key), key_with(key, "_mac")}).first->second;
}

// A symbol entry of the key, else of the key with "_mac" when asked.
symbol *scalar_symbol(_dictionary *d, const char *key, bool mac_fallback)
{
    const Key k = key_of(key);
    symbol *s = nullptr;
    if (dictionary_getsym(d, k.plain, &s) == 0 && s)
        return s;
    if (mac_fallback && dictionary_getsym(d, k.mac, &s) == 0 && s)
        return s;
    return nullptr;
}

long scalar_long(_dictionary *d, const char *key, bool mac_fallback, long fallback)
{
    const Key k = key_of(key);
    atom a;
    if (dictionary_getatom(d, k.plain, &a) == 0 && atom_gettype(&a) == AT_LONG)
        return atom_getlong(&a);
    if (mac_fallback && dictionary_getatom(d, k.mac, &a) == 0 && atom_gettype(&a) == AT_LONG)
        return atom_getlong(&a);
    return fallback;
}

// The keys an array with platform variants is looked up under, in order.
const std::array<symbol *, 4> &variants_of(const char *key)
{
    static std::unordered_map<const char *, std::array<symbol *, 4>> keys;
    auto found = keys.find(key);
    if (found == keys.end())
        found = keys.emplace(key, std::array<symbol *, 4>{key_with(key, "_runtime"), key_with(key, "_runtime_mac"),
                                                          gensym(key), key_with(key, "_mac")})
                    .first;
    return found->second;
}

// The objects of a section's array, in order.
template <class Fn>
void each_object(_dictionary *interface, const char *section, Fn fn)
{
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms(interface, gensym(section), &count, &atoms) != 0)
        return;
    for (long i = 0; i < count; ++i)
        if (atom_gettype(atoms + i) == AT_OBJECT)
            if (object *o = static_cast<object *>(atom_getobj(atoms + i)); o && object_classname(o) == gensym("dictionary"))
                fn(reinterpret_cast<_dictionary *>(o));
}

}  // namespace

std::vector<atom> symbol_array(_dictionary *d, const char *key, bool variants)
{
    long count = 0;
    atom *atoms = nullptr;
    bool found = false;
    if (variants) {
        for (symbol *variant : variants_of(key))
            if (dictionary_getatoms(d, variant, &count, &atoms) == 0) {
                found = true;
                break;
            }
    } else {
        found = dictionary_getatoms(d, key_of(key).plain, &count, &atoms) == 0;
    }
    std::vector<atom> symbols;
    for (long i = 0; found && i < count; ++i) {
        symbol *s = nullptr;
        if (atom_gettype(atoms + i) == AT_SYMBOL)
            s = atom_getsym(atoms + i);
        else if (atom_gettype(atoms + i) == AT_OBJECT && atom_getobj(atoms + i))
            if (auto *text = static_cast<const char *>(object_method(atom_getobj(atoms + i), gensym("getptr"))))
                s = gensym(text);
        if (s) {
            atom a;
            atom_setsym(&a, s);
            symbols.push_back(a);
        }
    }
    return symbols;
}

symbol *entry_symbol(_dictionary *d, const char *key) { return scalar_symbol(d, key, false); }

long entry_long(_dictionary *d, const char *key, long fallback) { return scalar_long(d, key, false, fallback); }

}  // namespace vorl::desktop::menus

using namespace vorl::desktop::menus;

void jcommand_fromdictionary(_dictionary *d)
{
    symbol *name = scalar_symbol(d, "message", false);
    if (!name)
        return;
    std::vector<atom> topics = symbol_array(d, "topics", false);
    symbol *navkey = scalar_symbol(d, "navkey", false);
    jcommand_new(name, scalar_symbol(d, "label", true), scalar_symbol(d, "target", false),
                 scalar_symbol(d, "enumtarget", false), scalar_symbol(d, "enummsg", false),
                 scalar_symbol(d, "invmsg", false), scalar_symbol(d, "invlabel", true),
                 scalar_symbol(d, "shortcut", true), scalar_long(d, "flags", true, 0),
                 navkey ? static_cast<unsigned char>(navkey->name[0]) : 0, scalar_symbol(d, "icon", false),
                 scalar_symbol(d, "downicon", false), scalar_symbol(d, "caption", false),
                 scalar_symbol(d, "downcaption", false), scalar_symbol(d, "cluename", false),
                 scalar_symbol(d, "color", false), static_cast<long>(topics.size()), topics.data(), 0, nullptr);
}

void jmenu_fromdictionary(_dictionary *d)
{
    std::vector<atom> items = symbol_array(d, "commands", true);
    symbol *navkey = scalar_symbol(d, "navkey", false);
    jmenu_new(scalar_symbol(d, "id", false), scalar_symbol(d, "label", true), scalar_symbol(d, "enabler", false),
              scalar_symbol(d, "icon", false), scalar_symbol(d, "downicon", false),
              scalar_symbol(d, "downcaption", false), scalar_symbol(d, "caption", false),
              scalar_symbol(d, "defaultcommand", false), navkey ? static_cast<unsigned char>(navkey->name[0]) : 0,
              scalar_long(d, "flags", false, 0), static_cast<long>(items.size()), items.data());
}

t_jmenubar *jmenubar_fromdictionary(_dictionary *d, symbol *id, const char *key)
{
    if (!d || !key)
        return nullptr;
    std::vector<atom> ids = symbol_array(d, key, true);
    return jmenubar_new(id ? id : scalar_symbol(d, "id", false), key[0] == '_' ? -1 : 0,
                        static_cast<long>(ids.size()), ids.data());
}

namespace {

// The application's bar: its menus also go into the native bar.
void read_menubar(_dictionary *interface)
{
    object *bar = nullptr;
    if (dictionary_getdictionary(interface, gensym("menubar"), &bar) != 0 || !bar)
        return;
    auto *d = reinterpret_cast<_dictionary *>(bar);
    for (const atom &id : symbol_array(d, "menus", true))
        if (t_jmenu *menu = jmenu_lookup(atom_getsym(&id)))
            sysmenu_insert(jmenu_getnative(menu), 0);
}

}  // namespace

long jmenu_interface_fromdictionary(_dictionary *interface)
{
    if (!interface)
        return -1;
    jmenu_init();
    each_object(interface, "commands", jcommand_fromdictionary);
    each_object(interface, "menus", jmenu_fromdictionary);
    read_menubar(interface);
    each_object(interface, "controls", jcontrol_fromdictionary);
    each_object(interface, "commandgroups", jcommandgroup_fromdictionary);
    each_object(interface, "toolbars", jtoolbar_fromdictionary);
    each_object(interface, "toolbargroups", jtoolbargroup_fromdictionary);
    return 0;
}

long jmenu_interface_fromjsonfile(const char *name, short path)
{
    _dictionary *document = nullptr;
    if (const long err = dictionary_read(name, path, &document); err != 0 || !document)
        return err ? err : -1;
    object *interface = nullptr;
    long result = -1;
    if (dictionary_getdictionary(document, gensym("interface"), &interface) == 0 && interface) {
        // The "interface" object outlives its document.
        dictionary_chuckentry(document, gensym("interface"));
        if (s_interface)
            object_free(s_interface);
        s_interface = reinterpret_cast<_dictionary *>(interface);
        result = jmenu_interface_fromdictionary(s_interface);
    }
    object_free(document);
    return result;
}

long jmenu_interface_fromfile(const char *name, short path)
{
    fileinfo info{};
    if (path_fileinfo(name, path, &info) != 0)
        return -1;
    if (info.type != code("TEXT") && info.type != code("JSON"))
        return 0;
    return jmenu_interface_fromjsonfile(name, path);
}

_dictionary *jmenu_interface_getdictionary(void) { return s_interface; }

void jmenu_startup(void) { sysmenu_setbar(sysmenu_getbar()); }
