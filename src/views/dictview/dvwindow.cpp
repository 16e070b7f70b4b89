// dvwindow.cpp: the developer's test window of the dictionary viewer: its sample dictionary, the locked
// patcher it opens on a double click (or brings to the front), the viewer box that fills the window as
// it is resized, and a JSON file chosen in a dialog as the dictionary of the next window.
#include "views/dictview/dvwindow.h"

#include <algorithm>
#include <array>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_dialog.h"
#include "patcher/editing/jpatcher_makers.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

vorlclass *s_class = nullptr;

constexpr uint32_t filetype_json = 0x4A534F4E;  // 'JSON'

// The rectangle of the next window; a width of 0 until a window has been resized.
std::array<double, 4> s_rect{0, 0, 0, 0};

// Symbols, longs, a float, nested dictionaries, an array of plain values and an array holding a
// dictionary, a string and a number: every kind of row the viewer shows.
constexpr const char *sample_json = R"({
    "name" : "sample",
    "count" : 3,
    "ratio" : 0.75,
    "nested" : { "colour" : "red", "size" : { "width" : 640, "height" : 480 } },
    "numbers" : [ 1, 2.5, 3 ],
    "entries" : [ { "id" : 1, "label" : "first" }, 2, "text" ]
})";

// Registers the dictionary under a fresh name: from then on this object holds that registration.
_dictionary *registered(_dictionary *d)
{
    if (!d)
        return nullptr;
    symbol *name = nullptr;
    if (_dictionary *kept = dictobj_register(d, &name))
        return kept;
    object_free(&d->ob);
    return nullptr;
}

_dictionary *sample_dictionary()
{
    _dictionary *d = nullptr;
    if (dictobj_dictionaryfromstring(&d, sample_json, 1, nullptr) != VORL_ERR_NONE)
        return nullptr;
    return registered(d);
}

void *dvwindow_new(symbol *, long, atom *)
{
    auto *x = static_cast<t_dvwindow *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->patcher = nullptr;
    x->patcherview = nullptr;
    x->viewer = nullptr;
    x->dictionary = sample_dictionary();
    return x;
}

void forget_window(t_dvwindow *x)
{
    if (x->patcherview)
        object_detach_byptr(&x->ob, x->patcherview);
    if (x->patcher)
        object_detach_byptr(&x->ob, x->patcher);
    x->patcher = nullptr;
    x->patcherview = nullptr;
    x->viewer = nullptr;
}

void dvwindow_free(t_dvwindow *x)
{
    object *patcher = x->patcher;
    forget_window(x);
    if (patcher)
        object_free(patcher);
    if (x->dictionary)
        dictobj_release(x->dictionary);
}

// The viewer box fills the view: placed at 0, 0 with the view's size.
void fit_viewer(t_dvwindow *x)
{
    if (!x->patcherview || !x->viewer)
        return;
    t_rect view{};
    object_attr_get_rect(x->patcherview, gensym("rect"), &view);
    t_rect box{0, 0, view.width, view.height};
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(x->viewer), &box);
}

// The patcher of the window: locked, without scroll bars, titled "Dictionary", at the remembered
// rectangle.
object *new_window_patcher()
{
    double rect[4];
    vorl::views::dvwindow_rect(rect);
    std::array<atom, 16> args;
    long n = 0;
    atom_setsym(&args[n++], gensym("@defrect"));
    for (double v : rect)
        atom_setfloat(&args[n++], v);
    atom_setsym(&args[n++], gensym("@title"));
    atom_setsym(&args[n++], gensym_tr("Dictionary"));
    for (const char *name : {"@presentation", "@toolbarid"}) {
        atom_setsym(&args[n++], gensym(name));
        atom_setlong(&args[n++], 0);
    }
    atom_setsym(&args[n++], gensym("@noedit"));
    atom_setlong(&args[n++], 1);
    _dictionary *d = dictionary_new();
    attr_args_dictionary(d, static_cast<short>(n), args.data());
    atom arg;
    atom_setobj(&arg, d);
    auto *patcher = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("jpatcher"), 1, &arg));
    object_free(d);
    if (!patcher)
        return nullptr;
    object_attr_setchar(patcher, gensym("locked"), 1);
    object_attr_setchar(patcher, gensym("enablehscroll"), 0);
    object_attr_setchar(patcher, gensym("enablevscroll"), 0);
    return patcher;
}

