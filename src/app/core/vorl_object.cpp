// vorl_object.cpp: the global object "vorl": its class, its instance with the process-wide settings as
// hidden attributes, the placeholders bound beside it, and the messages by which the start-up files fill the name table and the legacy font tables and font
// maps, the file formats, sniffers and kinds and the key shortcuts, and the diagnostics run; saving asks
// it to wrap device files in their containers and to sort patchers as they are saved.
#include "app/core/vorl_object.h"
#include "app/core/palloxdummy.h"
#include "app/core/vorlurl.h"
#include "app/core/vorl_object_definitions.h"
#include "app/core/vorl_object_messages.h"
#include "app/core/vorl_object_extras.h"
#include "app/core/vorl_object_support.h"
#include "app/core/interface.h"
#include "app/core/overdrive.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "desktop/desktop_settings.h"
#include "desktop/file_dialogs.h"
#include "files/filetypes/filetypes.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "files/path/searchpath_prefs.h"
#include "files/settings/files_settings.h"
#include "kernel/base/object_valid.h"
#include "kernel/nametab/nametab.h"
#include "kernel/base/method_cast.h"
#include "kernel/utils/fuzzy_floatcmp.h"
#include "patcher/document/jpatcher_dictwrite.h"
#include "patcher/document/jpatcher_save.h"
#include "views/glue/toolkit_settings.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/filewatcher.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics_values.h"
#include "vorl/keyfeed.h"
#include "vorl/message.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/typedcall.h"

// The value behind the attribute "refreshrate". It is a global and not a field of t_vorl, so the
// attribute needs a getter and setter of its own.
double g_vorl_flushrate = 30;
int8_t g_vorl_dbenable = 1;

