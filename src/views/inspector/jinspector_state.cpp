// jinspector_state.cpp: what makes an inspector look the same when it comes back: the open and closed
// sections of each view, and a snapshot of one inspected object's search text, scroll position, column
// widths, header and sort, which the owning windows keep in the object's "inspectorstate".
#include "views/inspector/jinspector.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/preferences.h"

namespace {

// Section states are kept per view: x->state->disclosure maps a view's name to a dictionary of
// section name to 0 or 1, so a section of the same name can be open in one view and closed in
// another. With make false nothing is created, and null means that nothing is kept for this view.
// The result stays part of x->state->disclosure, so callers must not free it.
_dictionary *view_states(t_jinspector *x, bool make)
{
    InspectorState *s = x->state;
    if (!s->disclosure) {
        if (!make)
            return nullptr;
        s->disclosure = dictionary_new();
    }
    symbol *view = s->view ? s->view : _common_symbols->s_empty;
    _dictionary *states = nullptr;
    if (dictionary_getdictionary(s->disclosure, view, reinterpret_cast<object **>(&states)) == 0 && states)
        return states;
    if (!make)
        return nullptr;
    states = dictionary_new();
    dictionary_appenddictionary(s->disclosure, view, &states->ob);
    return states;
}

// A snapshot describes one object, so both taking and restoring one stop when there is no table,
// no list, or a list of zero or several objects.
bool single_with_table(t_jinspector *x)
{
    return x->dv && x->state->inspectees && objectlist_count(x->state->inspectees) == 1;
}

}  // namespace

void jinspector_updatedisclosurestates(t_jinspector *x)
{
    if (!x->dv)
        return;
    _dictionary *states = view_states(x, true);
    for (long i = 0; i < jdataview_numsections(x->dv); ++i) {
        t_jdv_section *section = jdataview_getnthsection(x->dv, i);
        symbol *name = jdataview_section_getname(x->dv, section);
        if (!name || !name->name[0])
            continue;
        // The old entry goes first, so that a name has one value. Names with no section in the
        // table at the moment are not touched and keep their earlier state, for example while a
        // search hides all their rows.
        dictionary_deleteentry(states, name);
        dictionary_appendlong(states, name, jdataview_section_isopen(x->dv, section) ? 1 : 0);
    }
}

void jinspector_restoredisclosurestates(t_jinspector *x)
{
    _dictionary *states = x->dv ? view_states(x, false) : nullptr;
    if (!states)
        return;
    for (long i = 0; i < jdataview_numsections(x->dv); ++i) {
        t_jdv_section *section = jdataview_getnthsection(x->dv, i);
        long open = 0;
        // A section with no kept state stays as the table made it.
        if (dictionary_getlong(states, jdataview_section_getname(x->dv, section), &open) == 0)
            jdataview_section_setopen(x->dv, section, open ? 1 : 0);
    }
}

_dictionary *jinspector_getcachestate(t_jinspector *x)
{
    if (!single_with_table(x))
        return nullptr;
    // This must come before the clone below: it stores the table's present state, and it makes
    // x->state->disclosure if there was none, so that there is a dictionary to clone.
    jinspector_updatedisclosurestates(x);
    t_jdataview *dv = x->dv;
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("filtertext"), x->state->search ? x->state->search : _common_symbols->s_empty);
    dictionary_appenddictionary(d, gensym("disclosurestate"), &dictionary_clone(x->state->disclosure)->ob);
    double range[4] = {};
    const bool scroll = jdataview_getvertscrollvalues(dv, &range[0], &range[1], &range[2], &range[3]) == 0;
    // The fraction is dropped, so 137.6 is kept as 137; 0 is kept when the table cannot give its
    // scroll values.
    dictionary_appendlong(d, gensym("scrollposition"), scroll ? static_cast<long>(range[2]) : 0);
    dictionary_appendlong(d, gensym("headervisible"), jdataview_getcolumnheaderheight(dv) > 0 ? 1 : 0);
    if (jdataview_getnumcolumns(dv) > 0) {
        _dictionary *widths = dictionary_new();
        for (long i = 0; i < jdataview_getnumcolumns(dv); ++i) {
            t_jcolumn *c = jdataview_getnthcolumn(dv, i);
            _dictionary *one = dictionary_new();
            dictionary_appendlong(one, gensym("visible"), jcolumn_getvisible(c));
            dictionary_appendlong(one, gensym("width"), jcolumn_getwidth(c));
            dictionary_appenddictionary(widths, jcolumn_getname(c), &one->ob);
        }
        dictionary_appenddictionary(d, gensym("columnwidths"), &widths->ob);
    }
    if (t_jcolumn *sorted = jdataview_getsortcolumn(dv)) {
        dictionary_appendsym(d, gensym("sortcolumn"), jcolumn_getname(sorted));
        dictionary_appendlong(d, gensym("sortdirection"), jcolumn_getsortdirection(sorted));
    }
    // The caller gets a new dictionary and has to free it or hand it on.
    return d;
}

