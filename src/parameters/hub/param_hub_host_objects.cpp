// param_hub_host_objects.cpp: what a host addresses through the hub besides values: the remote-like
// objects (remotes and modulators) by count and box path, the file parameters by long name (their
// files opened, cleared, decoded and their progress shown), and the keyboard focus and selection
// between the host's own view and the boxes.
#include <algorithm>

#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"

namespace {

const auto &syms() { return g_parameter_symbols; }

// Turns a stored object pointer back into its record. It holds only for pointers made with &r->ob,
// as wantsfocus does for x->focused.
_param_object *as_record(object *x) { return reinterpret_cast<_param_object *>(x); }

// Remote-like objects.

template <std::vector<object *> param_hub_slot::*Kind, int64_t param_hub_slot::*Count>
long getcount(_param_hub *x, int64_t *count)
{
    // Gathers first if needed, so the count is of a filled slot. A negative stored count goes out
    // as 0, and so does a hub with no current slot.
    param_hub_ensure_gathered(x);
    if (count)
        *count = x->current ? std::max<int64_t>(0, x->current->*Count) : 0;
    return 0;
}

// Position of the object at a box path in the current slot's list of this kind. Unlike getcount it
// does not gather, so it answers from the slot as it stands. The return value is 0 either way, so
// a caller tells a miss by *index being -1. With three remotes and a path that resolves to the
// last one, *index is 2.
template <std::vector<object *> param_hub_slot::*Kind>
long getindex(_param_hub *x, symbol *path, int64_t *index)
{
    if (!index)
        return 0;
    *index = -1;
    object *o = x->patcher && path ? jpatcher_resolveobj_boxpath(reinterpret_cast<_jpatcher *>(x->patcher), path)
                                   : nullptr;
    if (!o || !x->current)
        return 0;
    const auto &kind = x->current->*Kind;
    if (const auto at = std::find(kind.begin(), kind.end(), o); at != kind.end())
        *index = at - kind.begin();
    return 0;
}

// Asks the remotes in the current slot to link again. Entries can be null, hence the test before
// each message.
long resendremotes(_param_hub *x)
{
    static symbol *const relink = gensym("relink");
    if (x->current)
        for (object *o : x->current->remotes)
            if (o)
                object_method(o, relink);
    return 0;
}

// File references: the current list's file parameter of that long name, when it has an owner.

_param_object *fileref(_param_hub *x, const char *name)
{
    // The name is turned into a symbol because the table is keyed by symbol. A record without an
    // owner counts as not found, which lets the callers below use r->owner without testing it.
    object *found = nullptr;
    if (!name || !x->current || hashtab_lookup(x->current->filerefs.get(), gensym(name), &found) != 0 || !found)
        return nullptr;
    auto *r = reinterpret_cast<_param_object *>(found);
    return r->owner ? r : nullptr;
}

// A stored count of -1 means the file parameters have not been counted yet and triggers a gather.
// A count of 0 is a real answer and does not gather again.
long getfilerefcount(_param_hub *x, int64_t *count)
{
    if (!x->current || x->current->fileref_count == -1)
        param_hub_gatherandswap(x);
    if (count)
        *count = x->current ? std::max<int64_t>(0, x->current->fileref_count) : 0;
    return 0;
}

// Does not gather, so a host asks for the count first. Out of range, *text is the empty string and
// not null. Otherwise it points at the symbol's own characters, which the caller must not free.
// The index is checked against both the count, which may be -1, and the list's real size.
long getfilerefname(_param_hub *x, long i, const char **text)
{
    if (!text)
        return 0;
    *text = "";
    if (x->current && i >= 0 && i < x->current->fileref_count &&
        static_cast<size_t>(i) < x->current->fileref_list.size())
        *text = x->current->fileref_list[static_cast<size_t>(i)]->parameter_longname->name;
    return 0;
}

// The three fields change at once; the owner's value follows at once, or at the end of a restore.
void change_fileref(_param_hub *x, _param_object *r, symbol *path, symbol *displayname, symbol *displaypath)
{
    r->parameter_fileref_path = path;
    r->parameter_fileref_displayname = displayname;
    r->parameter_fileref_displaypath = displaypath;
    // During a restore the owner is not written here. The path waits in the cache as a one-atom
    // array under the long name, the key by which parameters are identified elsewhere.
    if (x->restore_cache) {
        atom a;
        atom_setsym(&a, path);
        hashtab_store(x->restore_cache, r->parameter_longname, &atomarray_new(1, &a)->ob);
        return;
    }
    param_hub_write_fileref(r, path);
}

// A null text becomes the empty symbol, so openfileref never puts a null symbol in the record's
// three fields.
symbol *text_symbol(const char *text) { return gensym(text ? text : ""); }

// The path comes last here but first in change_fileref, so keep the reordering in the call when
// touching either signature.
long openfileref(_param_hub *x, const char *name, const char *displayname, const char *displaypath, const char *path)
{
    if (_param_object *r = fileref(x, name))
        change_fileref(x, r, text_symbol(path), text_symbol(displayname), text_symbol(displaypath));
    return 0;
}

// Takes the same route as openfileref, so a clear during a restore is also held in the cache.
long clearfileref(_param_hub *x, const char *name)
{
    symbol *empty = _common_symbols->s_empty;
    if (_param_object *r = fileref(x, name))
        change_fileref(x, r, empty, empty, empty);
    return 0;
}

// Progress is set as an attribute of the owner, whereas the decoding flag further down is kept on
// the parameter record itself.
long filerefprogress(_param_hub *x, const char *name, long progress)
{
    static symbol *const filerefprogress = gensym("filerefprogress");
    if (_param_object *r = fileref(x, name))
        object_attr_setlong(r->owner, filerefprogress, progress);
    return 0;
}

// For an unknown name *mode is left as it was, so the caller must give it a starting value.
long filerefdecodemode(_param_hub *x, const char *name, long *mode)
{
    static symbol *const decodemode = gensym("decodemode");
    if (_param_object *r = fileref(x, name); r && mode)
        *mode = object_attr_getlong(r->owner, decodemode);
    return 0;
}

// One body serves both the begin and the end message. The flag is a plain 1 or 0 and not a depth:
// two begins followed by one end leave it at 0.
template <long Decoding>
long filerefdecode(_param_hub *x, const char *name)
{
    static symbol *const indecode = gensym("fileref_indecode");
    if (_param_object *r = fileref(x, name))
        object_obex_storelong(r, indecode, Decoding);
    return 0;
}

// Focus and selection.

void drop_focus(_param_hub *x)
{
    // x->focused names the one record whose parameter_focus this hub has set, so the flag and the
    // pointer must be cleared together.
    if (x->focused)
        as_record(x->focused)->parameter_focus = 0;
    x->focused = nullptr;
}

// A null record means that nothing wants the focus any more. The old record is released before the
// new one is marked, so asking again for the same record still ends with its flag at 1.
long wantsfocus(_param_hub *x, _param_object *r)
{
    drop_focus(x);
    if (!r)
        return 0;
    r->parameter_focus = 1;
    x->focused = &r->ob;
    static symbol *const deviceselected = gensym("deviceselected");
    static symbol *const focus = gensym("focus");
    // An index of -1 means the host has no number for this parameter, so only the device as a
    // whole is selected. A record with index 5 sends focus with 5, widened to pointer size because
    // object_method passes untyped arguments.
    if (x->plug_device) {
        if (r->parameter_index == -1)
            object_method(x->plug_device, deviceselected);
        else
            object_method(x->plug_device, focus, reinterpret_cast<void *>(static_cast<intptr_t>(r->parameter_index)));
    }
    return 0;
}

long setparamactive(_param_hub *x, _param_object *r, long flag)
{
    static symbol *const setparamactive = gensym("setparamactive");
    if (!r || !x->plug_device || r->parameter_index == -1)
        return 0;
    atom args[2];
    atom_setlong(&args[0], static_cast<long>(r->parameter_index));
    atom_setlong(&args[1], flag);
    object_method_typed(x->plug_device, setparamactive, 2, args, nullptr);
    return 0;
}

object *first_view_of(object *patcher) { return patcher ? jpatcher_get_firstview(patcher) : nullptr; }

// The earlier focus is dropped even when the call then fails with -1, which happens for an index
// without a box or a box that is not showing.
long selectparambyindex(_param_hub *x, long index)
{
    drop_focus(x);
    object *box = param_hub_box_of(param_hub_active_at(x, index));
    object *view = box ? first_view_of(jbox_get_patcher(reinterpret_cast<t_jbox *>(box))) : nullptr;
    static symbol *const isboxshowing = gensym("isboxshowing");
    // The view's method is looked up first, so a view that lacks it is treated like one where the
    // box is hidden.
    method ask = view ? zgetfn(view, isboxshowing) : nullptr;
    if (!ask || !vorl::as_fn<long (*)(object *, object *)>(ask)(view, box))
        return -1;
    jbox_grabfocus(reinterpret_cast<t_jbox *>(box));
    return 0;
}

// A parameter box that handles its own focus is left to it; any other click selects the device.
long boxclicked(_param_hub *x, object *box)
{
    static symbol *const focusgained = gensym("focusgained");
    static symbol *const select = gensym("select");
    static symbol *const deviceselected = gensym("deviceselected");
    object *o = box ? jbox_get_object(reinterpret_cast<t_jbox *>(box)) : nullptr;
    object *record = nullptr;
    // All four conditions must hold: a UI class, its own focus handler, the parameter attribute
    // switched on and a record attached. The hub's focus is then left untouched.
    if (o && (object_class(o)->flags & CLASS_FLAG_UI) && zgetfn(o, focusgained) &&
        object_attr_getlong(o, _common_symbols->s_parameter_enable) &&
        object_obex_lookup(o, syms().u_parameter, &record) == 0 && record)
        return 0;
    drop_focus(x);
    object *patcher = nullptr;
    // Only an object without a focus handler gets its patcher's view selected. A null box skips
    // this step but still selects the device below.
    if (o && !zgetfn(o, focusgained) && object_obex_lookup(o, _common_symbols->s_pound_P, &patcher) == 0)
        if (object *view = first_view_of(patcher))
            object_method(view, select);
    if (x->plug_device)
        object_method(x->plug_device, deviceselected);
    return 0;
}

// The plug device is not told, since this clears only the patcher's view and the hub's own focus.
long unselectdevice(_param_hub *x)
{
    static symbol *const unfocusall = gensym("unfocusall");
    if (object *view = first_view_of(x->patcher))
        object_method(view, unfocusall);
    drop_focus(x);
    return 0;
}

}  // namespace