namespace {

vorlclass *s_vorl_class = nullptr;
// The one instance, set by m_obj_init; vorl_new does not set it.
t_vorl *s_vorl = nullptr;

// The symbol serves twice: as the name under which new methods are marked in vorl_initclass, and
// as the attribute that vorl_method_listed sets back to 0.
symbol *s_undocumented()
{
    static symbol *const s = gensym("undocumented");
    return s;
}

vorl_err vorl_refreshrate_get(t_vorl *, object *, long *ac, atom **av)
{
    char alloc = 0;
    // Makes room for one atom when the caller brought none; the caller then owns it.
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return VORL_ERR_OUT_OF_MEM;
    atom_setfloat(*av, g_vorl_flushrate);
    return VORL_ERR_NONE;
}

// A rate that is no number, or below one frame a second, is kept: the application runs the system
// queue thirty times a second for it.
vorl_err vorl_refreshrate_set(t_vorl *, object *, long ac, atom *av)
{
    if (ac > 0 && av) {
        const double rate = atom_getfloat(av);
        // Limits the rate from above alone. A NaN compares false with the limit and so is stored
        // as it came, and a negative rate is stored too; whoever reads the global must allow for
        // both.
        g_vorl_flushrate = rate > vorl_highest_refreshrate ? vorl_highest_refreshrate : rate;
    }
    return VORL_ERR_NONE;
}

// The main-thread queue and the scheduler's poll run once per event interval: a longer one would keep
// the quit that a signal asks for, and every deferred call, waiting as long, so it is held to a second.
vorl_err vorl_eventinterval_set(t_vorl *x, object *, long ac, atom *av)
{
    if (ac > 0 && av)
        x->eventinterval = std::clamp<int64_t>(atom_getlong(av), 0, vorl_longest_eventinterval);
    return VORL_ERR_NONE;
}

// The font messages reach the drawing interface's tables, which belong to no object.
long vorl_fontinfo(t_vorl *, long number, symbol *name) { return fontinfo_add(number, name); }
long vorl_fontinfomake(t_vorl *, symbol *s) { return fontinfo_makefile(s); }
long vorl_fontinfomakecode(t_vorl *, symbol *s) { return fontinfo_makecode(s); }
long vorl_fontmap(t_vorl *, symbol *from, symbol *to) { return fontmap_add(from, to); }
long vorl_genericfontmap(t_vorl *, symbol *from, symbol *to) { return fontmap_addgeneric(from, to); }
long vorl_savefontmap(t_vorl *, symbol *from, symbol *to) { return fontmap_addsave(from, to); }
long vorl_genericsavefontmap(t_vorl *, symbol *from, symbol *to) { return fontmap_addsavegeneric(from, to); }
void vorl_debugrepaints(t_vorl *, long on) { jgraphics_setdebugrepaints(on); }
void vorl_coalescerepaintrectangles(t_vorl *, long on) { jgraphics_setcoalescerepaintrectangles(on); }
void vorl_triggerrepaintsfrommainthread(t_vorl *, long on) { jgraphics_settriggerrepaintsfrommainthread(on); }
void vorl_filewatcher_dump(t_vorl *, long value) { filewatcher_dump(value); }
void vorl_dumppathcache(t_vorl *) { path_dumppathcache(); }
void vorl_useslowbutcompletesearching(t_vorl *, long on)
{
    // The settings are read as a whole, changed in one field and written back, so the other fields
    // keep their values. vorl_setdlgtofilepath works the same way.
    vorl::files::Settings settings = vorl::files::files_settings();
    settings.slowbutcompletesearching = on ? 1 : 0;
    vorl::files::files_set_settings(settings);
}
// Any value but 0 is stored as 1, so readers may compare with 1.
void vorl_dbenable(t_vorl *, long on) { g_vorl_dbenable = on ? 1 : 0; }
// Answers whether the path cache is on, as an integer to the object bound to the name.
void vorl_getenablepathcache(t_vorl *, symbol *name)
{
    // The answer goes to the object bound to the name, not back to the sender; with no object
    // bound it is dropped.
    vorl_reply_int(name, vorl::files::files_settings().enablepathcache);
}

// The file dialogs' folders: whether save dialogs follow the document's folder, asked by name, and a
// folder remembered for a kind of dialog.
void vorl_setdlgtofilepath(t_vorl *, long on)
{
    vorl::desktop::Settings settings = vorl::desktop::desktop_settings();
    settings.setdlgtofilepath = on ? 1 : 0;
    vorl::desktop::desktop_set_settings(settings);
}

void vorl_getsetdlgtofilepath(t_vorl *, symbol *name)
{
    vorl_reply_int(name, vorl::desktop::desktop_settings().setdlgtofilepath);
}
void vorl_setdialogpath(t_vorl *, symbol *key, symbol *pathname) { fileutils_setdialogpath(key, pathname); }

// "fileformat": suffix, type, an optional integer of flags, an optional description, then kind names.
void vorl_fileformat(t_vorl *, symbol *, long ac, atom *av)
{
    // The suffix and the type are both required symbols; without them the message is ignored.
    if (ac < 2 || atom_gettype(av) != AT_SYMBOL || atom_gettype(av + 1) != AT_SYMBOL)
        return;
    long i = 2;
    long flags = 0;
    // A number in third place is taken as flags, a float being cut to an integer; anything else
    // leaves flags at 0 and is looked at again as the description.
    if (i < ac && (atom_gettype(av + i) == AT_LONG || atom_gettype(av + i) == AT_FLOAT))
        flags = atom_getlong(av + i++);
    symbol *description = nullptr;
    // The first symbol after the flags is the description, so kinds cannot be given without one.
    // With "a b 1 c d e" the flags are 1, the description is c and the kinds are d and e; with "a
    // b c" the description is c and there are no kinds.
    if (i < ac && atom_gettype(av + i) == AT_SYMBOL)
        description = atom_getsym(av + i++);
    std::vector<symbol *> kinds;
    // Atoms that are not symbols are passed over here without ending the list.
    for (; i < ac; ++i)
        if (atom_gettype(av + i) == AT_SYMBOL)
            kinds.push_back(atom_getsym(av + i));
    // With no kinds the count is 0 and the pointer may be null, so the count is what tells how
    // many to read.
    fileformat_addmulti(atom_getsym(av), atom_getsym(av + 1), flags, description, static_cast<long>(kinds.size()),
                        kinds.data());
}
void vorl_definesniffer(t_vorl *x, symbol *s, long ac, atom *av) { fileformat_definesniffer(&x->ob, s, ac, av); }
void vorl_definekind(t_vorl *x, symbol *s, long ac, atom *av) { filekind_define(&x->ob, s, ac, av); }
void vorl_dumpkinds(t_vorl *) { filekind_dump(); }
void vorl_sortpatcherdictonsave(t_vorl *, long on) { jpatcher_setsortdictonsave(on); }

// "shortcut": a key, then the message it stands for; a key alone defines nothing.
void vorl_shortcut(t_vorl *, symbol *, long ac, atom *av)
{
    // The first atom is the key and the rest the message: of four atoms, one is the key and ac - 1
    // = 3 are passed from av + 1.
    if (ac >= 2)
        shortcut_addentry(av, ac - 1, av + 1);
}

// Store the object of the first atom: the window layer keeps it current.
vorl_err vorl_activewindow_set(t_vorl *x, object *, long ac, atom *av)
{
    // Anything but an object clears the field, so sending no value is the way to say that no
    // window is active. The pointer is stored as it is, so it must be renewed or cleared when the
    // window goes.
    x->activewindow = ac > 0 && av && atom_gettype(av) == AT_OBJECT ? static_cast<object *>(atom_getobj(av)) : nullptr;
    return VORL_ERR_NONE;
}

// The fields as attributes, none of them shown in the inspector. Those kept by code alone cannot be set
// by message.
void add_attributes(vorlclass *c)
{
    using vorl::as_method;
    const auto *syms = _common_symbols;
    // Keeps a user's message from setting the attribute, while code can still set it.
    constexpr long by_code = ATTR_NOSET_USER;
    // One row per attribute that maps straight to a field of t_vorl. The type must match the
    // field's C type, since the value is read and written at the offset by that type.
    struct Field {
        const char *name;
        symbol *type;
        long flags;
        long offset;
        const char *default_text;  // null: none stated
    };
    // The default texts for the font panel repeat what vorl_new puts into the fields, "Arial" and
    // 12, so the two places must be changed together.
    const Field fields[] = {
        {"activenonfloatingwindow", syms->s_object, by_code, offsetof(t_vorl, activenonfloatingwindow), nullptr},
        {"fontpanelfontname", syms->s_symbol, by_code, offsetof(t_vorl, fontpanelfontname), "Arial"},
        {"fontpanelfontsize", syms->s_float64, by_code, offsetof(t_vorl, fontpanelfontsize), "12"},
        {"mixerlatency", syms->s_float64, 0, offsetof(t_vorl, mixerlatency), nullptr},
        {"mixerramptime", syms->s_float64, 0, offsetof(t_vorl, mixerramptime), nullptr},
        {"locked", syms->s_long, 0, offsetof(t_vorl, locked), nullptr},
        {"fontpanelfontface", syms->s_char, by_code, offsetof(t_vorl, fontpanelfontface), "0"},
        {"mixerparallel", syms->s_char, 0, offsetof(t_vorl, mixerparallel), nullptr},
        {"mixerasyncmode", syms->s_char, 0, offsetof(t_vorl, mixerasyncmode), nullptr},
        {"mixergbitmode", syms->s_char, 0, offsetof(t_vorl, mixergbitmode), nullptr},
        {"openvorlzip", syms->s_char, 0, offsetof(t_vorl, openvorlzip), nullptr},
        {"scrollbarmode", syms->s_char, 0, offsetof(t_vorl, scrollbarmode), nullptr},
        {"arrowkeysscrollpatcher", syms->s_char, 0, offsetof(t_vorl, arrowkeysscrollpatcher), nullptr},
        {"nativefontpanel", syms->s_char, 0, offsetof(t_vorl, nativefontpanel), nullptr},
        {"quitting", syms->s_char, by_code, offsetof(t_vorl, quitting), "0"},
        {"isruntime", syms->s_char, 0, offsetof(t_vorl, isruntime), nullptr},
        {"islib", syms->s_char, 0, offsetof(t_vorl, islib), nullptr},
        {"vorlurlproxy", syms->s_symbol, 0, offsetof(t_vorl, vorlurlproxy), nullptr},
        {"disablevirtualmidisources", syms->s_char, 0, offsetof(t_vorl, disablevirtualmidisources), nullptr},
        {"disablevirtualmididestinations", syms->s_char, 0, offsetof(t_vorl, disablevirtualmididestinations),
         nullptr},
        {"quickrecord_state", syms->s_char, 0, offsetof(t_vorl, quickrecord_state), nullptr},
    };
    // Made apart from the table because it has a setter of its own; reading still goes straight to
    // the field. The same holds for "eventinterval", whose setter limits the value.
    class_addattr(c, static_cast<object *>(attr_offset_new("activewindow", syms->s_object, by_code, nullptr,
                                                           as_method(vorl_activewindow_set),
                                                           offsetof(t_vorl, activewindow))));
    class_addattr(c, static_cast<object *>(attr_offset_new("eventinterval", syms->s_long, 0, nullptr,
                                                           as_method(vorl_eventinterval_set),
                                                           offsetof(t_vorl, eventinterval))));
    for (const Field &f : fields) {
        class_addattr(c, static_cast<object *>(attr_offset_new(f.name, f.type, f.flags, nullptr, nullptr, f.offset)));
        // The default is an attribute of the attribute, so it can be added once class_addattr has
        // put the attribute into the class, not earlier.
        if (f.default_text)
            class_attr_addattr_parse(c, f.name, "default", f.type, 0, f.default_text);
    }
    // Four doubles in a row, red, green, blue and alpha, set together by jgraphics_attr_setrgba.
    class_addattr(c, static_cast<object *>(attr_offset_array_new("fontpanelfontcolor", syms->s_float64, 4, by_code,
                                                                 nullptr, as_method(jgraphics_attr_setrgba), 0,
                                                                 offsetof(t_vorl, fontpanelfontcolor))));
    // Opaque black; its last number agrees with the alpha that vorl_new sets.
    class_attr_addattr_parse(c, "fontpanelfontcolor", "default", syms->s_float64, 0, "0. 0. 0. 1.");
    class_attr_addattr_parse(c, "fontpanelfontcolor", "paint", syms->s_long, 0, "1");
    for (const char *midi : {"disablevirtualmidisources", "disablevirtualmididestinations"})
        class_attr_addattr_parse(c, midi, "documented", syms->s_long, 0, "1");
    // Made without an offset, because the value lives in g_vorl_flushrate.
    class_addattr(c, static_cast<object *>(attribute_new("refreshrate", syms->s_float64, 0,
                                                         as_method(vorl_refreshrate_get),
                                                         as_method(vorl_refreshrate_set))));
    for (const Field &f : fields)
        class_attr_addattr_parse(c, f.name, "invisible", syms->s_long, 0, "1");
    // These four are made outside the table, so the loop above does not reach them; another
    // attribute added by hand must be named here to stay out of the inspector.
    for (const char *name : {"activewindow", "eventinterval", "fontpanelfontcolor", "refreshrate"})
        class_attr_addattr_parse(c, name, "invisible", syms->s_long, 0, "1");
}

}  // namespace

