// jpatcher_find.cpp: the box-matching step of the patcher's find and the walk that applies it to a
// patcher tree, gathering the boxes found in the patcher itself and a count per subpatcher.
#include "patcher/scripting/jpatcher_find.h"

#include <algorithm>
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
void lower_in_place(std::string &text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

bool matches(jpatcher_find_record &r, std::string_view candidate)
{
    std::string_view text = candidate.substr(0, kCandidateMax);
    if (!(r.flags & JPATCHER_FIND_CASESENSITIVE)) {
        r.scratch.assign(text);  // reuses the record's buffer: no allocation per box
        lower_in_place(r.scratch);
        text = r.scratch;
    }
    if (r.flags & JPATCHER_FIND_WHOLETEXT)
        return text == r.pattern;
    return text.find(r.pattern) != std::string_view::npos;
}

bool box_matches(jpatcher_find_record &r, t_jbox *box, object *x)
{
    // The box's own object is a live object: its class is read without the checked lookup.
    if (r.flags & JPATCHER_FIND_CLASSNAME) {
        symbol *name = class_nameget(object_class(x));
        if (name && matches(r, name->name))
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
    jpatcher_find_record record{p, flags, text->name, {}, {}, {}};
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