void jinspector_restorecachestate(t_jinspector *x, _dictionary *d)
{
    if (!d || !single_with_table(x))
        return;
    t_jdataview *dv = x->dv;
    _dictionary *widths = nullptr;
    if (dictionary_getdictionary(d, gensym("columnwidths"), reinterpret_cast<object **>(&widths)) == 0 && widths) {
        long count = 0;
        symbol **keys = nullptr;
        dictionary_getkeys_ordered(widths, &count, &keys);
        for (long i = 0; i < count; ++i) {
            t_jcolumn *c = jdataview_getnamedcolumn(dv, keys[i]);
            _dictionary *one = nullptr;
            // Columns that the table no longer has, and entries that are not dictionaries, are
            // passed over.
            if (!c || dictionary_getdictionary(widths, keys[i], reinterpret_cast<object **>(&one)) != 0 || !one)
                continue;
            long visible = 1, width = 0;
            if (dictionary_getlong(one, gensym("visible"), &visible) == 0)
                jcolumn_setvisible(c, visible);
            // Visibility and width are restored separately, and a width of 0 or less is ignored,
            // so the column keeps the width it has.
            if (dictionary_getlong(one, gensym("width"), &width) == 0 && width > 0)
                jcolumn_setwidth(c, width);
        }
        dictionary_freekeys(widths, count, keys);
    }
    symbol *sortcolumn = nullptr;
    long direction = 0;
    // Both entries must be present. A snapshot taken with no sort column leaves the table's
    // present sort alone.
    if (dictionary_getsym(d, gensym("sortcolumn"), &sortcolumn) == 0 && sortcolumn &&
        dictionary_getlong(d, gensym("sortdirection"), &direction) == 0)
        jdataview_sortcolumn(dv, sortcolumn, direction ? 1 : 0);
    long header = 0;
    if (dictionary_getlong(d, gensym("headervisible"), &header) == 0) {
        jdataview_setcolumnheaderheight(dv, header ? 24 : 0);
        // The preference is written too, so restoring one object's snapshot also changes this
        // stored setting.
        preferences_setlong("inspector_showcolumnheader", header ? 1 : 0);
    }
    _dictionary *disclosure = nullptr;
    if (dictionary_getdictionary(d, gensym("disclosurestate"), reinterpret_cast<object **>(&disclosure)) == 0 &&
        disclosure) {
        if (x->state->disclosure)
            object_free(x->state->disclosure);
        // The snapshot keeps its own dictionary and x->state gets a copy, so later opening and
        // closing does not alter d.
        x->state->disclosure = dictionary_clone(disclosure);
        if (view_states(x, false))
            jinspector_restoredisclosurestates(x);
    }
    // The scroll position comes last because the header and the sections set above change how much
    // there is to scroll. For the same reason range[3] is read afresh here and not kept in the
    // snapshot.
    long scroll = 0;
    if (dictionary_getlong(d, gensym("scrollposition"), &scroll) == 0) {
        double range[4] = {};
        if (jdataview_getvertscrollvalues(dv, &range[0], &range[1], &range[2], &range[3]) == 0)
            jdataview_setvertscrollvalues(dv, static_cast<double>(scroll), range[3]);
    }
}
