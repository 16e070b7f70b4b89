// param_global.cpp: the global parameter object: current colours sent by the host, the theme colours
// that follow them, and the modulation switch.
#include "parameters/colors/param_global.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "kernel/base/method_cast.h"
#include "parameters/colors/zarn_default_colors.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/defaults.h"
#include "vorl/hashtab.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/remote.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace {

// There is one of these per process, held in s_instance. The two tables can be null after
// param_global_free_colors, so code that uses them has to check.
struct t_param_global {
    object ob;
    _hashtab *current_colors;  // name to a block of four doubles (the blocks are freed by name below)
    _hashtab *style_overrides; // key to a param_style_override block (freed by the table)
    object *defaults;          // its own defaults object, overriding the style system's global one
    object *style_override;    // receives style values; none unless something sets one
    char apply_modulation;
};

vorlclass *s_class = nullptr;
t_param_global *s_instance = nullptr;
// Stays null when no theme manager is bound, and send_theme_manager then does nothing.
object *s_theme_manager = nullptr;
bool s_theme_symbols_made = false;
// Maps each known spelling of a colour to its base name. Null until color_aliases builds it, and
// deleted by param_global_free_colors.
std::unordered_map<symbol *, symbol *> *s_aliases = nullptr;

symbol *current_colors_symbol() { return gensym("zarn_current_colors"); }

// Reads the table through the symbol's binding and not through the instance, so it gives null both
// before the instance exists and after a reset.
_hashtab *bound_current_colors() { return static_cast<_hashtab *>(current_colors_symbol()->thing); }

// Creating the class again hands back the existing instance, so each route to the object shares
// the same tables.
void *param_global_new_instance()
{
    if (s_instance)
        return s_instance;
    auto *x = static_cast<t_param_global *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->current_colors = hashtab_new(0);
    x->style_overrides = hashtab_new(0);
    hashtab_flags(x->style_overrides, HASHTAB_FLAG_MEMORY);
    // A defaults object of its own, holding copies of the global defaults that follow host colours; the
    // global one is asked for first, so the class and the defaults it copies exist.
    if (defaults_getinstance())
        x->defaults = defaults_new();
    x->style_override = nullptr;
    // Modulation is on from the start, which agrees with what param_global_apply_modulation
    // answers when there is no instance.
    x->apply_modulation = 1;
    // From here on object_parameter_color_get can find the host's colours without going through
    // the instance.
    current_colors_symbol()->thing = reinterpret_cast<object *>(x->current_colors);
    s_instance = x;
    gensym("param_global_instance")->thing = &x->ob;
    return x;
}

// The tables are released by param_global_free_colors, not with the object.
void param_global_free(t_param_global *) {}

symbol *index_to_colorname(t_param_global *, long index)
{
    return index >= 0 && index < zarn_default_color_count() ? zarn_default_color_symbol(index) : nullptr;
}

// The inverse of index_to_colorname. Unknown and null names have to be told from index 0, hence
// -1.
long colorname_to_index(t_param_global *, symbol *name)
{
    return name ? vorl::parameters::default_color_index(name->name) : -1;
}

object *getdefaults(t_param_global *x) { return x->defaults; }
object *getstyleoverride(t_param_global *x) { return x->style_override; }

// The colours of a request another instance sent to this one's object server: the request's content is
// a serialised dictionary of colours.
long colors_changed_remote(t_param_global *x, symbol *, long, atom *, atom *)
{
    long size = 0;
    char *content = nullptr;
    if (vorlserver_getcontent(&size, &content) != 0 || !content || size <= 0)
        return 0;
    _dictionary *colors = dictionary_new();
    if (!colors)
        return 0;
    static symbol *const deserializeblob = gensym("deserializeblob");
    // The content is not ours to change: the dictionary reads a terminated copy.
    std::string text(content, static_cast<size_t>(size));
    // A result of 0 counts as success; a request that can't be read changes no colours.
    if (reinterpret_cast<long>(object_method(colors, deserializeblob, reinterpret_cast<void *>(size), text.data())) == 0)
        param_global_colors_changed(&x->ob, colors);
    // Can be freed right away, because the colour values were copied into the instance's own
    // blocks.
    object_free(colors);
    return 0;
}

