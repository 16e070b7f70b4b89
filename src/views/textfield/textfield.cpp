// textfield.cpp: the class "textfield": a field made with its box (its "owner") and optionally a
// dictionary whose "text" it takes, its attributes with their defaults, the relay of its own attribute
// changes to the box's views, and what it saves with the box.
#include "views/textfield/textfield.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jpatcher_boxnotify.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The buffer a new field starts with, terminator included.
constexpr long kFirstBuffer = 32;

// Null until textfield_initclass has run; until then textfield_new makes nothing and textfield_is
// answers false.
vorlclass *s_class = nullptr;

// Takes the owner as its first argument and, optionally, a dictionary as its second. The result is
// null when the owner is missing or memory runs out.
void *textfield_new(symbol *, long argc, atom *argv)
{
    if (argc < 1 || atom_gettype(argv) != AT_OBJECT) {
        error("textfield_new: first parameter needs to be the owner.");
        return nullptr;
    }
    auto *x = s_class ? static_cast<_textfield *>(object_alloc(s_class)) : nullptr;
    if (!x)
        return nullptr;
    // A plain pointer: textfield_free does not release the owner.
    x->owner = static_cast<object *>(atom_getobj(argv));
    x->text = static_cast<char *>(sysmem_newptr(kFirstBuffer));
    if (!x->text) {
        error("textfield_new: can't allocate text buffer.");
        object_free(x);
        return nullptr;
    }
    // The buffer has to be a valid empty string before textfield_settext can compare a new text
    // with it.
    x->text[0] = 0;
    // The capacity leaves out the terminator: 32 bytes hold 31 characters.
    x->capacity = kFirstBuffer - 1;
    x->textcolor = {0.0, 0.0, 0.0, 1.0};
    // Left and right get 4, top and bottom 3, so a box 100 wide and 20 high leaves 92 by 14 for
    // the text.
    x->textmargins[0] = x->textmargins[2] = 4.0;
    x->textmargins[1] = x->textmargins[3] = 3.0;
    x->emptytext = _common_symbols->s_empty;
    x->editonclick = 1;
    x->selectallonedit = 1;
    x->wordwrap = 1;
    x->wantsreturn = 1;
    x->visible = 1;
    x->justification = 1;
    object_obex_autostimulate_set(&x->ob, 1);
    // Comes after the defaults, so the text is set on a field that is otherwise complete. A second
    // argument that is not a dictionary, or a dictionary without "text", leaves the field empty.
    // The answer of textfield_settext is not looked at, so a refused text also gives an empty
    // field and not a failure.
    if (argc > 1 && atom_gettype(argv + 1) == AT_OBJECT) {
        auto *d = static_cast<_dictionary *>(atom_getobj(argv + 1));
        const char *text = nullptr;
        if (d && object_classname(d) == _common_symbols->s_dictionary &&
            dictionary_getstring(d, _common_symbols->s_text, &text) == 0 && text)
            textfield_settext(x, text);
    }
    return x;
}

void textfield_free(_textfield *x)
{
    sysmem_freeptr(x->text);
    x->text = nullptr;
    // The measured layout owns a font, which has to go with the field.
    textfield_droplayout(x);
}

