// string_compare.cpp: the members that compare or search texts and answer with a number:
// "string.indexof" (where one text occurs in another, in characters), "string.compare" (equality or
// ordering, optionally without regard to ASCII case), "string.change" (whether a text differs from
// the one before it) and "string.startswith" with "string.endswith" and "string.contains".
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <strings.h>

#include "kernel/base/method_cast.h"
#include "objects/string/string_ops.h"
#include "vorl/attribute.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace ops = vorl::stringops;

struct Indexof {
    object ob;
    outlet *out;
};

// "string.compare" and "string.change" share their form; the change mode tells them apart.
struct Compare {
    object ob;
    outlet *out;
    char change;
    char cmpmode;
    char casemode;
};

enum Position : long { starts_with, ends_with, contains };

struct Startswith {
    object ob;
    outlet *out;
    long mode;
};

vorlclass *s_indexof = nullptr;
vorlclass *s_compare = nullptr;
vorlclass *s_change = nullptr;
vorlclass *s_startswith = nullptr;

void *indexof_new()
{
    auto *x = static_cast<Indexof *>(object_alloc(s_indexof));
    if (!x)
        return nullptr;
    x->out = outlet_new(x, nullptr);
    stringobj_setupobject(&x->ob);
    return x;
}

void indexof_bang(Indexof *x)
{
    long index = -1;
    stringobj_run(
        &x->ob,
        [&index](stringobj_lockhandle &h) {
            if (h.in(0) && h.in(1))
                index = stringobj_indexof_impl(h.in(0)->text, h.in(1)->text, 0);
        },
        [x, &index] { outlet_int(x->out, index); });
}

void indexof_assist(Indexof *, void *, long m, long a, char *s)
{
    ops::assist_from(m, a, {"string in", "string in"}, {"index out"}, s);
}

// The text before the first attribute argument is the right text (the previous text of a change).
Compare *compare_new(vorlclass *c, long argc, atom *argv)
{
    auto *x = static_cast<Compare *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->out = outlet_new(x, nullptr);
    stringobj_setupobject(&x->ob);
    x->change = c == s_change ? 1 : 0;
    x->cmpmode = 0;
    x->casemode = 0;
    ops::store_leading_text(&x->ob, 1, argc, argv);
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void *compare_new_compare(symbol *, long argc, atom *argv) { return compare_new(s_compare, argc, argv); }
void *compare_new_change(symbol *, long argc, atom *argv) { return compare_new(s_change, argc, argv); }

void compare_bang(Compare *x)
{
    const bool ordering = x->cmpmode;
    const bool fold = x->casemode;
    long result = 0;
    stringobj_run(
        &x->ob,
        [&](stringobj_lockhandle &h) {
            if (!h.in(0) || !h.in(1))
                return;
            const char *left = ops::view(h.in(0)).data();
            const char *right = ops::view(h.in(1)).data();
            const int r = fold ? strcasecmp(left, right) : std::strcmp(left, right);
            result = ordering ? r : r == 0;
        },
        [x, &result] { outlet_int(x->out, result); });
}

// The previous text becomes the new one in every case; the output text only when they differ. The
// previous text is written as well as read, so it is write-locked in its place among the inlets' texts,
// after the new one and before the output's: the order every string box takes its texts in. (Read-locked
// with the others and taken again for writing, it was locked after the output's.)
_string *port_text(stringobj_inlet *port) { return port ? port->text : nullptr; }
_string *port_text(stringobj_outlet *port) { return port ? port->text : nullptr; }

void change_bang(Compare *x)
{
    long differs = -1;
    stringobj_lockhandle h{};
    stringobj_lock_direct(&x->ob, &h, 1, 0);
    _string *now = h.in(0);
    _string *before = port_text(stringobj_getinlet(&x->ob, 1));
    _string *shown = port_text(stringobj_getoutlet(&x->ob, 0));
    if (before)
        string_wrlock(before);
    if (shown)
        string_wrlock(shown);
    if (now && before) {
        differs = ops::view(now) != ops::view(before);
        if (differs && shown)
            string_replace_nolock(shown, ops::view(now).data());
        string_replace_nolock(before, ops::view(now).data());
    }
    if (shown)
        string_wrunlock(shown);
    if (before)
        string_wrunlock(before);
    stringobj_unlock(&x->ob, &h);
    if (differs < 0)
        return;
    outlet_int(x->out, differs);
    if (differs)
        stringobj_send_outlets(&x->ob);
}

void compare_assist(Compare *x, void *, long m, long a, char *s)
{
    if (x->change)
        ops::assist_from(m, a, {"string in", "string in"},
                         {"string out if changed", "1 if different, 0 if identical"}, s);
    else
        ops::assist_from(m, a, {"string in", "string in"}, {"1 if identical, 0 if different"}, s);
}

const std::initializer_list<ops::ModeName> position_names = {
    {"string.startswith", starts_with}, {"string.endswith", ends_with}, {"string.contains", contains}};

void *startswith_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<Startswith *>(object_alloc(s_startswith));
    if (!x)
        return nullptr;
    x->out = outlet_new(x, nullptr);
    stringobj_setupobject(&x->ob);
    x->mode = ops::mode_of(name, position_names);
    std::string text;
    if (stringobj_atoms_text(argc, argv, text))
        ops::store_text(&x->ob, 1, text.c_str());
    return x;
}

