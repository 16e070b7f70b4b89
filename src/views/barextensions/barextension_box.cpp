// barextension_box.cpp: the part of the two bar extension box classes that they share.
#include "views/barextensions/barextension_box.h"

#include <cstddef>
#include <utility>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"

namespace vorl::views {

namespace {

using vorl::as_method;

// Takes the pointer field itself, by reference, and clears it before detaching, so the field no
// longer names the object while the detach runs. An empty field is left alone.
void detach_from(_barextension *x, object *&server)
{
    if (object *o = std::exchange(server, nullptr))
        object_detach_byptr(&x->ob, o);
}

// A new file name reloads an extension patcher already made; the first opening loads it otherwise.
long set_name(_barextension *x, void *, long ac, atom *av)
{
    // Without an argument the name becomes the empty symbol, not null.
    x->name = ac > 0 && av ? atom_getsym(av) : _common_symbols->s_empty;
    if (x->patcher)
        barextension_load(x->patcher, x->name, x->attrcount, x->attrs, x->scrollbars);
    return 0;
}

// "int": opens (non-zero) or closes the installed extension through its command.
void barextension_int(_barextension *x, long n)
{
    // Ignored until the extension is installed, as its command belongs to the patcher it was
    // installed in.
    if (x->installed && x->parentpatcher)
        barextension_setopen(x->parentpatcher, x->owner, x->cmd, n);
}

// What the extension follows going away is forgotten.
void barextension_notify(_barextension *x, symbol *, symbol *message, object *sender, void *)
{
    if (message != _common_symbols->s_free || !sender)
        return;
    // Just the fields that hold the sender are cleared, each with its attachment. If the extension
    // patcher itself has gone, the next opening makes a new one.
    for (object **followed : {&x->owner, &x->patcherview, &x->retainedview, &x->patcher})
        if (*followed == sender)
            detach_from(x, *followed);
    // The owner's patcher is not attached to, so it sends no notice of its own here; it is dropped
    // along with the owner it was read from.
    if (!x->owner)
        x->ownerpatcher = nullptr;
}

// The value lives in the record at the given offset. Without a setter it is stored there directly.
void add_attr(vorlclass *c, const char *name, symbol *type, long offset, method setter = nullptr)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, setter, offset)));
}

}  // namespace

vorlclass *barextension_class_new(const BarExtensionClass &shape)
{
    using X = _barextension;
    vorlclass *c = class_new(shape.name, shape.new_fn, shape.free_fn, sizeof(X), nullptr, AT_VARARGS, 0);
    class_obexoffset_set(c, offsetof(X, obex));
    class_addmethod(c, as_method(barextension_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(barextension_notify), "notify", AT_DIRECT, 0);
    symbol *const sym = _common_symbols->s_symbol, *const chr = _common_symbols->s_char;
    // A class that must do more on a new file name supplies its own setter; otherwise the shared
    // one reloads the patcher.
    add_attr(c, "name", sym, offsetof(X, name), shape.setname ? shape.setname : as_method(set_name));
    add_attr(c, "label", sym, offsetof(X, label));
    add_attr(c, "toolbaricon", sym, offsetof(X, toolbaricon));
    add_attr(c, "cmd", sym, offsetof(X, cmd));
    add_attr(c, "before", sym, offsetof(X, before));
    add_attr(c, "spaceafter", chr, offsetof(X, spaceafter));
    add_attr(c, "scrollbars", chr, offsetof(X, scrollbars));
    // The one size attribute that differs between the classes: the shape names it and says which
    // field holds it.
    add_attr(c, shape.extent, _common_symbols->s_float64, shape.extentoffset);
    // A count and an array of symbols do not fit one offset, so this attribute works through the
    // class's getter and setter.
    class_addattr(c, static_cast<object *>(attribute_new("attrs", sym, 0, shape.getattrs, shape.setattrs)));
    return c;
}

_barextension *barextension_box_new(vorlclass *c, long argc, atom *argv, char spaceafter)
{
    auto *x = static_cast<_barextension *>(object_alloc(c));
    if (!x)
        return nullptr;
    symbol *const empty = _common_symbols->s_empty;
    // Defaults go in before the arguments are read, so an attribute that is not given holds the
    // empty symbol.
    x->name = x->label = x->toolbaricon = x->cmd = x->before = empty;
    x->spaceafter = spaceafter;
    // Must come before attr_args_process: setting "attrs" frees the old list, which has to be a
    // valid empty one by then.
    barextension_initattrs(&x->attrcount, &x->attrs);
    object *patcher = nullptr;
    if (object_obex_lookup(x, _common_symbols->s_pound_P, &patcher) == 0)
        x->parentpatcher = patcher;
    attr_args_process(x, static_cast<short>(argc), argv);
    // A unique name keeps several extension boxes apart in the registry.
    object_register(_common_symbols->s_box, symbol_unique(), &x->ob);
    return x;
}

void barextension_box_setowner(_barextension *x, object *view)
{
    static symbol *const patcher = gensym("patcher");
    // The same view again must not be attached to twice. Its patcher is still read anew below, and
    // a null view clears both fields.
    if (x->owner != view) {
        detach_from(x, x->owner);
        x->owner = view;
        if (view)
            object_attach_byptr(&x->ob, view);
    }
    x->ownerpatcher = view ? object_attr_getobj(view, patcher) : nullptr;
}

void barextension_box_makepatcher(_barextension *x, const t_rect &rect, long attrcount, symbol **attrs)
{
    // An extension patcher is made and loaded once; later openings show it again with its contents
    // as they are.
    if (x->patcher)
        return;
    x->patcher = barextension_makepatcher(x, rect);
    barextension_load(x->patcher, x->name, attrcount, attrs, x->scrollbars);
}

object *barextension_box_makeview(_barextension *x)
{
    if (!x->patcher)
        return nullptr;
    // The last view made is the one followed; an earlier one stays with whoever shows it.
    detach_from(x, x->patcherview);
    x->patcherview = barextension_createpatcherview(x, x->patcher);
    // Made with the first view and kept for later ones, so closing a shown view does not leave the
    // patcher without any.
    if (!x->retainedview) {
        x->retainedview = barextension_makeretainedpatcherview(x->patcher);
        if (x->retainedview)
            object_attach_byptr(&x->ob, x->retainedview);
    }
    return x->patcherview;
}

// Undoes the attachments without freeing anything. The patcher's pointer stays set, unlike the
// view pointers, because the extension owns the patcher and it still has to be freed.
void barextension_box_detach(_barextension *x)
{
    detach_from(x, x->owner);
    detach_from(x, x->patcherview);
    detach_from(x, x->retainedview);
    if (x->patcher)
        object_detach_byptr(&x->ob, x->patcher);
    x->ownerpatcher = nullptr;
}

}  // namespace vorl::views