// The field's own attribute changes, once it is ready, reach the box's views as box notifications named
// after the attribute; a change of how the text is laid out drops the measured layout first.
void textfield_notify(_textfield *x, symbol *, symbol *message, object *sender, void *data)
{
    // A change of one of these both drops the measurement and tells the views; one of the names in
    // the second list only tells them, because the measured size does not depend on it in this
    // scheme.
    static symbol *const relayout[] = {_common_symbols->s_textmargins, gensym("wordwrap"), gensym("useellipsis"),
                                       gensym("justification")};
    static symbol *const told[] = {_common_symbols->s_textcolor, gensym("noactivate"), gensym("readonly"),
                                   gensym("autoscroll"), gensym("wantsreturn"), gensym("wantstab"),
                                   gensym("underline"), _common_symbols->s_editonclick};
    // Notifications from other objects, and those that are not attribute changes, end here.
    if (message != _common_symbols->s_attr_modified || sender != &x->ob)
        return;
    // Before the field is ready the attribute's name is not even read: whatever changed, the
    // measurement is dropped and the views hear nothing.
    if (!x->ready) {
        textfield_droplayout(x);
        return;
    }
    // The data is the changed attribute, asked for its name. Without it the name stays null,
    // matches neither list, and nothing is told.
    auto *name = data ? static_cast<symbol *>(object_method(data, _common_symbols->s_getname)) : nullptr;
    bool tell = false;
    for (symbol *s : relayout)
        if (name == s) {
            // Dropped before the views are told below, so that a view which measures in response
            // gets fresh numbers.
            textfield_droplayout(x);
            tell = true;
        }
    for (symbol *s : told)
        tell = tell || name == s;
    if (!tell)
        return;
    auto *box = reinterpret_cast<t_jbox *>(x->owner);
    // A field without a box, or a box outside a patcher, has no views to tell; that is posted as
    // an error and the change itself stands.
    auto *patcher = box ? reinterpret_cast<_jpatcher *>(jbox_get_patcher(box)) : nullptr;
    if (!patcher) {
        error("textfield_notify: no patcher.");
        return;
    }
    jpatcher_boxnotify(patcher, box, name);
}

// The message form of textfield_seteditview, so isediting follows the view on this path too.
void textfield_seteditview_message(_textfield *x, object *view) { textfield_seteditview(x, view); }

// One row for each attribute that is a single char in the record: its name, its byte offset and
// its attribute flags.
struct Flag {
    const char *name;
    size_t offset;
    long flags;
};

// make_class registers each row as a char attribute, so a member added here must be declared char
// in _textfield; a wider member would be read and written only in part.
constexpr Flag kFlags[] = {
    {"editwhenunlocked", offsetof(_textfield, editwhenunlocked), 0},
    {"editonclick", offsetof(_textfield, editonclick), 0},
    {"selectallonedit", offsetof(_textfield, selectallonedit), 0},
    {"noactivate", offsetof(_textfield, noactivate), 0},
    {"readonly", offsetof(_textfield, readonly), 0},
    {"wordwrap", offsetof(_textfield, wordwrap), 0},
    {"useellipsis", offsetof(_textfield, useellipsis), 0},
    {"autoscroll", offsetof(_textfield, autoscroll), 0},
    {"wantsreturn", offsetof(_textfield, wantsreturn), 0},
    {"wantstab", offsetof(_textfield, wantstab), 0},
    {"autofixwidth", offsetof(_textfield, autofixwidth), 0},
    {"isediting", offsetof(_textfield, isediting), 0},
    {"dontsave", offsetof(_textfield, dontsave), 0},
    {"visible", offsetof(_textfield, visible), 0},
    // Set by the box header once, when the box becomes ready; no user sets it.
    {"ready", offsetof(_textfield, ready), ATTR_NOSET_USER},
    {"underline", offsetof(_textfield, underline), 0},
    {"justification", offsetof(_textfield, justification), 0},
    {"ownertextcolor", offsetof(_textfield, ownertextcolor), 0},
};

// Registers four doubles in a row starting at the offset. The colours fit as well as the margins,
// their four components being doubles laid out one after another.
void add_array(vorlclass *c, const char *name, size_t offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                 nullptr, 0, static_cast<long>(offset))));
}

// The object pointers can be read as attributes but not set by a user, since the field relies on
// them being real objects.
void add_object(vorlclass *c, const char *name, size_t offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_object, ATTR_NOSET_USER, nullptr,
                                                           nullptr, static_cast<long>(offset))));
}

