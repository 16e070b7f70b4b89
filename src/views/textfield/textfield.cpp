// textfield.cpp: the stand-in text field: an object of class "textfield" in "nobox" made with its box
// (its "owner"), holding the colours, margins and switches of the text it will show, the view that edits
// it, and answering the text it shows in a view.
#include "views/textfield/textfield.h"

#include <cstddef>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_textfield.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

void *textfield_new(object *owner)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, _common_symbols->s_textfield);
    auto *x = c ? static_cast<_textfield *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    x->owner = owner;
    x->textcolor = {0.0, 0.0, 0.0, 1.0};
    x->emptytext = _common_symbols->s_empty;
    x->wordwrap = 1;
    x->autoscroll = 1;
    return x;
}

void textfield_free(_textfield *x) { sysmem_freeptr(x->text); }

const char *textfield_getptr(_textfield *x) { return x->text ? x->text : ""; }

// "settext": the field keeps a copy of the text; a text that differs is then followed by its box and
// heard of by its views and its object. A copy that cannot be made keeps the old text.
void textfield_settext(_textfield *x, const char *text)
{
    if (!text)
        text = "";
    if (std::strcmp(textfield_getptr(x), text) == 0)
        return;
    char *copy = nullptr;
    if (*text) {
        const size_t length = std::strlen(text);
        copy = static_cast<char *>(sysmem_newptr(length + 1));
        if (!copy)
            return;
        std::memcpy(copy, text, length + 1);
    }
    sysmem_freeptr(x->text);
    x->text = copy;
    interface_textfield_textchanged(&x->ob);
}

// Every view shows the one text the field keeps: no view is editing it apart from the others.
const char *textfield_getptr_forview(_textfield *x, object *) { return interface_textfield_gettext(&x->ob); }

// "seteditview": the view that now edits the text, or none; "isediting" follows.
void textfield_seteditview(_textfield *x, object *view)
{
    x->editview = view;
    x->isediting = view != nullptr;
}

struct Switch {
    const char *name;
    size_t offset;
};

constexpr Switch kSwitches[] = {
    {"isediting", offsetof(_textfield, isediting)},
    {"ready", offsetof(_textfield, ready)},
    {"dontsave", offsetof(_textfield, dontsave)},
    {"useellipsis", offsetof(_textfield, useellipsis)},
    {"editonclick", offsetof(_textfield, editonclick)},
    {"selectallonedit", offsetof(_textfield, selectallonedit)},
    {"noactivate", offsetof(_textfield, noactivate)},
    {"editwhenunlocked", offsetof(_textfield, editwhenunlocked)},
    {"readonly", offsetof(_textfield, readonly)},
    {"wordwrap", offsetof(_textfield, wordwrap)},
    {"autoscroll", offsetof(_textfield, autoscroll)},
    {"wantsreturn", offsetof(_textfield, wantsreturn)},
    {"wantstab", offsetof(_textfield, wantstab)},
    {"underline", offsetof(_textfield, underline)},
    {"justification", offsetof(_textfield, justification)},
    {"autofixwidth", offsetof(_textfield, autofixwidth)},
};

void add_array(vorlclass *c, const char *name, size_t offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                 nullptr, 0, static_cast<long>(offset))));
}

vorlclass *make_class()
{
    vorlclass *c = class_new("textfield", vorl::as_method(textfield_new), vorl::as_method(textfield_free),
                             sizeof(_textfield), nullptr, AT_OBJECT, 0);
    class_obexoffset_set(c, offsetof(_textfield, obex));
    class_addattr(c, static_cast<object *>(attr_offset_new("owner", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(_textfield, owner))));
    class_addattr(c, static_cast<object *>(attr_offset_new("editview", _common_symbols->s_object,
                                                           0, nullptr, nullptr,
                                                           offsetof(_textfield, editview))));
    add_array(c, "textcolor", offsetof(_textfield, textcolor));
    add_array(c, "bgcolor", offsetof(_textfield, bgcolor));
    add_array(c, "textmargins", offsetof(_textfield, textmargins));
    class_addattr(c, static_cast<object *>(attr_offset_new("emptytext", _common_symbols->s_symbol, 0, nullptr,
                                                           nullptr, offsetof(_textfield, emptytext))));
    for (const Switch &s : kSwitches)
        class_addattr(c, static_cast<object *>(attr_offset_new(s.name, _common_symbols->s_char, 0, nullptr, nullptr,
                                                               static_cast<long>(s.offset))));
    class_addmethod(c, vorl::as_method(textfield_getptr), "getptr", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(textfield_settext), "settext", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(textfield_getptr_forview), "getptr_forview", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(textfield_seteditview), "seteditview", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void textfield_initclass()
{
    static vorlclass *const made = make_class();
    (void)made;
}