// Makes an instance and gives the fields their starting values. It needs s_vorl_class, so
// vorl_initclass must have run. It binds no name and stores nothing in s_vorl; m_obj_init does
// that. Null when the allocation fails.
t_vorl *vorl_new()
{
    auto *x = static_cast<t_vorl *>(object_alloc(s_vorl_class));
    if (!x)
        return nullptr;
    // Written straight to the field and so past the setter's limits; a new starting value must
    // itself lie between 0 and the longest interval.
    x->eventinterval = 2;
    x->fontpanelfontname = gensym("Arial");
    x->fontpanelfontsize = 12;
    x->mixerlatency = 30;
    x->mixerramptime = 10;
    // The alpha; with 0 here the font panel's colour would be fully transparent.
    x->fontpanelfontcolor[3] = 1;
    x->locked = 1;
    x->openvorlzip = 1;
    x->scrollbarmode = 2;
    x->isruntime = 1;
    // The text settings start as the empty symbol and not as null, so that code reading their
    // names has a symbol to read.
    x->vorlurlproxy = ps_;
    x->pbs = gensym("production");
    x->videoengine = ps_;
    x->gfxengine = ps_;
    x->glengine = ps_;
    x->defaultglcontext = ps_;
    return x;
}

// Builds the class in a fixed order: the families marked undocumented, the listed messages, the
// attributes, then the registration. The classes of the placeholder and of vorlurl follow, so that
// m_obj_init can make the placeholder right after this returns.
void vorl_initclass()
{
    using vorl::as_method;
    vorlclass *c = class_new("vorl", as_method(vorl_new), nullptr, sizeof(t_vorl), nullptr, 0);
    // The older families are kept out of listings: every message added until the sticky is cleared is
    // marked undocumented, unless listed explicitly.
    class_sticky(c, _common_symbols->s_sticky_method, s_undocumented(),
                 static_cast<object *>(attribute_new_long("undocumented", _common_symbols->s_long, 0, 1)));
    // Each of these calls adds one family while the sticky mark is on. A message in one of them
    // that should appear in listings has to be unmarked with vorl_method_listed.
    vorl_add_quit_messages(c);
    vorl_add_shortcut_messages(c);
    vorl_add_identity_messages(c);
    vorl_add_ignored_messages(c);
    vorl_add_overdrive_messages(c);
    vorl_add_sched_messages(c);
    vorl_add_diagnostic_messages(c);
    vorl_add_command_messages(c);
    vorl_add_keycommand_messages(c);
    vorl_add_doc_messages(c);
    vorl_add_browser_messages(c);
    vorl_add_file_command_messages(c);
    vorl_add_preference_command_messages(c);
    vorl_add_menu_filler_messages(c);
    vorl_add_listing_messages(c);
    vorl_add_plugscan_messages(c);
    vorl_add_document_messages(c);
    vorl_add_link_messages(c);
    vorl_add_device_messages(c);
    vorl_add_support_messages(c);
    vorl_add_appearance_messages(c);
    vorl_add_extras_messages(c);
    vorl_add_record_messages(c);
    vorl_add_theme_messages(c);
    vorl::app::add_interface_messages(c);
    // Ends the marking. A family added below this line would show up in listings, and one moved
    // above it would vanish from them.
    class_sticky_clear(c, _common_symbols->s_sticky_method, nullptr);
    // Each row gives the message name, its function and up to four argument types. Types left out
    // are zero and end the list, so a row with empty braces takes no arguments. The types must fit
    // the function's parameters after the object, as the cast by as_method hides any difference
    // from the compiler.
    vorl_add_messages(c, {
        {"objectfile", as_method(vorl_objectfile), {AT_SYMBOL, AT_SYMBOL, AT_SYMBOL_OPT, AT_SYMBOL_OPT}},
        {"classnamehelpcategory", as_method(nametab_defineclassnamehelpcategory), {AT_SYMBOL, AT_SYMBOL}},
        {"texthelpcategory", as_method(nametab_definetexthelpcategory), {AT_SYMBOL, AT_SYMBOL}},
        {"taghelpcategory", as_method(nametab_definetaghelpcategory), {AT_SYMBOL, AT_SYMBOL}},
        {"generalhelpcategory", as_method(nametab_definegeneralhelpcategory), {AT_SYMBOL, AT_SYMBOL}},
        {"categoryhelp", as_method(nametab_definehelpnameforcategory), {AT_SYMBOL, AT_SYMBOL, AT_SYMBOL}},
        {"runfuzzyfloatcmptests", as_method(vorl_runfuzzyfloatcmptests), {}},
        {"fontinfo", as_method(vorl_fontinfo), {AT_LONG, AT_SYMBOL}},
        {"fontinfomake", as_method(vorl_fontinfomake), {AT_SYMBOL}},
        {"fontinfomakecode", as_method(vorl_fontinfomakecode), {AT_SYMBOL}},
        {"fontmap", as_method(vorl_fontmap), {AT_SYMBOL, AT_SYMBOL}},
        {"genericfontmap", as_method(vorl_genericfontmap), {AT_SYMBOL, AT_SYMBOL}},
        {"savefontmap", as_method(vorl_savefontmap), {AT_SYMBOL, AT_SYMBOL}},
        {"genericsavefontmap", as_method(vorl_genericsavefontmap), {AT_SYMBOL, AT_SYMBOL}},
        {"debugrepaints", as_method(vorl_debugrepaints), {AT_LONG}},
        {"setmaxdeferredpaintrects", as_method(vorl_set_maxdeferredpaintrects), {AT_LONG}},
        {"enablefontfallback", as_method(vorl_set_enablefontfallback), {AT_LONG}},
        {"coalescerepaintrectangles", as_method(vorl_coalescerepaintrectangles), {AT_LONG}},
        {"triggerrepaintsfrommainthread", as_method(vorl_triggerrepaintsfrommainthread), {AT_LONG}},
        {"fileformat", as_method(vorl_fileformat), {AT_VARARGS}},
        {"definesniffer", as_method(vorl_definesniffer), {AT_VARARGS}},
        {"definekind", as_method(vorl_definekind), {AT_VARARGS}},
        {"dumpkinds", as_method(vorl_dumpkinds), {}},
        {"sortpatcherdictonsave", as_method(vorl_sortpatcherdictonsave), {AT_LONG}},
        {"shortcut", as_method(vorl_shortcut), {AT_VARARGS}},
        {"setsearchpath", as_method(path_setsearchpath), {AT_VARARGS}},
        {"setsearchpath_nonrecursive", as_method(path_setsearchpath), {AT_VARARGS}},
        {"sethelppath", as_method(path_sethelppath), {AT_SYMBOL_OPT}},
        {"setactionpath", as_method(path_setactionpath), {AT_SYMBOL_OPT}},
        {"sendapppath", as_method(path_sendapppath), {AT_SYMBOL}},
        {"filewatcher_dump", as_method(vorl_filewatcher_dump), {AT_LONG}},
        {"dumppathcache", as_method(vorl_dumppathcache), {}},
        {"useslowbutcompletesearching", as_method(vorl_useslowbutcompletesearching), {AT_LONG}},
        {"getenablepathcache", as_method(vorl_getenablepathcache), {AT_SYMBOL}},
        {"db.enable", as_method(vorl_dbenable), {AT_LONG}},
        {"setdlgtofilepath", as_method(vorl_setdlgtofilepath), {AT_LONG}},
        {"getsetdlgtofilepath", as_method(vorl_getsetdlgtofilepath), {AT_SYMBOL}},
        {"setdialogpath", as_method(vorl_setdialogpath), {AT_SYMBOL, AT_SYMBOL}},
    });
    vorl_add_definition_messages(c);
    add_attributes(c);
    run_class_registration(c);
    class_register(_common_symbols->s_nobox, c);
    // vorl_new allocates from this pointer, so it must be set before the first instance is made.
    s_vorl_class = c;
    palloxdummy_initclass();
    vorlurl_initclass();
}