void open_window(t_dvwindow *x)
{
    x->patcher = new_window_patcher();
    if (!x->patcher)
        return;
    object_attach_byptr_register(&x->ob, x->patcher, _common_symbols->s_nobox);
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(x->patcher),
                                    "@vorlclass dictionaryview @patching_rect 0 0 100 100");
    x->viewer = box ? jbox_get_object(box) : nullptr;
    if (x->viewer && x->dictionary)
        object_method(x->viewer, gensym("setdictionary"), x->dictionary);
    object_method(x->patcher, gensym("vis"));
    x->patcherview = jpatcher_get_firstview(x->patcher);
    if (x->patcherview)
        object_attach_byptr_register(&x->ob, x->patcherview, _common_symbols->s_nobox);
    fit_viewer(x);
}

void dvwindow_dblclick(t_dvwindow *x)
{
    if (x->patcher)
        object_method(x->patcher, gensym("front"));
    else
        open_window(x);
}

void dvwindow_notify(t_dvwindow *x, symbol *, symbol *message, object *sender, void *data)
{
    if (message == _common_symbols->s_free && sender == x->patcher) {
        forget_window(x);
        return;
    }
    // The patcher frees its views before it tells its clients it goes: a view gone first is only forgotten.
    if (message == _common_symbols->s_free && sender == x->patcherview) {
        x->patcherview = nullptr;
        x->viewer = nullptr;
        return;
    }
    if (message != _common_symbols->s_attr_modified || sender != x->patcherview || !data)
        return;
    if (static_cast<symbol *>(object_method(data, _common_symbols->s_getname)) != gensym("rect"))
        return;
    t_rect view{};
    object_attr_get_rect(x->patcherview, gensym("rect"), &view);
    s_rect = {view.x, view.y, view.width, view.height};
    fit_viewer(x);
}

// A JSON file chosen in a dialog becomes the dictionary of the next window; a named file is not read.
void dvwindow_read(t_dvwindow *x, symbol *, long argc, atom *)
{
    if (argc > 0)
        return;
    char name[VORL_PATH_CHARS] = "";
    short folder = 0;
    uint32_t type = 0;
    const uint32_t types[] = {filetype_json};
    if (interface_open_dialog(name, &folder, &type, types, 1) != 0)
        return;
    _dictionary *read = nullptr;
    if (dictionary_read(name, folder, &read) != VORL_ERR_NONE || !read) {
        object_error(&x->ob, "cannot read dictionary from %s", name);
        return;
    }
    if (_dictionary *kept = registered(read)) {
        if (x->dictionary)
            dictobj_release(x->dictionary);
        x->dictionary = kept;
    }
}

}  // namespace

namespace vorl::views {

void dvwindow_rect(double rect[4])
{
    if (s_rect[2] != 0) {
        std::copy(s_rect.begin(), s_rect.end(), rect);
        return;
    }
    const double fallback[4] = {200, 200, 600, 400};
    std::copy(fallback, fallback + 4, rect);
}

}  // namespace vorl::views

void dvwindow_initclass()
{
    if (s_class)
        return;
    vorlclass *c = class_new("dvwindow", as_method(dvwindow_new), as_method(dvwindow_free), sizeof(t_dvwindow),
                             nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(dvwindow_dblclick), "dblclick", AT_DIRECT, 0);
    class_addmethod(c, as_method(dvwindow_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(dvwindow_read), "read", AT_VARARGS, 0);
    class_register(_common_symbols->s_box, c);
    s_class = c;
}

void demowindow_initclass() {}