// Builds and registers the class, but leaves s_class to the caller. Attributes are bound to the
// record by offset, so a member that moves within _textfield is followed by itself, while a
// renamed one has to be renamed here too.
vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("textfield", as_method(textfield_new), as_method(textfield_free), sizeof(_textfield),
                             nullptr, AT_VARARGS, 0);
    class_obexoffset_set(c, offsetof(_textfield, obex));
    add_object(c, "owner", offsetof(_textfield, owner));
    add_object(c, "editview", offsetof(_textfield, editview));
    add_array(c, "textcolor", offsetof(_textfield, textcolor));
    add_array(c, "bgcolor", offsetof(_textfield, bgcolor));
    add_array(c, "textmargins", offsetof(_textfield, textmargins));
    class_addattr(c, static_cast<object *>(attr_offset_new("emptytext", _common_symbols->s_symbol, 0, nullptr,
                                                           nullptr, offsetof(_textfield, emptytext))));
    for (const Flag &f : kFlags)
        class_addattr(c, static_cast<object *>(attr_offset_new(f.name, _common_symbols->s_char, f.flags, nullptr,
                                                               nullptr, static_cast<long>(f.offset))));
    // The names by which other objects reach the field by message. A function listed here can be
    // called with no compile-time check of its arguments, so a changed signature means checking
    // the senders of that name.
    const struct {
        method m;
        const char *name;
    } methods[] = {
        {as_method(textfield_createfont), "createfont"},
        {as_method(textfield_paint), "paint"},
        {as_method(textfield_settext), "settext"},
        {as_method(textfield_appendtext), "appendtext"},
        {as_method(textfield_prependtext), "prependtext"},
        {as_method(textfield_gettextptr), "gettextptr"},
        {as_method(textfield_getptr), "getptr"},
        {as_method(textfield_getptr_forview), "getptr_forview"},
        {as_method(textfield_seteditview_message), "seteditview"},
        {as_method(textfield_notifytextchanged), "textchanged"},
        {as_method(textfield_notify), "notify"},
        {as_method(textfield_getlayoutinfo), "getlayoutinfo"},
        {as_method(textfield_appendtodictionary), "appendtodictionary"},
    };
    for (const auto &m : methods)
        class_addmethod(c, m.m, m.name, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void textfield_initclass()
{
    // The static's initialiser runs on the first call only, so later calls do not register the
    // class again; the same expression sets s_class.
    static vorlclass *const made = s_class = make_class();
    (void)made;
}

// Compares the class itself and not its name, so another class that is also called "textfield" is
// answered with false, and interface_textfield_impl.cpp then leaves it to the patcher layer.
bool textfield_is(object *x) { return x && s_class && object_class(x) == s_class; }

// Sets the view and the isediting flag together; a null view means that editing has ended.
void textfield_seteditview(_textfield *x, object *view)
{
    if (!x)
        return;
    x->editview = view;
    x->isediting = view != nullptr;
}

void textfield_droplayout(_textfield *x)
{
    if (x && x->layout.font)
        jfont_destroy(x->layout.font);
    // Only the font marks the measurement as valid, so the old numbers may stay. Clearing the
    // pointer also keeps a second call from destroying the same font twice.
    if (x)
        x->layout.font = nullptr;
}

const char *textfield_frozentext(_textfield *x)
{
    object *owner = x ? x->owner : nullptr;
    // Tests that the owner has the attribute at all before reading it as an object; an attribute
    // holding no object gives null as well. The text is handed on as that object answers it,
    // without a copy made here.
    if (!owner || !object_attr_get(owner, _common_symbols->s_frozen_text))
        return nullptr;
    object *frozen = object_attr_getobj(owner, _common_symbols->s_frozen_text);
    return frozen ? static_cast<const char *>(object_method(frozen, _common_symbols->s_getptr)) : nullptr;
}

void textfield_appendtodictionary(_textfield *x, _dictionary *d)
{
    // Writes the field's own text even when the owner has a frozen one. The dontsave flag is not
    // consulted here.
    if (x && d)
        dictionary_appendstring(d, _common_symbols->s_text, x->text);
}
