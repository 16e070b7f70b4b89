// vorl_object.cpp: the global object "vorl": its class, its instance with the process-wide settings,
// and the messages by which the start-up files fill the name table and the legacy font tables and font
// maps, the file formats, sniffers and kinds and the key shortcuts, and the diagnostics run; saving asks
// it to wrap device files in their containers and to sort patchers as they are saved.
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_definitions.h"

#include <cstddef>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "files/path/searchpath_prefs.h"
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
#include "vorl/keyfeed.h"
#include "vorl/message.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/typedcall.h"

double g_vorl_flushrate = 30;

namespace {

vorlclass *s_vorl_class = nullptr;

vorl_err vorl_refreshrate_get(t_vorl *, object *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return VORL_ERR_OUT_OF_MEM;
    atom_setfloat(*av, g_vorl_flushrate);
    return VORL_ERR_NONE;
}

vorl_err vorl_refreshrate_set(t_vorl *, object *, long ac, atom *av)
{
    if (ac > 0 && av)
        g_vorl_flushrate = atom_getfloat(av);
    return VORL_ERR_NONE;
}

// "quit" lets the current event end first; the application object then ends the main loop. (The
// windows, which would be asked to close first, are not built yet.)
void vorl_doquit(t_vorl *, symbol *, long, atom *)
{
    if (auto *application = static_cast<object *>(_common_symbols->s_vorlapplication->thing))
        object_method(application, gensym("quit"), reinterpret_cast<void *>(1));
}
void vorl_quit(t_vorl *x, symbol *, long, atom *) { defer_low(x, vorl::as_method(vorl_doquit), nullptr, 0, nullptr); }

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
void vorl_useslowbutcompletesearching(t_vorl *, long on) { g_vorl_use_slow_but_complete_searching = on ? 1 : 0; }
// Answers whether the path cache is on, as an integer to the object bound to the name.
void vorl_getenablepathcache(t_vorl *, symbol *name)
{
    if (auto *target = name ? static_cast<object *>(name->thing) : nullptr)
        object_method_long(target, gensym("int"), g_vorl_enablepathcache, nullptr);
}

// "fileformat": suffix, type, an optional integer of flags, an optional description, then kind names.
void vorl_fileformat(t_vorl *, symbol *, long ac, atom *av)
{
    if (ac < 2 || atom_gettype(av) != AT_SYMBOL || atom_gettype(av + 1) != AT_SYMBOL)
        return;
    long i = 2;
    long flags = 0;
    if (i < ac && (atom_gettype(av + i) == AT_LONG || atom_gettype(av + i) == AT_FLOAT))
        flags = atom_getlong(av + i++);
    symbol *description = nullptr;
    if (i < ac && atom_gettype(av + i) == AT_SYMBOL)
        description = atom_getsym(av + i++);
    std::vector<symbol *> kinds;
    for (; i < ac; ++i)
        if (atom_gettype(av + i) == AT_SYMBOL)
            kinds.push_back(atom_getsym(av + i));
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
    if (ac >= 2)
        shortcut_addentry(av, ac - 1, av + 1);
}

// "makekvxd": the device kind's name, the file name, its path id and, optionally, the browser text.
void vorl_makekvxd(t_vorl *, symbol *, long ac, atom *av)
{
    if (ac < 3 || atom_gettype(av) != AT_SYMBOL || atom_gettype(av + 1) != AT_SYMBOL)
        return;
    symbol *browser = ac > 3 && atom_gettype(av + 3) == AT_SYMBOL ? atom_getsym(av + 3) : nullptr;
    jpatcher_makekvxd(atom_getsym(av), atom_getsym(av + 1), static_cast<short>(atom_getlong(av + 2)), browser);
}

}  // namespace

t_vorl *vorl_new()
{
    auto *x = static_cast<t_vorl *>(object_alloc(s_vorl_class));
    if (!x)
        return nullptr;
    x->eventinterval = 2;
    x->fontpanelfontname = gensym("Arial");
    x->fontpanelfontsize = 12;
    x->mixerlatency = 30;
    x->mixerramptime = 10;
    x->fontpanelfontcolor[3] = 1;
    x->locked = 1;
    x->openvorlzip = 1;
    x->scrollbarmode = 2;
    x->isruntime = 1;
    x->vorlurlproxy = ps_;
    x->pbs = gensym("production");
    return x;
}

