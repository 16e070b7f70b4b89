// textfield_text.cpp: a text field's text: the buffer it owns (grown only when a text does not fit, never
// cut), the text a view shows, and what follows a change: the box refitted as the field's rules say, its
// views and its object told.
#include <algorithm>
#include <cstring>

#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/interface/interface_preferences.h"
#include "views/textfield/textfield.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace {

symbol *s_textchanged() { static symbol *const s = gensym("textchanged"); return s; }

t_jbox *owner_box(_textfield *x) { return reinterpret_cast<t_jbox *>(x->owner); }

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

// A box edited in unlocked patchers follows its text: its height always; its width grows too while the
// text is edited, when the preference "autofixwidth" and the field's own allow it, up to a little before
// the right edge of the editing view's visible canvas (the patcher's first view when no view edits it).
void refit(_textfield *x, t_jbox *box)
{
    static symbol *const getvisiblecanvasrect = gensym("getvisiblecanvasrect");
    constexpr double kUnlimited = 1e9;
    constexpr double kRoomAtTheRight = 5.0;
    double widest = kUnlimited;
    bool grows = false;
    object *view = nullptr;
    if (x->isediting && interface_preferences_getlong(_common_symbols->s_autofixwidth) && x->autofixwidth) {
        grows = true;
        view = x->editview ? x->editview : jpatcher_get_firstview(jbox_get_patcher(box));
        if (view) {
            t_rect visible{}, in_view{};
            object_method(view, getvisiblecanvasrect, &visible);
            jbox_get_rect_for_view(box, view, &in_view);
            widest = visible.x + visible.width - in_view.x - kRoomAtTheRight;
        }
    }
    const bool presenting = view && patcherview_get_presentation(view);
    if (jbox_get_presentation(box)) {
        t_rect r{};
        jbox_get_presentation_rect(box, &r);
        textfield_sizeboxtofittext(x, _common_symbols->s_presentation_rect, r.width,
                                   grows && presenting ? widest : r.width);
    }
    t_rect r{};
    jbox_get_patching_rect(box, &r);
    textfield_sizeboxtofittext(x, _common_symbols->s_patching_rect, r.width, grows && !presenting ? widest : r.width);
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
    t_jbox *box = owner_box(x);
    if (!x->ready || !box)
        return;
    auto *patcher = reinterpret_cast<_jpatcher *>(jbox_get_patcher(box));
    if (patcher) {
        if (x->editwhenunlocked)
            refit(x, box);
        jpatcher_boxnotify(patcher, box, s_textchanged());
    }
    if (zgetfn(&box->b_ob, s_textchanged()))
        object_method(&box->b_ob, s_textchanged());
}
