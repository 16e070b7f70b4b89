// categoryowner_patcherlist_rows.cpp: the rows of the patcher list: the target patcher's boxes that the
// view mode, the search text and the kind filter keep, in the chosen order, each shown by its summary;
// and the chooser's selection taken from the view's selected boxes.
#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "parameters/api/parameter_api.h"
#include "patcher/boxes/jbox_queries.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/model/jpatcher.h"
#include "views/filebrowser/categoryowner_patcherlist.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Each reload empties the chooser, collects the boxes that pass the filters together with their
// summaries, orders them, and then appends them while it rebuilds rowids, idtable and watched in
// step. A row's position in the chooser is therefore its index in rowids and its value in idtable,
// and patcherlist_categoryowner_updateselection relies on that to turn selected boxes into
// positions. The index of a name in the table below is the sortorder value itself: the value
// modulo 6 picks what is compared, and values from 6 up reverse it.
const char *const patcherlist_sortnames[12] = {
    "Front to Back", "Text (A-Z)",   "Class (A-Z)", "Scripting Name (A-Z)", "Left to Right", "Top to Bottom",
    "Back to Front", "Text (Z-A)",   "Class (Z-A)", "Scripting Name (Z-A)", "Right to Left", "Bottom to Top"};
// The index is the kindfilter value, so the names must stay in the order of the cases in
// plc_kind_keeps.
const char *const patcherlist_kindnames[7] = {"All",
                                              "UI Objects",
                                              "Non-UI Objects",
                                              "Parameter Enabled Objects",
                                              "Visible to Mapping Objects",
                                              "MIDI Mapped Objects",
                                              "Keyboard Mapped Objects"};

namespace {

// One box kept for the list, with its summary (the string the chooser is given) and what its order
// compares.
struct PatcherListRow {
    t_jbox *box;
    // Owned by the row from jbox_summary until the string is freed after it has been appended;
    // summary must not be read after that.
    _string *text;
    const char *summary;  // the string's own text, while the row holds it
};

bool plc_kind_keeps(t_patcherlist_categoryowner *x, t_jbox *box)
{
    object *o = jbox_get_object(box);
    switch (x->kindfilter) {
    // A UI object is its own box, so the box's object and the box itself are the same pointer. For
    // other objects the box only holds a separate object.
    case 1: return o == &box->b_ob;
    case 2: return o != &box->b_ob;
    case 3: return o && object_attr_getlong(o, gensym("parameter_enable")) != 0;
    case 4: return o && object_attr_getlong(o, gensym("parameter_mappable")) != 0;
    case 5:
    case 6: {
        // A mapping is looked up by parameter name, so a box without one is never listed as
        // mapped. Kind 5 asks for "midi" and kind 6 for "key".
        symbol *name = parameter_api_getparamname(x->targetpatcher, &box->b_ob);
        return name && parameter_map_ismapped(x->targetpatcher, gensym(x->kindfilter == 5 ? "midi" : "key"), name);
    }
    default: return true;
    }
}

// The text a text order compares: a comment's summary without its first character.
const char *plc_sorted_text(const PatcherListRow &r)
{
    object *o = jbox_get_object(r.box);
    const bool comment = o && object_classname(o) == gensym("comment");
    // The test of the first character keeps an empty summary from being stepped past its
    // terminator.
    return comment && r.summary[0] ? r.summary + 1 : r.summary;
}

const char *plc_classname(t_jbox *box)
{
    object *o = jbox_get_object(box);
    symbol *name = o ? object_classname(o) : _common_symbols->s_empty;
    // Subpatchers have the class name "jpatcher" but sort as "patcher", among the names starting
    // with p.
    return name == gensym("jpatcher") ? "patcher" : name->name;
}

const char *plc_varname(t_jbox *box)
{
    symbol *name = jbox_get_varname(box);
    // Boxes without a scripting name compare as empty strings, so they come first in A-Z order and
    // last in Z-A.
    return name ? name->name : "";
}

t_rect plc_rect(t_patcherlist_categoryowner *x, t_jbox *box)
{
    t_rect r{};
    // The rectangle is asked for in terms of the target view, so left-to-right and top-to-bottom
    // follow what that view shows.
    jbox_get_rect_for_view(box, x->targetview, &r);
    return r;
}

// Whether a goes before b in the order.
bool plc_before(t_patcherlist_categoryowner *x, const PatcherListRow &a, const PatcherListRow &b)
{
    // Order 7 gives 7 % 6 = 1, a text comparison, and since 7 is not below 6 a row goes first when
    // it compares greater. Equal rows give false in both directions, as std::stable_sort requires.
    const int order = x->sortorder;
    const bool up = order < 6;
    double compared = 0;
    switch (order % 6) {
    case 1: compared = strcasecmp(plc_sorted_text(a), plc_sorted_text(b)); break;
    case 2: compared = std::strcmp(plc_classname(a.box), plc_classname(b.box)); break;
    case 3: compared = strcasecmp(plc_varname(a.box), plc_varname(b.box)); break;
    case 4: compared = plc_rect(x, a.box).x - plc_rect(x, b.box).x; break;
    case 5: compared = plc_rect(x, a.box).y - plc_rect(x, b.box).y; break;
    default: return false;
    }
    return up ? compared < 0 : compared > 0;
}

void plc_unwatch(t_patcherlist_categoryowner *x)
{
    // Runs before watched is refilled, so that objects no longer listed stop sending changes to
    // the owner.
    for (const auto &[o, id] : *x->watched)
        object_detach_byptr(&x->ob, o);
    x->watched->clear();
}

}  // namespace