// Tells the host that a file parameter has a new path. The record must be the one the current list
// holds under its long name, so a record not yet gathered, or one hidden by another of the same
// name, sends nothing.
void param_hub_fileref_changed(_param_object *r)
{
    static symbol *const fileref_changed = gensym("fileref_changed");
    auto *x = r && r->owner ? reinterpret_cast<_param_hub *>(param_object_get_hub(r)) : nullptr;
    if (!x || !x->plug_device || fileref(x, r->parameter_longname->name) != r)
        return;
    atom args[2];
    atom_setsym(&args[0], r->parameter_longname);
    atom_setsym(&args[1], r->parameter_fileref_path);
    object_method_typed(x->plug_device, fileref_changed, 2, args, nullptr);
}

void param_hub_add_host_object_methods(vorlclass *c)
{
    using vorl::as_method;
    using slot = param_hub_slot;
    // Callers reach these functions by the strings, so those must not change. Each getcount
    // instance must pair a list with its own count field.
    const struct {
        method fn;
        const char *name;
    } methods[] = {
        {as_method(getcount<&slot::remotes, &slot::remote_count>), "getremotecount"},
        {as_method(getindex<&slot::remotes>), "getremoteindex"},
        {as_method(resendremotes), "resendremotes"},
        {as_method(getcount<&slot::modulators, &slot::modulator_count>), "getmodulatecount"},
        {as_method(getindex<&slot::modulators>), "getmodulateindex"},
        {as_method(getfilerefcount), "getfilerefcount"},
        {as_method(getfilerefname), "getfilerefname"},
        {as_method(openfileref), "openfileref"},
        {as_method(clearfileref), "clearfileref"},
        {as_method(filerefprogress), "filerefprogress"},
        {as_method(filerefdecodemode), "filerefdecodemode"},
        {as_method(filerefdecode<1>), "filerefdecode_begin"},
        {as_method(filerefdecode<0>), "filerefdecode_end"},
        {as_method(wantsfocus), "wantsfocus"},
        {as_method(setparamactive), "setparamactive"},
        {as_method(selectparambyindex), "selectparambyindex"},
        {as_method(boxclicked), "boxclicked"},
        {as_method(unselectdevice), "unselectdevice"},
    };
    for (const auto &m : methods)
        class_addmethod(c, m.fn, m.name, AT_DIRECT, 0);
}
