// kept_textfield.cpp: the text field that keeps its text, for tests that type into boxes headless.
#include "support/patcher/kept_textfield.h"

#include <string>

#include "kernel/base/method_cast.h"
#include "support/kernel/class_stand_in.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

using vorl::as_method;

// Implements a text field without a view: it remembers the owner it was made with and keeps its
// own copy of the text it is given. Its class is built once, then put under the field's name for
// each test that asks, and from there boxes make their fields by name.
struct kept_field {
    object ob;
    object *owner;
    std::string *text;
};

// The constructor allocates from this pointer, so it must be set before the class can be found by
// name.
vorlclass *g_field = nullptr;

void *field_new(object *owner)
{
    auto *x = static_cast<kept_field *>(object_alloc(g_field));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->text = new std::string;
    return x;
}
void field_free(kept_field *x) { delete x->text; }
// A null text empties the field.
void field_settext(kept_field *x, const char *text) { x->text->assign(text ? text : ""); }
// The pointer belongs to the field and holds until the next "settext" or the field's end.
const char *field_getptr(kept_field *x) { return x->text->c_str(); }

}  // namespace

void kept_textfield_up()
{
    static vorlclass *const field = g_field = [] {
        vorlclass *c = class_new("textfield", as_method(field_new), as_method(field_free), sizeof(kept_field), nullptr,
                                 AT_OBJECT, 0);
        class_addattr(c, static_cast<object *>(attr_offset_new("owner", _common_symbols->s_object, 0, nullptr, nullptr,
                                                               offsetof(kept_field, owner))));
        class_addmethod(c, as_method(field_settext), "settext", AT_DIRECT, 0);
        class_addmethod(c, as_method(field_getptr), "getptr", AT_DIRECT, 0);
        return c;
    }();
    stand_in_class(_common_symbols->s_nobox, field);
}

}  // namespace vorl::test