// Makes the class and the one instance, and binds the names through which other code finds them.
// When the instance cannot be made nothing is bound: vorl_get goes on answering null and no
// placeholder exists.
void m_obj_init()
{
    vorl_initclass();
    t_vorl *x = vorl_new();
    if (!x)
        return;
    s_vorl = x;
    // From here on a message sent to the name "vorl" reaches the instance.
    gensym("vorl")->thing = &x->ob;
    // Registered under a fresh unique name, so that it cannot clash with another object in
    // "nobox"; the fixed name is the binding above.
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    symbol *pallox = gensym("pallox");
    // An object already bound to "pallox" is kept, so a placeholder does not push out one that
    // came first.
    if (!pallox->thing)
        pallox->thing = palloxdummy_new();
    // Both names get the same object at this moment. They are separate bindings: when "pallox" is
    // bound to another object later, "plq" still holds this one.
    gensym("plq")->thing = pallox->thing;
}

// Null until m_obj_init has made the instance.
t_vorl *vorl_get() { return s_vorl; }

// Reads the binding of the symbol and not s_vorl, so it answers whatever object is bound at the
// time, or null.
object *vorl_bound_object() { return static_cast<object *>(_common_symbols->s_vorl->thing); }

// How the "get" messages answer: the caller names a receiver, and the value arrives there as an
// "int" message. A name with no object bound to it drops the reply without an error.
void vorl_reply_int(symbol *name, long value)
{
    if (object *target = vorl::symbol_boundobject(name))
        object_method_long(target, _common_symbols->s_int, value, nullptr);
}

