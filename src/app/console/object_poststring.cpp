// object_poststring.cpp: one posted line on its way: a row for the console, a copy for the log, and
// the listeners of its kind.
#include "app/console/object_poststring.h"

#include <string>

#include "app/console/postsource.h"
#include "app/console/vorlwindow.h"
#include "kernel/interface/interface_vorlcore.h"
#include "objects/messaging/listeners.h"
#include "objects/print/print.h"
#include "vorl/post.h"

// The log line names the source as it names itself ("print" boxes: their label), as "<name>: <text>",
// so that headless runs, whose console is the log, show who spoke.
void object_poststring(object *x, long kind, long flags, const char *text)
{
    if (!text)
        text = "";
    symbol *name = vorl::objects::post_source_name(x);
    if (t_vorlwindow *console = vorlwindow_global())
        vorlwindow_poststring(console, x, kind, flags, text);
    if (name->name[0])
        vorlcore_log_posted_line(kind, (std::string(name->name) + ": " + text).c_str());
    else
        vorlcore_log_posted_line(kind, text);
    if (kind == POST_KIND_ERROR)
        error_dispatch(x, name->name, text);
    else if (kind == POST_KIND_POST)
        post_dispatch(x, name->name, text);
}

void object_consolepurge(object *x) { vorl::console::postsource_purge(x); }
