// interface_description.cpp: the commands, menus, menu bar, controls, command groups and toolbars read
// from an interface description, a JSON document whose "interface" object holds one section of each.
// Keys can have platform variants; the "interface" object is kept for the whole run.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/menus/interface_sections.h"
#include "desktop/menus/menubar_model.h"
#include "desktop/menus/menus_internal.h"
#include "desktop/menus/toolbar.h"
#include "kernel/atoms/lexer_token.h"
#include "kernel/base/method_cast.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/string_object.h"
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

// The symbol of a text value, stored as a symbol or as a "string" object, else null. The stored value
// is read as it is: converting it in place would free every string of the description one by one.
symbol *text_symbol(const atom &a)
{
    if (atom_gettype(&a) == AT_SYMBOL)
        return atom_getsym(&a);
    if (!atomisstring(&a))
        return nullptr;
    const char *text = string_getptr(static_cast<_string *>(atom_getobj(&a)));
    return vorl::recent_symbol(text ? text : "");
}

symbol *symbol_entry(_dictionary *d, symbol *key)
{
    atom a;
    return dictionary_getatom_ext(d, key, 0, &a) == 0 ? text_symbol(a) : nullptr;
}

// A text entry of the key, else of the key with "_mac" when asked.
symbol *scalar_symbol(_dictionary *d, const char *key, bool mac_fallback)
{
    const Key k = key_of(key);
    if (symbol *s = symbol_entry(d, k.plain))
        return s;
    return mac_fallback ? symbol_entry(d, k.mac) : nullptr;
}

long scalar_long(_dictionary *d, const char *key, bool mac_fallback, long fallback)
{
    const Key k = key_of(key);
    atom a;
    if (dictionary_getatom_ext(d, k.plain, 0, &a) == 0 && atom_gettype(&a) == AT_LONG)
        return atom_getlong(&a);
    if (mac_fallback && dictionary_getatom_ext(d, k.mac, 0, &a) == 0 && atom_gettype(&a) == AT_LONG)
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

// The objects of a section's array, in order; a section that is no list, and entries of it that are no
// objects, are told and passed over.
template <class Fn>
void each_object(_dictionary *interface, const char *section, Fn fn)
{
    long count = 0;
    atom *atoms = nullptr;
    symbol *const key = gensym(section);
    if (!dictionary_hasentry(interface, key))
        return;
    if (dictionary_getatoms_ext(interface, key, 0, &count, &atoms) != 0) {
        error("%s\"%s\" is not a list of objects", in_description().c_str(), section);
        return;
    }
    static symbol *const dictionary_class = gensym("dictionary");
    for (long i = 0; i < count; ++i) {
        object *o = atom_gettype(atoms + i) == AT_OBJECT ? static_cast<object *>(atom_getobj(atoms + i)) : nullptr;
        if (o && object_classname(o) == dictionary_class)
            fn(reinterpret_cast<_dictionary *>(o));
        else
            error("%sentry %ld of \"%s\" is not an object", in_description().c_str(), i + 1, section);
    }
}

}  // namespace