// The style values and defaults that follow host colours: each override entry's colour goes to the
// style-override object or, as the class's named default, into the defaults object.
void apply_style_overrides(t_param_global *x)
{
    long count = 0;
    symbol **keys = nullptr;
    hashtab_getkeys(x->style_overrides, &count, &keys);
    static symbol *const initnameddefault = gensym("initnameddefault");
    static symbol *const style_setvalueof = gensym("style_setvalueof");
    static symbol *const default_style = gensym("default");
    // The defaults gather every colour's change and apply them to the boxes once, at the end.
    if (count > 0)
        defaults_update_transaction_begin(x->defaults);
    // The body leaves an entry with continue and never with return, so the transaction opened
    // above is closed in every case.
    for (long i = 0; i < count; ++i) {
        object *value = nullptr;
        auto *entry = hashtab_lookup(x->style_overrides, keys[i], &value) == 0
                          ? reinterpret_cast<param_style_override *>(value)
                          : nullptr;
        // Entries that name no default colour are passed over silently, whereas a known colour
        // that the host has not sent yet is reported below.
        if (!entry || !entry->colorname || vorl::parameters::default_color_index(entry->colorname->name) < 0)
            continue;
        object *block = nullptr;
        if (hashtab_lookup(x->current_colors, entry->colorname, &block) != 0 || !block) {
            cpost("missing colorname in ColorsChanged(): %s\n", entry->colorname->name);
            continue;
        }
        // The table's values are raw colour blocks cast to object pointers. They must be read as
        // t_jrgba and not be given to object functions.
        const auto *colour = reinterpret_cast<const t_jrgba *>(block);
        atom rgba[4];
        atom_setfloat(&rgba[0], colour->red);
        atom_setfloat(&rgba[1], colour->green);
        atom_setfloat(&rgba[2], colour->blue);
        atom_setfloat(&rgba[3], colour->alpha);
        // The lowest flag bit chooses the target: set, the colour goes to the style-override
        // object, and is dropped if there is none; clear, it goes into the defaults object.
        if (entry->flags & 1) {
            if (x->style_override) {
                object_method(x->style_override, style_setvalueof, entry->attribute, default_style,
                              reinterpret_cast<void *>(4), rgba);
                object_attr_setinherited(x->style_override, entry->attribute, 0, 0);
            }
        } else if (x->defaults) {
            // The default is first tied to its class and attribute, then given its value under the
            // override table's own key.
            object_method(x->defaults, initnameddefault, entry->name, entry->attribute);
            object_attr_setvalueof(x->defaults, keys[i], 4, rgba);
        }
    }
    if (count > 0)
        defaults_update_transaction_end(x->defaults);
    // Frees the array alone; the symbols in it belong to the symbol table.
    if (keys)
        sysmem_freeptr(keys);
}

void send_theme_manager(const char *message)
{
    if (s_theme_manager)
        object_method(s_theme_manager, gensym(message));
}

void find_theme_manager()
{
    if (s_theme_symbols_made)
        return;
    // Set before the search, so that a call arriving while the script object below is being made
    // returns at once. It also means that a search that found nothing is not repeated.
    s_theme_symbols_made = true;
    symbol *name = gensym("thememanager");
    if (!name->thing) {
        // The script side binds the theme manager when its class is first made.
        if (object *script = object_new_typed(_common_symbols->s_box, gensym("js"), 0, nullptr))
            object_free(script);
    }
    s_theme_manager = static_cast<object *>(name->thing);
}

}  // namespace

object *param_global_init(void)
{
    // The class is stored before the instance is asked for. param_global_getinstance calls back
    // into this function while s_class is null, so the other order would recurse without end.
    if (!s_class) {
        using vorl::as_method;
        vorlclass *c = class_new("param_global", as_method(param_global_new_instance), as_method(param_global_free),
                                 sizeof(t_param_global), nullptr, 0);
        class_addmethod(c, as_method(param_global_colors_changed), "colors_changed", AT_DIRECT, 0);
        // The remote variant takes atoms and reads its dictionary from the server's request, while
        // "colors_changed" is handed a dictionary directly.
        class_addmethod(c, as_method(colors_changed_remote), "colors_changed_remote", AT_VARARGS_RESULT, 0);
        class_addmethod(c, as_method(index_to_colorname), "index_to_colorname", AT_DIRECT, 0);
        class_addmethod(c, as_method(colorname_to_index), "colorname_to_index", AT_DIRECT, 0);
        class_addmethod(c, as_method(getdefaults), "getdefaults", AT_DIRECT, 0);
        class_addmethod(c, as_method(getstyleoverride), "getstyleoverride", AT_DIRECT, 0);
        class_addattr(c, static_cast<object *>(attr_offset_new("apply_modulation", _common_symbols->s_char, 0, nullptr,
                                                               nullptr, offsetof(t_param_global, apply_modulation))));
        class_register(_common_symbols->s_nobox, c);
        s_class = c;
    }
    return param_global_getinstance();
}

object *param_global_getinstance(void)
{
    if (!s_class)
        return param_global_init();
    return static_cast<object *>(param_global_new_instance());
}