// Bytes, not characters: a prefix or suffix of bytes is one of characters whenever both are whole.
bool holds(std::string_view text, std::string_view part, long mode)
{
    if (part.empty())
        return false;
    switch (mode) {
    case starts_with: return text.starts_with(part);
    case ends_with: return text.ends_with(part);
    default: return text.find(part) != std::string_view::npos;
    }
}

void startswith_bang(Startswith *x)
{
    const long mode = x->mode;
    long result = 0;
    stringobj_run(
        &x->ob,
        [&](stringobj_lockhandle &h) {
            if (h.in(0) && h.in(1))
                result = holds(ops::view(h.in(0)), ops::view(h.in(1)), mode);
        },
        [x, &result] { outlet_int(x->out, result); });
}

void startswith_assist(Startswith *x, void *, long m, long a, char *s)
{
    static const char *const relations[] = {"starts with", "ends with", "contains"};
    if (m == 1) {
        ops::assist_from(m, a, {"string in (string1)", "comparison string in (string2)"}, {}, s);
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "1 if string1 %s string2, 0 if not", relations[x->mode]);
    ops::assist_from(m, a, {}, {text}, s);
}

void startswith_helpname(Startswith *x, char *buffer) { ops::write_helpname(gensym(position_names.begin()[x->mode].name), buffer); }

}  // namespace

void string_indexof_initclass()
{
    s_indexof = ops::op_class({"string.indexof", as_method(indexof_new), nullptr, sizeof(Indexof), 2, 0,
                               as_method(indexof_bang), as_method(indexof_assist), 0, 0});
}

void string_compare_initclass()
{
    s_compare = ops::op_class({"string.compare", as_method(compare_new_compare), nullptr, sizeof(Compare), 2, 0,
                               as_method(compare_bang), as_method(compare_assist), AT_VARARGS, 0},
                              [](vorlclass *c) {
                                  vorl::valueobj::add_switch(c, "cmpmode", offsetof(Compare, cmpmode), "0",
                                                             "Use Lexicographic Comparison");
                                  vorl::valueobj::add_switch(c, "casemode", offsetof(Compare, casemode), "0",
                                                             "Compare Case-Insensitively");
                              });
}

void string_change_initclass()
{
    s_change = ops::op_class({"string.change", as_method(compare_new_change), nullptr, sizeof(Compare), 2, 1,
                              as_method(change_bang), as_method(compare_assist), AT_VARARGS, 0});
}

void string_startswith_initclass()
{
    s_startswith = ops::op_class({"string.startswith", as_method(startswith_new), nullptr, sizeof(Startswith), 2, 0,
                                  as_method(startswith_bang), as_method(startswith_assist), AT_VARARGS, 0},
                                 [](vorlclass *c) {
                                     class_addmethod(c, as_method(startswith_helpname), "helpname", AT_DIRECT, 0);
                                 });
    class_alias(s_startswith, gensym("string.endswith"));
    class_alias(s_startswith, gensym("string.contains"));
}
