/* sdk_load.c: an external built against the installed SDK, loaded by the installed application from
   the folder of the patcher that makes it. A bang loads, through the exported loader, a patcher from
   text whose own load bang prints "inner: bang", reports how many boxes the loaded patcher has, frees it
   and asks the application to quit as Ctrl-C would, so that the check that runs the application reads
   the console lines and an orderly end. */
#include <signal.h>
#include <string.h>

#include "vorl/vorl.h"

static const char s_inner[] =
    "{\"patcher\": {\"rect\": [0, 0, 200, 100], \"boxes\": ["
    "{\"box\": {\"id\": \"obj-1\", \"vorlclass\": \"newobj\", \"text\": \"loadbang\", \"numinlets\": 1,"
    " \"numoutlets\": 1, \"patching_rect\": [10, 10, 60, 22]}},"
    "{\"box\": {\"id\": \"obj-2\", \"vorlclass\": \"newobj\", \"text\": \"print inner\", \"numinlets\": 1,"
    " \"numoutlets\": 0, \"patching_rect\": [10, 50, 80, 22]}}],"
    " \"lines\": [{\"patchline\": {\"source\": [\"obj-1\", 0], \"destination\": [\"obj-2\", 0]}}]}}";

static vorlclass *s_load_class;

static void *load_new(void) { return object_alloc(s_load_class); }

static void *load_bang(object *x)
{
    object *patcher = lowload_jpatcher_frombuffer(s_inner, (long)strlen(s_inner));
    if (!patcher) {
        object_error(x, "the patcher did not load");
    } else {
        object_post(x, "loaded a patcher of %ld boxes", jpatcher_get_count(patcher));
        object_free(patcher);
    }
    raise(SIGTERM);
    return NULL;
}

void ext_main(void *module)
{
    (void)module;
    s_load_class = class_new("sdk.load", (method)load_new, NULL, sizeof(object), NULL, 0);
    class_addmethod(s_load_class, (method)load_bang, "bang", 0);
    class_register(gensym("box"), s_load_class);
}