std::vector<atom> symbol_array(_dictionary *d, const char *key, bool variants)
{
    long count = 0;
    atom *atoms = nullptr;
    bool found = false;
    if (variants) {
        for (symbol *variant : variants_of(key))
            if (dictionary_getatoms_ext(d, variant, 0, &count, &atoms) == 0) {
                found = true;
                break;
            }
    } else {
        found = dictionary_getatoms_ext(d, key_of(key).plain, 0, &count, &atoms) == 0;
    }
    std::vector<atom> symbols;
    for (long i = 0; found && i < count; ++i) {
        if (symbol *s = text_symbol(atoms[i])) {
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

namespace {

// The keys of a command entry. A description holds hundreds of commands with a few keys each, so an
// entry is read in one walk over what it holds rather than by looking up every key it could hold.
enum CommandKey {
    k_message, k_label, k_target, k_enumtarget, k_enummsg, k_invmsg, k_invlabel, k_shortcut, k_flags, k_navkey,
    k_icon, k_downicon, k_caption, k_downcaption, k_cluename, k_color, k_topics, command_key_count
};

struct CommandKeys {
    std::array<Key, command_key_count> keys;
    CommandKeys()
    {
        const char *const names[command_key_count] = {
            "message", "label", "target", "enumtarget", "enummsg", "invmsg", "invlabel", "shortcut", "flags",
            "navkey", "icon", "downicon", "caption", "downcaption", "cluename", "color", "topics"};
        for (int i = 0; i < command_key_count; ++i)
            keys[i] = key_of(names[i]);
    }
};

// The values a command entry holds under each key and under its "_mac" form (AT_NONE when absent).
struct CommandEntry {
    std::array<atom, command_key_count> plain{}, mac{};

    // Takes the values of the entry's keys. A dictionary in read-only mode, as the JSON reader makes
    // them, takes no lock for its readers, so its entries are read straight off their list: a locked
    // walk per command cost as much as the rest of the command's reading.
    explicit CommandEntry(_dictionary *d)
    {
        if (d->locking) {
            dictionary_funall(d, vorl::as_method(&CommandEntry::take_entry), this);
            return;
        }
        for (linklistelem *at = d->entries ? d->entries->head : nullptr; at; at = at->next)
            take(static_cast<const _dictionary_entry *>(at->obj));
    }
    static long take_entry(const _dictionary_entry *e, CommandEntry *x)
    {
        x->take(e);
        return 0;
    }
    void take(const _dictionary_entry *e)
    {
        static const CommandKeys k;
        for (int i = 0; e && i < command_key_count; ++i) {
            if (e->key == k.keys[i].plain)
                plain[i] = e->value;
            else if (e->key == k.keys[i].mac)
                mac[i] = e->value;
        }
    }
    // The text under the key, else, when the platform may stand in, under its "_mac" form.
    symbol *text(CommandKey key, bool mac_fallback = false) const
    {
        symbol *s = text_symbol(plain[key]);
        return s || !mac_fallback ? s : text_symbol(mac[key]);
    }
    long number(CommandKey key) const
    {
        for (const atom *a : {&plain[key], &mac[key]})
            if (atom_gettype(a) == AT_LONG)
                return atom_getlong(a);
        return 0;
    }
};

}  // namespace

void jcommand_fromdictionary(_dictionary *d)
{
    const CommandEntry entry(d);
    symbol *name = entry.text(k_message);
    if (!name)
        return;
    std::vector<atom> topics;
    if (atom_gettype(&entry.plain[k_topics]) != AT_NONE)
        topics = symbol_array(d, "topics", false);
    symbol *navkey = entry.text(k_navkey);
    jcommand_new(name, entry.text(k_label, true), entry.text(k_target), entry.text(k_enumtarget),
                 entry.text(k_enummsg), entry.text(k_invmsg), entry.text(k_invlabel, true),
                 entry.text(k_shortcut, true), entry.number(k_flags),
                 navkey ? static_cast<unsigned char>(navkey->name[0]) : 0, entry.text(k_icon), entry.text(k_downicon),
                 entry.text(k_caption), entry.text(k_downcaption), entry.text(k_cluename), entry.text(k_color),
                 static_cast<long>(topics.size()), topics.data(), 0, nullptr);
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

// What is refused while a description is read names its file.
long jmenu_interface_fromjsonfile(const char *name, short path)
{
    _dictionary *document = nullptr;
    if (const long err = dictionary_read(name, path, &document); err != 0 || !document) {
        error("interface description %s cannot be read: it gives no commands, menus or toolbars", name);
        return err ? err : -1;
    }
    object *interface = nullptr;
    long result = -1;
    if (dictionary_getdictionary(document, gensym("interface"), &interface) == 0 && interface) {
        // The "interface" object outlives its document.
        dictionary_chuckentry(document, gensym("interface"));
        if (s_interface)
            object_free(s_interface);
        s_interface = reinterpret_cast<_dictionary *>(interface);
        state().description = name;
        result = jmenu_interface_fromdictionary(s_interface);
        state().description.clear();
    } else {
        error("interface description %s holds no \"interface\" object: it gives no commands, menus or toolbars",
              name);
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
