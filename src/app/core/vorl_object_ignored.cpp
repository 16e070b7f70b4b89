// vorl_object_ignored.cpp: messages of the global object that older patchers and start-up files still
// send but that no longer do anything here. They stay registered, with their arguments, so that
// sending them raises no error.
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"

#include "kernel/base/method_cast.h"

// Binds a table of message names to one shared handler, object_zero, so that each is accepted and
// has no effect. The table is the only thing to edit: a row gives the name, whether it is listed,
// and the argument types, and the loop at the end registers the rows in order.
void vorl_add_ignored_messages(vorlclass *c)
{
    // Four argument places are the limit, which the window size messages use up; a message with
    // more needs a larger array and one more argument in the class_addmethod call.
    struct Entry {
        const char *name;
        bool listed;
        short args[4];
    };
    // A message that gets a working handler should lose its row here, or the class would have its
    // name registered twice.
    static const Entry entries[] = {
        {"v2", false, {}},
        {"vorl", false, {AT_VARARGS}},
        {"plq", false, {AT_VARARGS}},
        {"dsp", false, {AT_VARARGS}},
        {"int", false, {AT_LONG}},
        {"stop", false, {AT_LONG_OPT}},
        {"start", false, {}},
        {"write", false, {AT_LONG}},
        {"granularity", false, {AT_LONG}},
        {"modifiers", false, {AT_LONG}},
        {"enabledspstatus", false, {}},
        {"setvorlwindowsize", false, {AT_LONG, AT_LONG, AT_LONG, AT_LONG}},
        {"setfinderwindowsize", false, {AT_LONG, AT_LONG, AT_LONG, AT_LONG}},
        {"setcollwindowsize", false, {AT_LONG, AT_LONG, AT_LONG, AT_LONG}},
        {"portenforce", false, {AT_LONG}},
        {"setfloatvorlwindow", false, {AT_LONG}},
        {"getfloatvorlwindow", false, {AT_SYMBOL}},
        {"setencrypt", false, {AT_SYMBOL, AT_SYMBOL_OPT}},
        {"importfontscale", false, {AT_FLOAT}},
        {"enablepathcache", true, {AT_LONG}},
        {"updatepath", false, {AT_SYMBOL}},
        {"newfilebrowser", false, {AT_VARARGS}},
        {"packagebrowser", false, {AT_VARARGS}},
        {"showdebugger", false, {AT_VARARGS}},
        {"showmatrixprobe", false, {AT_VARARGS}},
        {"showwiretaps", false, {AT_VARARGS}},
        {"showwatchpoints", false, {AT_VARARGS}},
        {"refgen", false, {AT_VARARGS}},
        {"ref_generate", false, {AT_VARARGS}},
        {"defaultgen", false, {AT_VARARGS}},
        {"setillustrationmode", true, {AT_LONG, AT_LONG}},
        {"exportobjects", false, {AT_SYMBOL_OPT}},
        // The file database's own messages of older start-up files.
        {"db.filter", false, {AT_VARARGS}},
        {"db.flushorphans", false, {AT_VARARGS}},
        {"db.object_addinternal", false, {AT_VARARGS}},
        {"db.addvirtual", false, {AT_VARARGS}},
        {"db.object_typed", false, {AT_VARARGS}},
        {"db.addobjectmetadata", false, {AT_VARARGS}},
        {"db.addmetadata", false, {AT_VARARGS}},
        {"db.updatemetadata", false, {AT_VARARGS}},
        {"db.exportmetadata", false, {AT_VARARGS}},
        {"db.importmetadata", false, {AT_VARARGS}},
        {"db.log", false, {AT_VARARGS}},
        {"db.dump", false, {AT_VARARGS}},
        {"db.search", false, {AT_VARARGS}},
        // The reference generator's folders, which nothing here reads.
        {"setrefgensourcepath", false, {AT_SYMBOL_OPT}},
        {"setrefgendestinationpath", false, {AT_SYMBOL_OPT}},
        {"setrefgentestpath", false, {AT_SYMBOL_OPT}},
    };
    for (const Entry &e : entries) {
        // Rows with fewer than four types are padded with zeros, which end the list early: "int"
        // passes AT_LONG, 0, 0, 0. The final 0 is needed for rows that fill all four.
        class_addmethod(c, vorl::as_method(object_zero), e.name, e.args[0], e.args[1], e.args[2], e.args[3], 0);
        // Just two rows, "enablepathcache" and "setillustrationmode", are listed; the others are
        // accepted without it.
        if (e.listed)
            vorl_method_listed(c, e.name);
    }
}
