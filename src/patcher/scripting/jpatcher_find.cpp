// jpatcher_find.cpp: the box-matching step of the patcher's find and the walk that applies it to a
// patcher tree, gathering the boxes found in the patcher itself and a count per subpatcher.
#include "patcher/scripting/jpatcher_find.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "patcher/boxes/jbox_textfield.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/class.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Candidates are compared in their first 2047 bytes, as a 2048-byte buffer holds them.
constexpr size_t kCandidateMax = 2047;

// ASCII letters only, as in a UTF-8 locale: bytes of other characters are left alone, and no locale
// is consulted per byte.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void lower_in_place(std::string &text)
{
    for (char &c : text)
        c = lower(c);
}

// The candidate's first kCandidateMax bytes, found without reading further.
std::string_view bounded(const char *candidate) { return {candidate, strnlen(candidate, kCandidateMax)}; }

// Whether the text, its letters taken in lower case as it is read, starts with the lower-cased pattern.
bool starts_folded(std::string_view text, std::string_view pattern)
{
    for (size_t i = 0; i < pattern.size(); ++i)
        if (lower(text[i]) != pattern[i])
            return false;
    return true;
}

// The candidate is compared where it lies, its letters folded as they are read: nothing is copied.
bool matches(const jpatcher_find_record &r, const char *candidate)
{
    const std::string_view text = bounded(candidate);
    const std::string_view pattern = r.pattern;
    if (r.flags & JPATCHER_FIND_CASESENSITIVE)
        return r.flags & JPATCHER_FIND_WHOLETEXT ? text == pattern : text.find(pattern) != std::string_view::npos;
    if (r.flags & JPATCHER_FIND_WHOLETEXT)
        return text.size() == pattern.size() && starts_folded(text, pattern);
    for (size_t at = 0; at + pattern.size() <= text.size(); ++at)
        if (starts_folded(text.substr(at), pattern))
            return true;
    return false;
}

bool box_matches(jpatcher_find_record &r, t_jbox *box, object *x)
{
    // The box's own object is a live object: its class is read without the checked lookup. Boxes of a
    // class mostly come in runs, whose class name is compared once.
    if (r.flags & JPATCHER_FIND_CLASSNAME) {
        vorlclass *c = object_class(x);
        if (c != r.lastclass) {
            symbol *name = class_nameget(c);
            r.lastclass = c;
            r.lastclassmatches = name && matches(r, name->name);
        }
        if (r.lastclassmatches)
            return true;
    }
    if ((r.flags & JPATCHER_FIND_TEXT) && box->textfield && matches(r, interface_textfield_gettext(box->textfield)))
        return true;
    symbol *varname = box->varname;
    return (r.flags & JPATCHER_FIND_VARNAME) && varname && varname->name[0] && matches(r, varname->name);
}

void record_hit(jpatcher_find_record &r, t_jbox *box)
{
    auto *holder = reinterpret_cast<_jpatcher *>(box->patcher);
    if (holder == r.patcher) {
        r.boxes.push_back(box);
        return;
    }
    auto found = std::find_if(r.subpatchers.begin(), r.subpatchers.end(),
                              [holder](const jpatcher_find_patcher &s) { return s.patcher == holder; });
    if (found != r.subpatchers.end())
        ++found->count;
    else
        r.subpatchers.push_back({holder, 1});
}

long find_step(void *record, object *box) { return jpatcher_find_cb(static_cast<jpatcher_find_record *>(record), reinterpret_cast<t_jbox *>(box)); }

template <typename T>
T *new_array(size_t n)
{
    return n ? static_cast<T *>(sysmem_newptr(n * sizeof(T))) : nullptr;
}

}  // namespace

long jpatcher_find_cb(jpatcher_find_record *record, t_jbox *box)
{
    object *x = box ? jbox_getobject(box) : nullptr;
    if (record && x && box_matches(*record, box, x))
        record_hit(*record, box);
    return 0;
}

long jpatcher_find(_jpatcher *p, symbol *text, long flags, long *count, atom **ids, long *patchercount,
                   jpatcher_find_result **patchers)
{
    if (!p || !text || !count || !ids || !patchercount || !patchers)
        return -1;
    *count = *patchercount = 0;
    *ids = nullptr;
    *patchers = nullptr;
    if (!text->name[0])
        return 0;
    jpatcher_find_record record{p, flags, text->name, {}, {}};
    if (!(flags & JPATCHER_FIND_CASESENSITIVE))
        lower_in_place(record.pattern);
    record.boxes.reserve(4);
    record.subpatchers.reserve(4);
    jpatcher_iterate(p, find_step, &record,
                     JPATCHER_ITERATE_DESCEND | JPATCHER_ITERATE_SKIPNOOBJECT | JPATCHER_ITERATE_BOXES);

    atom *found = new_array<atom>(record.boxes.size());
    jpatcher_find_result *inside = new_array<jpatcher_find_result>(record.subpatchers.size());
    if ((!record.boxes.empty() && !found) || (!record.subpatchers.empty() && !inside)) {
        sysmem_freeptr(found);
        sysmem_freeptr(inside);
        return -4;
    }
    for (size_t i = 0; i < record.boxes.size(); ++i)
        atom_setsym(found + i, record.boxes[i]->id ? record.boxes[i]->id : gensym(""));
    for (size_t i = 0; i < record.subpatchers.size(); ++i)
        inside[i] = {record.subpatchers[i].patcher->originid, record.subpatchers[i].count};
    *ids = found;
    *count = static_cast<long>(record.boxes.size());
    *patchers = inside;
    *patchercount = static_cast<long>(record.subpatchers.size());
    return 0;
}