void patcherlist_categoryowner_getpatcherdata(t_patcherlist_categoryowner *x)
{
    if (!x->chooser)
        return;
    object *chooser = &x->chooser->b_ob;
    // The chooser and the tables are emptied before the target is tested, so a reload without a
    // target leaves an empty list and not the old rows.
    object_method(chooser, gensym("clear"));
    x->rowids->clear();
    x->idtable->clear();
    plc_unwatch(x);
    if (!x->targetpatcher || !x->targetview)
        return;
    const bool presentation = patcherview_get_presentation(x->targetview) != 0;
    long count = 0;
    atom *boxes = nullptr;
    if (jpatcher_getboxes(reinterpret_cast<_jpatcher *>(x->targetpatcher), &count, &boxes) != 0 || !boxes)
        return;
    // Each box's summary is asked for once: nothing can change it between the filter and the rows.
    std::vector<PatcherListRow> kept;
    for (long i = 0; i < count; ++i) {
        auto *box = reinterpret_cast<t_jbox *>(atom_getobj(boxes + i));
        // In presentation mode only the boxes included in the presentation are listed.
        if (!box || (presentation && !jbox_get_presentation(box)))
            continue;
        _string *text = nullptr;
        if (jbox_summary(box, &text) != 0 || !text)
            continue;
        const char *summary = string_getptr(text) ? string_getptr(text) : "";
        // The search is case-sensitive and matches anywhere in the summary. A rejected box's
        // string is freed here because no row takes it over.
        if ((x->searchtext[0] && !std::strstr(summary, x->searchtext)) || !plc_kind_keeps(x, box)) {
            object_free(text);
            continue;
        }
        kept.push_back({box, text, summary});
    }
    sysmem_freeptr(boxes);
    // Orders 0 and 6 compare nothing: 6 keeps the order jpatcher_getboxes gave and 0 reverses it,
    // so A, B, C is listed as C, B, A. The other orders sort stably, so boxes that compare equal
    // stay in the order given.
    if (x->sortorder == 0)
        std::reverse(kept.begin(), kept.end());
    else if (x->sortorder != 6)
        std::stable_sort(kept.begin(), kept.end(),
                         [x](const PatcherListRow &a, const PatcherListRow &b) { return plc_before(x, a, b); });
    static symbol *const getvalueof = gensym("getvalueof");
    // The chooser's method, found once for all the rows.
    using appendstring_fn = void (*)(object *, _string *);
    const auto append = reinterpret_cast<appendstring_fn>(zgetfn(chooser, gensym("appendstring")));
    x->rowids->reserve(kept.size());
    x->idtable->reserve(kept.size());
    for (const PatcherListRow &r : kept) {
        if (append)
            append(chooser, r.text);
        object_free(r.text);
        // The index is taken before the push, so the first box gets position 0 and the table stays
        // in step with rowids.
        symbol *id = jbox_get_id(r.box);
        (*x->idtable)[id] = static_cast<long>(x->rowids->size());
        x->rowids->push_back(id);
        object *o = jbox_get_object(r.box);
        // An object is attached to only if it can report a value, and only once, so each entry in
        // watched stands for one attachment to undo.
        if (o && zgetfn(o, getvalueof) && !x->watched->count(o)) {
            (*x->watched)[o] = id;
            object_attach_byptr_register(&x->ob, o, _common_symbols->s_box);
        }
    }
}

void patcherlist_categoryowner_updateselection(t_patcherlist_categoryowner *x)
{
    if (!x->chooser || !x->targetview)
        return;
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(x->targetview, gensym("selectedboxes"), &ac, &av);
    // Setting the chooser's selection can make it report "modified"; the flag makes
    // plc_chooser_modified ignore that instead of writing the selection back to the view.
    x->updating = 1;
    std::vector<atom> positions;
    for (long i = 0; i < ac; ++i) {
        auto *box = reinterpret_cast<t_jbox *>(atom_getobj(av + i));
        if (!box)
            continue;
        const auto found = x->idtable->find(jbox_get_id(box));
        // A selected box that the filters left out has no row and is skipped.
        if (found == x->idtable->end())
            continue;
        atom a;
        atom_setlong(&a, found->second);
        positions.push_back(a);
    }
    // Only an empty view selection deselects the chooser. If boxes are selected but none of them
    // is listed, the chooser is sent nothing.
    if (ac == 0)
        object_method(&x->chooser->b_ob, gensym("deselect"));
    else if (!positions.empty())
        object_method_typed(&x->chooser->b_ob, gensym("set"), static_cast<long>(positions.size()), positions.data(),
                            nullptr);
    sysmem_freeptr(av);
    x->updating = 0;
}
