// jpatcher_filelist.cpp: collecting, ordering and writing the abstractions and externals a patcher
// tree uses, for the file list window.
#include "patcher/document/jpatcher_filelist.h"

#include <algorithm>
#include <cstring>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

// The first column is padded to the longest display name plus this many characters.
constexpr long kColumnGap = 19;

// A null symbol and an empty one both count as having no text.
bool has_text(symbol *s) { return s && s->name[0]; }

_jpatcher *as_patcher(object *x)
{
    return x && jpatcher_is_patcher(x) ? reinterpret_cast<_jpatcher *>(x) : nullptr;
}

// A vol of 0 means no file of its own, so an embedded subpatcher is not listed. The name must have
// text because the sort reads p->name without checking it.
bool is_abstraction(_jpatcher *p) { return p && p->vol != 0 && has_text(p->name); }

// Patchers are ruled out first, so a patcher never counts as an external, whatever path its class
// has.
bool is_external(object *x) { return !as_patcher(x) && class_getpath(object_class(x)) != 0; }

// A patcher with none of the three names gives an empty string. An external's name has at least
// the suffix, so class "foo" gives "foo.qjo".
std::string display_name(object *entry)
{
    if (_jpatcher *p = as_patcher(entry)) {
        for (symbol *name : {p->filename, p->title, p->originalfilename})
            if (has_text(name))
                return name->name;
        return {};
    }
    return std::string(object_classname(entry)->name) + ".qjo";
}

template <typename Test>
long list_holds(_linklist *list, Test test)
{
    for (void *item : jpatcher_listitems(list))
        if (test(static_cast<object *>(item)))
            return 1;
    return 0;
}

// The first patcher of a name wins: two abstractions of one name from different folders give a
// single entry.
void add_patcher(_linklist *list, _jpatcher *p)
{
    if (is_abstraction(p) && !jpatcher_findnamedpatcher(list, p->name))
        linklist_append(list, p);
}

// Called for each object of the tree. The object is listed if it qualifies, and then the patchers
// it holds are offered too, so one held by an object without being the object itself is also
// found.
long collect(void *list_arg, object *x)
{
    auto *list = static_cast<_linklist *>(list_arg);
    if (!x)
        return 0;
    if (_jpatcher *p = as_patcher(x))
        add_patcher(list, p);
    else if (is_external(x) && !jpatcher_findnamedextern(list, object_classname(x)))
        linklist_append(list, x);
    // The index is passed by address and carries the position from one call to the next; a null
    // result ends the loop.
    long index = 0;
    while (object *held = object_subpatcher(x, &index, nullptr))
        add_patcher(list, as_patcher(held));
    return 0;
}

// A path that can't be resolved gives an empty string, so the entry keeps its line and only the
// path column stays blank.
std::string folder_of(short path, const char *name)
{
    char native[VORL_PATH_CHARS] = {};
    if (path_toabsolutesystempath(path, name, native) != 0)
        return {};
    return native;
}

}  // namespace

// Names are compared as symbols, by address and not by text.
long jpatcher_findnamedpatcher(_linklist *list, symbol *name)
{
    return list_holds(list, [name](object *x) { _jpatcher *p = as_patcher(x); return p && p->name == name; });
}

long jpatcher_findnamedextern(_linklist *list, symbol *class_name)
{
    return list_holds(list, [class_name](object *x) { return !as_patcher(x) && object_classname(x) == class_name; });
}

void jpatcher_uniquelist(_jpatcher *p, _linklist *list)
{
    if (p && list)
        jpatcher_iterate(p, collect, list, JPATCHER_ITERATE_DESCEND | JPATCHER_ITERATE_SKIPNOOBJECT);
}

// Equal names give 1 in both directions. Byte order puts capitals first, so "Zed" stands before
// "abc".
long jpatcher_sortbyobjectname_cb(void *a, void *b)
{
    _jpatcher *pa = as_patcher(static_cast<object *>(a));
    _jpatcher *pb = as_patcher(static_cast<object *>(b));
    if (!pa != !pb)
        return pa != nullptr;
    const char *na = pa ? pa->name->name : object_classname(a)->name;
    const char *nb = pb ? pb->name->name : object_classname(b)->name;
    return std::strcmp(na, nb) <= 0;
}

long jpatcher_longestobjectname_cb(void *entry, void *longest)
{
    auto *out = static_cast<long *>(longest);
    *out = std::max(*out, static_cast<long>(display_name(static_cast<object *>(entry)).size()));
    return 0;
}

std::string jpatcher_filelist_line(object *entry, long longest)
{
    std::string first;
    std::string second;
    if (_jpatcher *p = as_patcher(entry)) {
        if (p->vol == 0)
            return {};
        // The label is looked up with its "%s" in place; a translation that lacks it gets the name
        // appended at the end.
        first = gensym_tr("Abstraction    %s")->name;
        // The translated label is used as text, never as a format.
        if (const size_t at = first.find("%s"); at != std::string::npos)
            first.replace(at, 2, display_name(entry));
        else
            first += display_name(entry);
        second = folder_of(static_cast<short>(p->vol), display_name(entry).c_str());
    } else {
        // The 64-bit method is tested first, so an object that has both is listed as 64-bit.
        const char *kind = zgetfn(entry, gensym("dsp64")) ? "Qzm64 Object   "
                           : zgetfn(entry, gensym("dsp")) ? "Qzm32 Object   "
                                                          : "Vorl Object    ";
        first = std::string(gensym_tr(kind)->name) + display_name(entry);
        second = folder_of(class_getpath(object_class(entry)), "");
    }
    // The untranslated labels are 15 characters, so the longest name still leaves 4 spaces before
    // the path. With a longest name of 9 the width is 28, and "Abstraction    " plus that name
    // fills 24 of it.
    const size_t width = static_cast<size_t>(std::max(longest, 0L) + kColumnGap);
    if (first.size() < width)
        first.append(width - first.size(), ' ');
    return first + second + "\n";
}

long jpatcher_postobject_cb(void *entry, void *arg)
{
    auto *w = static_cast<jpatcher_filelist_window *>(arg);
    const std::string line = jpatcher_filelist_line(static_cast<object *>(entry), w->longest);
    if (!line.empty() && w->window)
        object_method(w->window, gensym("inserttext"), line.c_str());
    return 0;
}

void jpatcher_writefilelist(_jpatcher *p, object *window)
{
    _linklist *list = linklist_new();
    if (!list)
        return;
    jpatcher_uniquelist(p, list);
    // The order of the steps matters: the list must be complete before it is measured, and the
    // longest name must be known before the first line is padded.
    linklist_sort(list, jpatcher_sortbyobjectname_cb);
    jpatcher_filelist_window w{window, 0};
    linklist_funall(list, jpatcher_longestobjectname_cb, &w.longest);
    linklist_funall(list, jpatcher_postobject_cb, &w);
    // The entries are the tree's own live objects, not copies, so only the list may go here.
    linklist_chuck(list);
}
