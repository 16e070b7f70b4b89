// jpatcher_errors.cpp: the patcher's obtrusive errors, kept as dictionaries in arrival order. Without
// a window the errors stay with the patcher, for its window to show when it opens.
#include "patcher/jpatcher_errors.h"

#include <cstring>

#include "vorl/dictionary.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

symbol *key(const char *name) { return gensym(name); }

// Compares the whole text, case included, and nothing else: the same message from another object
// counts as a duplicate.
bool has_message(_linklist *errors, const char *message)
{
    for (long i = 0, n = linklist_getsize(errors); i < n; ++i) {
        const char *text = nullptr;
        auto *d = static_cast<_dictionary *>(linklist_getindex(errors, i));
        if (dictionary_getstring(d, key("message"), &text) == 0 && text && std::strcmp(text, message) == 0)
            return true;
    }
    return false;
}

object *still_valid(object *x) { return x && x->magic == OBJECT_MAGIC ? x : nullptr; }

}  // namespace

void jpatcher_error_obtrusive_owner(_jpatcher *p, object *x, const char *message, object *owner, long param,
                                    const char *linktext, const char *hyperlink, symbol *dontshowid)
{
    if (!p || !message)
        return;
    // The list is made with the first error; if that fails, the error is dropped.
    if (!p->obtrusiveerrors && !(p->obtrusiveerrors = linklist_new()))
        return;
    if (has_message(p->obtrusiveerrors, message))
        return;
    _dictionary *d = dictionary_new();
    if (!d)
        return;
    constexpr long referred = 1;
    // The flag keeps the record from owning the object, so freeing the record does not free it.
    // The entry is written for a null object too, whereas a null owner gets no entry.
    dictionary_appendobject_flags(d, key("object"), x, referred);
    if (owner)
        dictionary_appendobject_flags(d, key("owner"), owner, referred);
    dictionary_appendlong(d, key("param"), param);
    dictionary_appendstring(d, key("message"), message);
    if (linktext)
        dictionary_appendstring(d, key("linktext"), linktext);
    if (hyperlink)
        dictionary_appendstring(d, key("hyperlink"), hyperlink);
    if (dontshowid)
        dictionary_appendsym(d, key("dontshowid"), dontshowid);
    linklist_append(p->obtrusiveerrors, d);
}

// Posting comes before the duplicate check, so a repeated error is posted each time but kept once.
// The "%s" stops percent signs in the message from being read as formats. Without an object the
// patcher is named in the post, but the record still holds null.
void jpatcher_error_obtrusive(_jpatcher *p, object *x, const char *message, const char *linktext,
                              const char *hyperlink, symbol *dontshowid)
{
    if (!p || !message)
        return;
    object_error(x ? x : &p->p_ob, "%s", message);
    jpatcher_error_obtrusive_owner(p, x, message, nullptr, 0, linktext, hyperlink, dontshowid);
}

long jpatcher_obtrusiveerror_count(_jpatcher *p)
{
    return p && p->obtrusiveerrors ? linklist_getsize(p->obtrusiveerrors) : 0;
}

long jpatcher_get_obtrusiveerror(_jpatcher *p, long index, object **x, const char **message, object **owner,
                                 long *param, const char **linktext, const char **hyperlink, symbol **dontshowid)
{
    // The object and message are cleared before the index is checked, so they are null on a -1
    // return; the other outputs are then untouched.
    if (x)
        *x = nullptr;
    if (message)
        *message = nullptr;
    // The count is 0 for a null patcher, so this test also keeps a null p from being followed
    // below.
    if (index < 0 || index >= jpatcher_obtrusiveerror_count(p))
        return -1;
    auto *d = static_cast<_dictionary *>(linklist_getindex(p->obtrusiveerrors, index));
    object *found = nullptr;
    if (x && dictionary_getobject(d, key("object"), &found) == 0)
        *x = still_valid(found);
    if (owner) {
        // Cleared again because the object lookup may have filled it; otherwise a record without
        // an owner could report the object as its owner.
        found = nullptr;
        dictionary_getobject(d, key("owner"), &found);
        *owner = still_valid(found);
    }
    if (message)
        dictionary_getstring(d, key("message"), message);
    if (param && dictionary_getlong(d, key("param"), param) != 0)
        *param = 0;
    // These last three are not cleared first, so a caller that wants null for an absent key should
    // set them to null beforehand.
    if (linktext)
        dictionary_getstring(d, key("linktext"), linktext);
    if (hyperlink)
        dictionary_getstring(d, key("hyperlink"), hyperlink);
    if (dontshowid)
        dictionary_getsym(d, key("dontshowid"), dontshowid);
    return 0;
}