void vorl_reply_float(symbol *name, double value)
{
    // symbol_boundobject decides whether there is a receiver, so the binding is not used
    // unchecked.
    if (object *target = vorl::symbol_boundobject(name))
        object_method_double(target, _common_symbols->s_float, value, nullptr);
}

// Sends the selector alone, without arguments, for answers in which the message name itself is the
// information.
void vorl_reply_selector(symbol *name, symbol *selector)
{
    if (object *target = vorl::symbol_boundobject(name))
        typedmess(target, selector, 0, nullptr);
}

// Sets back the mark that the sticky attribute put on the method. The method must have been added
// already; for a name the class does not have, nothing happens.
void vorl_method_listed(vorlclass *c, const char *name)
{
    if (object *m = class_getmethod_object(c, gensym(name)))
        object_attr_setlong(m, s_undocumented(), 0);
}

void vorl_add_messages(vorlclass *c, std::initializer_list<VorlMessage> messages)
{
    // All four types are passed for every message, and the closing 0 ends the list when all four
    // are in use.
    for (const VorlMessage &m : messages)
        class_addmethod(c, m.fn, m.name, m.args[0], m.args[1], m.args[2], m.args[3], 0);
}

// For messages that are to be listed although their family is added while the sticky mark is on.
// Each takes a single argument type.
void vorl_add_listed_messages(vorlclass *c, std::initializer_list<VorlListedMessage> messages)
{
    for (const VorlListedMessage &m : messages) {
        class_addmethod(c, m.fn, m.name, m.arg, 0);
        // Has to follow class_addmethod, since the mark sits on the method object which that call
        // makes.
        vorl_method_listed(c, m.name);
    }
}

// Passes the names on to the name table. The help and tab names are optional in the message, so
// nametab_add must accept whatever stands for a missing one. The answer is 0 whatever the table
// did with the entry.
long vorl_objectfile(t_vorl *, symbol *object_name, symbol *file, symbol *help, symbol *tab)
{
    nametab_add(object_name, file, help, tab);
    return 0;
}

void vorl_runfuzzyfloatcmptests(t_vorl *) { fuzzy_floatcmp_runtests(); }
