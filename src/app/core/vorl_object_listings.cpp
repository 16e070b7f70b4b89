// vorl_object_listings.cpp: the global object's listings for support and developers (where files are
// looked for, which objects came from external files, a class's object properties) and two
// self-tests: freeing an object takes its scheduled calls with it, and the text dialog answers.
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "kernel/base/method_cast.h"
#include "logging/vorllog.h"
#include "vorl/class.h"
#include "vorl/clock.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Answers six messages of the global object, each handler working alone: they share no state and
// none reads the object it is sent to. The listings walk the path lists or the box classes and
// write what they find with post, while the self-tests act first and leave the result to be read
// in the log or console. A handler can be reached only once vorl_add_listing_messages has bound it
// to its message name.
void vorl_paths(t_vorl *)
{
    post("-- startup paths:");
    path_printnamed("vorl-startup");
    const struct {
        const char *title;
        pathlink *list;
    } lists[] = {{"-- search paths:", g_path_pathlist_search},
                 {"-- help paths:", g_path_pathlist_help},
                 {"-- action paths:", g_path_pathlist_action},
                 {"-- current default paths:", g_path_pathlist_default}};
    for (const auto &l : lists) {
        post("%s", l.title);
        path_printlist(l.list);
    }
}

// The box classes that came from an external file, each after the folder it was loaded from.
void vorl_externs(t_vorl *)
{
    post("Installed external objects");
    long count = 0;
    symbol **names = nullptr;
    class_namespace_getclassnames(_common_symbols->s_box, &count, &names);
    for (long i = 0; i < count; ++i) {
        // Names without a loaded class give null here, which becomes folder 0 and is skipped like
        // a class that has no folder.
        vorlclass *c = class_getifloaded(_common_symbols->s_box, names[i]);
        const short folder = c ? class_getpath(c) : 0;
        if (!folder)
            continue;
        char full[VORL_PATH_CHARS] = {};
        // A folder that can't be turned into a path is shown as the root, so the class is still
        // listed.
        if (path_topathname(folder, "", full) != VORL_ERR_NONE)
            std::snprintf(full, sizeof full, "/");
        std::string line = full;
        // The separator is added only when missing: "/lib" and "foo" give "/lib/foo", while "/"
        // gives "/foo" and not "//foo".
        if (line.empty() || line.back() != '/')
            line += '/';
        post(" %s", (line + names[i]->name).c_str());
    }
    // Only the array is released; the symbols it points to are not.
    if (names)
        sysmem_freeptr(names);
}

void vorl_printproperty(t_vorl *, symbol *classname, symbol *property)
{
    vorlclass *c = class_getifloaded(_common_symbols->s_box, classname);
    // An unloaded class and an absent property both end in null, so either one prints nothing.
    if (symbol *value = c ? class_getproperty(c, property) : nullptr)
        post("property %s of %s is %s", property->name, classname->name, value->name);
}

void vorl_pathtest(t_vorl *, symbol *name, long) { path_test(name); }

// The cast holds only because schedule_defer below is given a string as the owner.
void log_string(object *x, symbol *, long, atom *)
{
    vorllogger_log(nullptr, VORLLOG_INFO, "%s", string_getptr(reinterpret_cast<_string *>(x)));
}

// Each string is freed long before its call is due: nothing may be logged, ever.
void vorl_testschedulepurge(t_vorl *)
{
    struct Scheduled {
        const char *text;
        long delay;
    };
    // Everything is scheduled before the first string is freed, so in the second run three calls
    // with different owners and times are pending together.
    auto schedule_and_free = [](std::initializer_list<Scheduled> calls) {
        std::vector<_string *> made;
        for (const Scheduled &call : calls)
            if (_string *s = string_new(call.text)) {
                schedule_defer(s, vorl::as_method(log_string), call.delay, nullptr, 0, nullptr);
                made.push_back(s);
            }
        for (_string *s : made)
            object_free(s);
    };
    schedule_and_free({{"hello", 1000000}});
    schedule_and_free({{"hello again", 1000000}, {"hello", 2000000}, {"again", 3000000}});
}

void vorl_testdialog(t_vorl *, symbol *prompt, symbol *text)
{
    // Starts null so that the text line is left out when the dialog hands back no answer; the
    // result is posted either way.
    char *answer = nullptr;
    const long result = jdialog_showtext(prompt->name, text->name, 0, &answer);
    post("result is %ld", result);
    if (answer)
        post("and text is %s", answer);
}

}  // namespace

void vorl_add_listing_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_paths), "paths", 0);
    class_addmethod(c, as_method(vorl_externs), "externs", 0);
    // Only these two are also marked as listed; the other four are just added.
    vorl_method_listed(c, "paths");
    vorl_method_listed(c, "externs");
    class_addmethod(c, as_method(vorl_printproperty), "printproperty", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_pathtest), "pathtest", AT_SYMBOL_OPT, AT_LONG_OPT, 0);
    class_addmethod(c, as_method(vorl_testschedulepurge), "testschedulepurge", 0);
    class_addmethod(c, as_method(vorl_testdialog), "testdialog", AT_SYMBOL, AT_SYMBOL, 0);
}
