// calendarstream_datamodel.cpp: the data model of the calendar stream (class "calendarstream_datamodel"
// in "nobox"): the calendar's events sorted into eleven sections by age, each event in the first
// section that holds it, gathered anew whenever the calendar saves.
#include <array>
#include <unordered_set>
#include <vector>

#include "app/learning/calendarstream_datamodel.h"

#include "app/learning/interface_learning.h"
#include "app/learning/calendar.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"

namespace {

using vorl::as_method;

// Sorts the calendar's events into sections and answers a stream box's questions about them by
// category and index. rebuild fills the lists and the query methods only read them. The lists hold
// pointers to events the calendar owns, so they have to be rebuilt when it reports "modified";
// model_notify does that and then tells the box to refresh. The order of the names matters, since
// an event stays in the first section that claims it.
constexpr std::array<const char *, 11> category_names = {"today",    "yesterday", "2daysago",   "3daysago",
                                                         "4daysago", "5daysago",  "6daysago",   "7daysago",
                                                         "last2weeks", "last30days", "morethan30days"};

// categories[i] names the section whose events are in (*lists)[i]. lists is allocated separately
// because object_alloc runs no C++ constructors. calendar is null when none was bound, and the
// sections are then empty.
struct t_streammodel {
    object ob;
    void *obex;
    t_calendar *calendar;
    object *box;
    std::array<symbol *, 11> categories;
    std::array<std::vector<datedevent *>, 11> *lists;
};

vorlclass *s_model_class = nullptr;

// The section of a category; a symbol that is no category stands for the first.
size_t section_of(t_streammodel *x, symbol *category)
{
    for (size_t i = 0; i < x->categories.size(); ++i)
        if (x->categories[i] == category)
            return i;
    return 0;
}

// Gives null for an index outside the section, which the callers test for.
datedevent *event_at(t_streammodel *x, symbol *category, long index)
{
    const auto &list = (*x->lists)[section_of(x, category)];
    return index >= 0 && index < static_cast<long>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

// Works in two passes: the ranges are gathered first, then cut down to events not yet seen.
// Without a calendar the ranges are empty, but the second pass still clears the old lists.
void rebuild(t_streammodel *x)
{
    std::array<std::vector<datedevent *>, 11> ranges;
    size_t total = 0;
    for (size_t i = 0; i < x->categories.size() && x->calendar; ++i) {
        calendar_rangeevents(x->calendar, x->categories[i], ranges[i]);
        total += ranges[i].size();
    }
    // An event is recognised by its time in seconds. One from seven days back is in both
    // "7daysago" and "last2weeks"; the first takes it and the second passes it over. The size asks
    // for two buckets per event, so inserting does not rehash.
    std::unordered_set<int64_t> seen(total * 2);
    for (size_t i = 0; i < x->categories.size(); ++i) {
        auto &list = (*x->lists)[i];
        list.clear();
        for (datedevent *e : ranges[i])
            if (seen.insert(e->time).second)
                list.push_back(e);
    }
}

void *model_new(object *box)
{
    auto *x = static_cast<t_streammodel *>(object_alloc(s_model_class));
    if (!x)
        return nullptr;
    // The popup binds this name to the calendar just before it makes the stream box. The class
    // name is tested because the cast below is unchecked.
    auto *bound = static_cast<object *>(gensym("##calhack##")->thing);
    x->calendar = bound && object_classname(bound) == gensym("calendar") ? reinterpret_cast<t_calendar *>(bound)
                                                                          : nullptr;
    x->box = box;
    // Attaching is what brings the calendar's "modified" to model_notify.
    if (x->calendar)
        object_attach_byptr(&x->ob, &x->calendar->ob);
    // Both the symbols and the lists have to be in place before rebuild, which asks for ranges by
    // symbol and writes into the lists.
    for (size_t i = 0; i < category_names.size(); ++i)
        x->categories[i] = gensym(category_names[i]);
    x->lists = new std::array<std::vector<datedevent *>, 11>;
    rebuild(x);
    return x;
}

void model_free(t_streammodel *x)
{
    // Detaching comes first, so the calendar does not notify a model that is going away. The
    // events belong to the calendar and are not deleted here.
    if (x->calendar)
        object_detach_byptr(&x->ob, &x->calendar->ob);
    delete x->lists;
}

long model_getnumcategories(t_streammodel *x) { return static_cast<long>(x->categories.size()); }

symbol *model_getcategoryreference(t_streammodel *x, long index)
{
    return index >= 0 && index < static_cast<long>(x->categories.size()) ? x->categories[static_cast<size_t>(index)]
                                                                           : nullptr;
}

// An unknown category gives the count of the first section, as section_of falls back to it.
long model_getnumitemsforcategory(t_streammodel *x, symbol *category)
{
    return static_cast<long>((*x->lists)[section_of(x, category)].size());
}

// The text points into the event itself and is valid only as long as the event is. *kind receives
// the file kind, not the event's kind such as "lesson". Past the end both become null.
void model_getitemincategory(t_streammodel *x, symbol *category, long index, const char **text, symbol **kind)
{
    const datedevent *e = event_at(x, category, index);
    if (text)
        *text = e ? e->name.c_str() : nullptr;
    if (kind)
        *kind = e ? e->filekind : nullptr;
}

void model_getcategoryheadername(t_streammodel *, symbol *category, const char **text)
{
    // Starting from the category itself, its own name is shown if the lookup leaves found
    // unchanged.
    symbol *found = category;
    if (category)
        localize_lookupstring(gensym("datenames"), category, &found);
    if (text)
        *text = found ? found->name : "";
}

void model_getcategoryheadericon(t_streammodel *, const char **text)
{
    if (text)
        *text = "";
}

// A single click does nothing; files open on a double click.
void model_categoryitemclicked(t_streammodel *, symbol *, long) {}

void model_categoryitemdoubleclicked(t_streammodel *x, symbol *category, long index)
{
    const datedevent *e = event_at(x, category, index);
    if (!e)
        return;
    uint32_t type = 0;
    fileformat_symtofiletype(e->type, &type);
    short folder = 0;
    char name[VORL_PATH_CHARS] = {};
    // The opener takes a name and a folder, so the stored path is split again; if that fails,
    // nothing opens.
    if (path_frompathname(e->pathname.c_str(), &folder, name) == 0)
        vorl::learning::learning_recent_openfile(name, folder, type);
}

// Returns 0 and leaves both outputs untouched.
long model_getdragdescription(t_streammodel *, symbol *, long, symbol **, symbol **) { return 0; }

void *model_notify(t_streammodel *x, symbol *, symbol *message, object *sender, void *)
{
    // Rebuilding comes before "refresh", so the box reads the new lists and no pointers to events
    // that have been replaced.
    if (message == gensym("modified") && x->calendar && sender == &x->calendar->ob) {
        rebuild(x);
        if (x->box)
            object_method(x->box, gensym("refresh"));
    }
    return nullptr;
}

}  // namespace

void calendarstream_datamodel_initclass()
{
    if (s_model_class)
        return;
    vorlclass *c = class_new("calendarstream_datamodel", as_method(model_new), as_method(model_free),
                             sizeof(t_streammodel), nullptr, 0);
    class_obexoffset_set(c, offsetof(t_streammodel, obex));
    class_addmethod(c, as_method(model_getnumcategories), "getnumcategories", AT_DIRECT, 0);
    class_addmethod(c, as_method(model_getcategoryreference), "getcategoryreference", AT_DIRECT, 0);
    class_addmethod(c, as_method(model_getnumitemsforcategory), "getnumitemsforcategory", AT_DIRECT, 0);
    class_addmethod(c, as_method(model_getitemincategory), "getitemincategory", AT_DIRECT, 0);
    class_addmethod(c, as_method(model_getcategoryheadername), "getcategoryheadername", AT_DIRECT, 0);
    class_addmethod(c, as_method(model_getcategoryheadericon), "getcategoryheadericon", AT_DIRECT, 0);
    class_addmethod(c, as_method(model_categoryitemclicked), "categoryitemclicked", AT_DIRECT, 0);
    class_addmethod(c, as_method(model_categoryitemdoubleclicked), "categoryitemdoubleclicked", AT_DIRECT, 0);
    class_addmethod(c, as_method(model_getdragdescription), "getdragdescription", AT_DIRECT, 0);
    class_addmethod(c, as_method(model_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    // model_new allocates from this pointer, so it has to be set before an instance is made.
    s_model_class = c;
}