bool param_global_apply_modulation()
{
    auto *x = reinterpret_cast<t_param_global *>(param_global_getinstance());
    return !x || x->apply_modulation;
}

// Copies the host's colours into the instance, updates the matching theme colours between a begin
// and an end message, and then refreshes the styles that follow them. Colours missing from the
// dictionary keep their earlier value. After param_global_free_colors the table is null and the
// call does nothing.
void param_global_colors_changed(object *instance, _dictionary *colors)
{
    auto *x = reinterpret_cast<t_param_global *>(instance);
    if (!x || !colors || !x->current_colors)
        return;
    find_theme_manager();
    send_theme_manager("zarnthemeupdatebegin");
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys_ordered(colors, &count, &keys);
    const t_jrgba black{0, 0, 0, 1};
    for (long i = 0; i < count; ++i) {
        t_jrgba colour{};
        if (dictionary_getdefjrgba(colors, keys[i], &colour, &black) != 0)
            continue;
        object *block = nullptr;
        // A colour already known keeps its block and has the new value copied over it. Just a new
        // name allocates one, so repeated updates do not grow the table.
        if (hashtab_lookup(x->current_colors, keys[i], &block) != 0 || !block) {
            block = static_cast<object *>(sysmem_newptrclear(sizeof(t_jrgba)));
            if (!block)
                continue;
            hashtab_storeflags(x->current_colors, keys[i], block, 2);
        }
        std::memcpy(block, &colour, sizeof colour);
        // A host colour the interface-colour file does not name becomes a theme colour of its own.
        symbol *id = gensym(zarn_default_generate_dynamic_color_string(keys[i]->name));
        // The update is tried first, and the colour is created when that reports failure.
        if (jcolor_setcolor(id, &colour, nullptr) != 0)
            jcolor_newnotify(id, &colour, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, "Zarn Theme Colors", nullptr);
    }
    if (keys)
        dictionary_freekeys(colors, count, keys);
    send_theme_manager("zarnthemeupdateend");
    // Must follow the loop, since the overrides read their values from current_colors.
    if (x->style_overrides && hashtab_getsize(x->style_overrides) > 0)
        apply_style_overrides(x);
}

// Sends the built-in colours down the same path as a host update, so the theme colours and
// overrides are set up before a host has sent anything.
long param_global_initializecolors(void)
{
    _dictionary *colors = dictionary_new();
    for (long i = 0; i < zarn_default_color_count(); ++i) {
        t_jrgba colour{};
        vorl::parameters::default_color_of(zarn_default_color_string(i), &colour);
        atom rgba[4];
        atom_setfloat(&rgba[0], colour.red);
        atom_setfloat(&rgba[1], colour.green);
        atom_setfloat(&rgba[2], colour.blue);
        atom_setfloat(&rgba[3], colour.alpha);
        dictionary_appendatoms(colors, zarn_default_color_symbol(i), 4, rgba);
    }
    param_global_colors_changed(param_global_getinstance(), colors);
    object_free(colors);
    return 0;
}

// Removes the binding and leaves the table itself with the instance. object_parameter_color_get
// then falls back on the default colours.
void param_global_reset_current_colors(void) { current_colors_symbol()->thing = nullptr; }

const double *param_global_get_legacy_rgba(object *, const char *name)
{
    // The returned pointer leads into this variable, so its numbers hold until the next successful
    // lookup on the same thread. Callers that need two colours must copy the first. Being per
    // thread, it needs no lock.
    static thread_local t_jrgba found;
    return name && vorl::parameters::default_color_of(name, &found) ? &found.red : nullptr;
}

// Resolves a name in three steps: through the aliases if they are built, then among the host's
// current colours, then among the built-in defaults. Returns 0 with the colour, or -1 if no step
// knows the name.
long object_parameter_color_get(object *, symbol *name, t_jrgba *out)
{
    if (!name || !out)
        return -1;
    // A name without an alias goes on unchanged, so this step can't make a lookup fail.
    if (s_aliases) {
        const auto alias = s_aliases->find(name);
        if (alias != s_aliases->end())
            name = alias->second;
    }
    if (_hashtab *current = bound_current_colors()) {
        object *block = nullptr;
        if (hashtab_lookup(current, name, &block) == 0 && block) {
            std::memcpy(out, block, sizeof *out);
            return 0;
        }
    }
    // Written before the default lookup, so after a -1 for an unknown name the alpha is 1 and the
    // other components are as the caller left them.
    out->alpha = 1.0;
    // Called for its effect: if no instance exists yet, this makes one and binds its colour table
    // for later lookups.
    param_global_getinstance();
    t_jrgba colour{};
    if (!vorl::parameters::default_color_of(name->name, &colour))
        return -1;
    // Built after the first successful fallback, so the translation above takes effect from the
    // next call.
    vorl::parameters::color_aliases();
    *out = colour;
    return 0;
}