void vorl_initclass()
{
    using vorl::as_method;
    vorlclass *c = class_new("vorl", as_method(vorl_new), nullptr, sizeof(t_vorl), nullptr, 0);
    class_addmethod(c, as_method(vorl_objectfile), "objectfile", AT_SYMBOL, AT_SYMBOL, AT_SYMBOL_OPT, AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(nametab_defineclassnamehelpcategory), "classnamehelpcategory", AT_SYMBOL, AT_SYMBOL,
                    0);
    class_addmethod(c, as_method(nametab_definetexthelpcategory), "texthelpcategory", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(nametab_definetaghelpcategory), "taghelpcategory", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(nametab_definegeneralhelpcategory), "generalhelpcategory", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(nametab_definehelpnameforcategory), "categoryhelp", AT_SYMBOL, AT_SYMBOL, AT_SYMBOL,
                    0);
    class_addmethod(c, as_method(vorl_runfuzzyfloatcmptests), "runfuzzyfloatcmptests", 0);
    class_addmethod(c, as_method(vorl_fontinfo), "fontinfo", AT_LONG, AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_fontinfomake), "fontinfomake", AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_fontinfomakecode), "fontinfomakecode", AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_fontmap), "fontmap", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_genericfontmap), "genericfontmap", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_savefontmap), "savefontmap", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_genericsavefontmap), "genericsavefontmap", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_debugrepaints), "debugrepaints", AT_LONG, 0);
    class_addmethod(c, as_method(vorl_set_maxdeferredpaintrects), "setmaxdeferredpaintrects", AT_LONG, 0);
    class_addmethod(c, as_method(vorl_set_enablefontfallback), "enablefontfallback", AT_LONG, 0);
    class_addmethod(c, as_method(vorl_coalescerepaintrectangles), "coalescerepaintrectangles", AT_LONG, 0);
    class_addmethod(c, as_method(vorl_triggerrepaintsfrommainthread), "triggerrepaintsfrommainthread", AT_LONG, 0);
    class_addmethod(c, as_method(vorl_fileformat), "fileformat", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_definesniffer), "definesniffer", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_definekind), "definekind", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_dumpkinds), "dumpkinds", 0);
    class_addmethod(c, as_method(vorl_sortpatcherdictonsave), "sortpatcherdictonsave", AT_LONG, 0);
    class_addmethod(c, as_method(vorl_makekvxd), "makekvxd", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_shortcut), "shortcut", AT_VARARGS, 0);
    class_addmethod(c, as_method(path_setsearchpath), "setsearchpath", AT_VARARGS, 0);
    class_addmethod(c, as_method(path_setsearchpath), "setsearchpath_nonrecursive", AT_VARARGS, 0);
    class_addmethod(c, as_method(path_sethelppath), "sethelppath", AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(path_setactionpath), "setactionpath", AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(path_sendapppath), "sendapppath", AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_filewatcher_dump), "filewatcher_dump", AT_LONG, 0);
    // The font panel publishes the font chosen in it here, where the font tools watch for it.
    class_addattr(c, static_cast<object *>(attr_offset_new("fontpanelfontname", _common_symbols->s_symbol, 0, nullptr,
                                                           nullptr, offsetof(t_vorl, fontpanelfontname))));
    class_addattr(c, static_cast<object *>(attr_offset_new("fontpanelfontsize", _common_symbols->s_float64, 0, nullptr,
                                                           nullptr, offsetof(t_vorl, fontpanelfontsize))));
    class_addattr(c, static_cast<object *>(attr_offset_array_new("fontpanelfontcolor", _common_symbols->s_float64, 4,
                                                                 0, nullptr, nullptr, 0,
                                                                 offsetof(t_vorl, fontpanelfontcolor))));
    class_addattr(c, static_cast<object *>(attr_offset_new("eventinterval", _common_symbols->s_long, 0, nullptr,
                                                           nullptr, offsetof(t_vorl, eventinterval))));
    class_addattr(c, static_cast<object *>(attribute_new("refreshrate", _common_symbols->s_float64, 0,
                                                         as_method(vorl_refreshrate_get),
                                                         as_method(vorl_refreshrate_set))));
    class_addmethod(c, as_method(vorl_quit), "quit", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_dumppathcache), "dumppathcache", 0);
    class_addmethod(c, as_method(vorl_useslowbutcompletesearching), "useslowbutcompletesearching", AT_LONG, 0);
    class_addmethod(c, as_method(vorl_getenablepathcache), "getenablepathcache", AT_SYMBOL, 0);
    vorl_add_definition_messages(c);
    class_register(_common_symbols->s_nobox, c);
    s_vorl_class = c;
}

void m_obj_init()
{
    vorl_initclass();
    t_vorl *x = vorl_new();
    if (!x)
        return;
    symbol *name = gensym("vorl");
    name->thing = &x->ob;
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
}

long vorl_objectfile(t_vorl *, symbol *object_name, symbol *file, symbol *help, symbol *tab)
{
    nametab_add(object_name, file, help, tab);
    return 0;
}

void vorl_runfuzzyfloatcmptests(t_vorl *) { fuzzy_floatcmp_runtests(); }
