// textfield_text.cpp: a text field's text: the buffer it owns (grown only when a text does not fit, never
// cut), the text a view shows, and the measure dropped when it changes, before the patcher layer's
// answer to a change refits the box and tells its views and its object.
#include <cstring>

#include "patcher/boxes/jbox_textfield.h"
#include "views/textfield/textfield.h"
#include "vorl/jpatcher_api.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

// Makes room for length characters: true when the buffer holds them (grown to exactly length + 1 bytes
// when it did not), false with the old buffer kept when no larger one could be had.
bool make_room(_textfield *x, size_t length)
{
    if (static_cast<long>(length) <= x->capacity)
        return true;
    auto *grown = static_cast<char *>(sysmem_resizeptr(x->text, length + 1));
    if (!grown)
        return false;
    x->text = grown;
    x->capacity = static_cast<long>(length);
    return true;
}

// Whether a text of that length may be kept: longer ones are refused whole, never cut mid-character.
bool fits(const char *caller, size_t length)
{
    if (length <= static_cast<size_t>(vorl::views::kTextfieldMaxText))
        return true;
    error("%s: text of %zu bytes refused, a box holds at most 1 MiB", caller, length);
    return false;
}

}  // namespace

long textfield_settext(_textfield *x, const char *text)
{
    if (!x || !text)
        return -1;
    if (std::strcmp(x->text, text) == 0)
        return 0;
    const size_t length = std::strlen(text);
    if (!fits("textfield_settext", length))
        return -1;
    if (static_cast<long>(length) > x->capacity) {
        // A fresh buffer of exactly the text's size: the old one's contents need not be kept.
        auto *fresh = static_cast<char *>(sysmem_newptr(length + 1));
        if (!fresh) {
            error("textfield_settext: out of memory");
            return -4;
        }
        sysmem_freeptr(x->text);
        x->text = fresh;
        x->capacity = static_cast<long>(length);
    }
    std::memcpy(x->text, text, length + 1);
    textfield_notifytextchanged(x);
    return 0;
}

namespace {

// The text joined to the field's at its end or its start, in a buffer grown to the joined length.
long join_text(_textfield *x, const char *text, bool at_start, const char *caller)
{
    if (!x || !text)
        return -1;
    const size_t had = std::strlen(x->text), adding = std::strlen(text);
    if (!fits(caller, had + adding) || !make_room(x, had + adding))
        return -1;
    if (at_start) {
        std::memmove(x->text + adding, x->text, had + 1);
        std::memcpy(x->text, text, adding);
    } else {
        std::memcpy(x->text + had, text, adding + 1);
    }
    textfield_notifytextchanged(x);
    return 0;
}

}  // namespace

long textfield_appendtext(_textfield *x, const char *text) { return join_text(x, text, false, "textfield_appendtext"); }

long textfield_prependtext(_textfield *x, const char *text) { return join_text(x, text, true, "textfield_prependtext"); }

long textfield_gettextptr(_textfield *x, char **text, long *capacity)
{
    if (!x || !text)
        return -1;
    textfield_droplayout(x);
    *text = x->text;
    if (capacity)
        *capacity = x->capacity;
    return 0;
}

char *textfield_getptr(_textfield *x)
{
    if (!x)
        return nullptr;
    textfield_droplayout(x);
    return x->text;
}

char *textfield_getptr_forview(_textfield *x, object *view)
{
    if (!x)
        return nullptr;
    textfield_droplayout(x);
    if (view && !patcherview_get_locked(view))
        if (const char *frozen = textfield_frozentext(x))
            return const_cast<char *>(frozen);
    return x->text;
}

void textfield_notifytextchanged(_textfield *x)
{
    if (!x)
        return;
    textfield_droplayout(x);
    // What follows a change is the patcher layer's, for every field: the box refitted through the text
    // field table, which answers with this field's own fitting, and its views and object told.
    interface_textfield_textchanged(&x->ob);
}