void param_global_free_colors(void)
{
    if (s_instance && s_instance->current_colors) {
        long count = 0;
        symbol **keys = nullptr;
        hashtab_getkeys(s_instance->current_colors, &count, &keys);
        // The blocks have to be freed one at a time while the table can still be searched by name.
        for (long i = 0; i < count; ++i) {
            object *block = nullptr;
            if (hashtab_lookup(s_instance->current_colors, keys[i], &block) == 0 && block)
                sysmem_freeptr(block);
        }
        if (keys)
            sysmem_freeptr(keys);
        // Chucking drops the table without touching its values, whose memory was just freed above.
        // An object_free is enough for style_overrides below, whose memory flag makes the table
        // free its own blocks.
        hashtab_chuck(s_instance->current_colors);
        s_instance->current_colors = nullptr;
    }
    if (s_instance && s_instance->style_overrides) {
        object_free(s_instance->style_overrides);
        s_instance->style_overrides = nullptr;
    }
    // Unbinds the symbol as well, as it would otherwise lead colour lookups to the freed table.
    param_global_reset_current_colors();
    delete s_aliases;
    // The null lets color_aliases build the map anew on a later call.
    s_aliases = nullptr;
}

namespace vorl::parameters {

// Hands out the live table, creating the instance if needed. Blocks stored in it are freed by the
// table, so they must come from sysmem and not be freed by the caller. Null after
// param_global_free_colors.
_hashtab *style_overrides()
{
    auto *x = reinterpret_cast<t_param_global *>(param_global_getinstance());
    return x ? x->style_overrides : nullptr;
}

void color_aliases()
{
    if (s_aliases)
        return;
    auto *aliases = new std::unordered_map<symbol *, symbol *>;
    long count = 0;
    symbol **ids = nullptr;
    jcolor_getnames(&count, &ids);
    for (long i = 0; i < count; ++i) {
        const char *id = ids[i]->name;
        // Other interface colours share the same list, and those without the prefix get no alias.
        if (std::strncmp(id, "zarn_", 5) != 0)
            continue;
        // Skips the five characters of the prefix: "zarn_example" gives the base "example". The
        // full id and the base itself both map to it, so either spelling resolves.
        symbol *base = gensym(id + 5);
        (*aliases)[ids[i]] = base;
        (*aliases)[base] = base;
        // The colour's label is a second name users know it by.
        if (t_jcolor *colour = jcolor_lookup(ids[i]); colour && colour->label)
            (*aliases)[colour->label] = base;
    }
    if (ids)
        sysmem_freeptr(ids);
    // Published once the map is filled, so s_aliases is either null or complete.
    s_aliases = aliases;
}

}  // namespace vorl::parameters

// Goes by the class name of the device; symbols are unique, so the comparison is by pointer. No
// device gives false.
bool param_plugdevice_is_Zarn(object *device)
{
    static symbol *const zarnowner = gensym("zarnowner");
    static symbol *const kvz_device = gensym("kvz_device");
    return device && (object_classname(device) == zarnowner || object_classname(device) == kvz_device);
}

// The partner host's device hosts the object's (or the patcher's own) top-level patcher.
long object_is_in_Zarn(object *x)
{
    // A patcher stands for itself, while another object is placed through the patcher that
    // contains it. If neither gives a patcher, the answer is 0.
    object *patcher = nullptr;
    if (x && object_classname(x) == _common_symbols->s_jpatcher)
        patcher = x;
    else if (!x || object_obex_lookup(x, _common_symbols->s_pound_P, &patcher) != 0)
        patcher = nullptr;
    object *top = patcher ? jpatcher_get_toppatcher(patcher) : nullptr;
    return top && param_plugdevice_is_Zarn(jpatcher_getplugdevice(reinterpret_cast<_jpatcher *>(top))) ? 1 : 0;
}

long object_is_in_device(object *x)
{
    object *patcher = nullptr;
    if (!x || object_obex_lookup(x, _common_symbols->s_pound_P, &patcher) != 0 || !patcher)
        patcher = object_classname(x) == _common_symbols->s_jpatcher ? x : nullptr;
    object *top = patcher ? jpatcher_get_toppatcher(patcher) : nullptr;
    // Asks the top-level patcher itself, where object_is_in_Zarn goes by the class of the device
    // hosting it.
    return top && jpatcher_holdskvxd(reinterpret_cast<_jpatcher *>(top)) ? 1 : 0;
}
