// vorl_object_appearance.cpp: the global object's messages that set how things look and how patching
// behaves: the legacy box colour palette, the theme colours, the patching settings of typing and
// clicking into boxes, and the size of new patchers.
#include <cstdint>

#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "patcher/editing/jpatcher_newdefault.h"
#include "patcher/model/boxcolor_palette.h"
#include "views/settings/views_settings.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// "boxcolor index red green blue flag": components of 0 to 255 widened to 16 bits; entries 1 to 15.
void vorl_boxcolor(t_vorl *, long index, long red, long green, long blue, long flag)
{
    if (index < 1 || index > 15)
        return;
    auto wide = [](long component) { return static_cast<unsigned short>((component & 0xFF) << 8); };
    const t_rgbcolor colour{wide(red), wide(green), wide(blue)};
    boxcolor_setcolor(index, &colour, flag ? 1 : 0);
}

void vorl_getboxcolor(t_vorl *, long index, symbol *name)
{
    object *target = vorl::symbol_boundobject(name);
    if (index < 0 || index > 15 || !target)
        return;
    t_rgbcolor colour{};
    vorl::patcher::boxcolor_entry(index, &colour);
    atom av[3];
    atom_setlong(av, colour.red >> 8);
    atom_setlong(av + 1, colour.green >> 8);
    atom_setlong(av + 2, colour.blue >> 8);
    typedmess(target, gensym("list"), 3, av);
}

// "setcolor name red green blue alpha": exactly a name and four numbers.
void vorl_setcolor(t_vorl *, symbol *, long ac, atom *av)
{
    if (ac != 5 || atom_gettype(av) != AT_SYMBOL)
        return;
    const t_jrgba colour{atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3), atom_getfloat(av + 4)};
    jcolor_setcolor(atom_getsym(av), &colour, nullptr);
}

void vorl_autoboxedit(t_vorl *, long on)
{
    vorl::views::Settings settings = vorl::views::views_settings();
    settings.autoboxedit_patching = on ? 1 : 0;
    vorl::views::views_set_settings(settings);
}

void vorl_selecttextonclick(t_vorl *, long on)
{
    vorl::views::Settings settings = vorl::views::views_settings();
    settings.selecttextonclick_patching = on ? 1 : 0;
    vorl::views::views_set_settings(settings);
}

void vorl_getautoboxedit(t_vorl *, symbol *name)
{
    vorl_reply_int(name, vorl::views::views_settings().autoboxedit_patching);
}

void vorl_getselecttextonclick(t_vorl *, symbol *name)
{
    vorl_reply_int(name, vorl::views::views_settings().selecttextonclick_patching);
}

// The sizes are taken as 16-bit numbers, as older start-up files wrote them; 100 or less is refused.
void set_default_size(long &size, long value)
{
    if (const auto narrow = static_cast<int16_t>(value); narrow > 100)
        size = narrow;
}
void vorl_setdefaultpatcherwidth(t_vorl *, long w) { set_default_size(jpatcher_defaultsize().width, w); }
void vorl_setdefaultpatcherheight(t_vorl *, long h) { set_default_size(jpatcher_defaultsize().height, h); }
void vorl_getdefaultpatcherwidth(t_vorl *, symbol *name) { vorl_reply_int(name, jpatcher_defaultsize().width); }
void vorl_getdefaultpatcherheight(t_vorl *, symbol *name) { vorl_reply_int(name, jpatcher_defaultsize().height); }

// Older patchers are imported at their own font sizes: the scale is 1.
void vorl_getimportfontscale(t_vorl *, symbol *name) { vorl_reply_float(name, 1.0); }

}  // namespace

void vorl_add_appearance_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_boxcolor), "boxcolor", AT_LONG, AT_LONG, AT_LONG, AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(vorl_getboxcolor), "getboxcolor", AT_LONG, AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_setcolor), "setcolor", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_autoboxedit), "autoboxedit", AT_LONG, 0);
    class_addmethod(c, as_method(vorl_autoboxedit), "autoboxedit_patching", AT_LONG, 0);
    class_addmethod(c, as_method(vorl_selecttextonclick), "selecttextonclick_patching", AT_LONG, 0);
    class_addmethod(c, as_method(vorl_getautoboxedit), "getautoboxedit", AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_getautoboxedit), "getautoboxedit_patching", AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_getselecttextonclick), "getselecttextonclick_patching", AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_getimportfontscale), "getimportfontscale", AT_SYMBOL, 0);
    vorl_add_listed_messages(c, {
        {"setdefaultpatcherwidth", as_method(vorl_setdefaultpatcherwidth), AT_LONG},
        {"setdefaultpatcherheight", as_method(vorl_setdefaultpatcherheight), AT_LONG},
        {"getdefaultpatcherwidth", as_method(vorl_getdefaultpatcherwidth), AT_SYMBOL},
        {"getdefaultpatcherheight", as_method(vorl_getdefaultpatcherheight), AT_SYMBOL},
    });
}
