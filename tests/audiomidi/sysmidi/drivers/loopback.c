/* loopback.c: MIDI drivers for the manager's tests, real externals that link nothing and resolve
   their calls against the test program. ENTRY_CLASS names the class, after the file. The good one,
   "loopback", announces the input and output port "Loop" at set-up and sends what a MIDI object
   sends to an output port back in through the input port of the same name; it makes and deletes
   ports on request (a port whose name begins with "keep" it will not delete), keeps a setting of its
   own in its preferences file and posts what it is asked to do (its set-up dialog too, and whether the
   manager was bound to "#SM_DI" while its file was loaded). Variants: NO_OBJECT registers no
   class, NO_INFO has no "mididriverinfo", UNAVAILABLE reports itself unavailable. */
#include "vorl/vorl.h"
#include "vorl/sysmidi.h"

#include <string.h>

typedef struct {
    sysmididriver d;
    int64_t setting;
} loopback;

static vorlclass *s_class;
/* Whether the manager was bound to "#SM_DI" while the file was loaded. */
static int s_loaded_with_manager;

static void loopback_send(sysmididriver *d, midiportinfo *port, long count, long b1, long b2, long b3)
{
    unsigned char bytes[3] = {(unsigned char)b1, (unsigned char)b2, (unsigned char)b3};
    midiportinfo *in = sysmidi_nametoport(port->name, 1);
    (void)d;
    if (in && count > 0 && count <= 3)
        sysmidi_enqbigpacket(in, bytes, count, 1, 0.0);
}

static void *loopback_new(void)
{
    loopback *x = (loopback *)object_alloc(s_class);
    if (x)
        x->setting = 0;
    return x;
}

static void loopback_info(loopback *x)
{
    x->d.name = gensym("loopback");
#ifdef UNAVAILABLE
    x->d.available = 0;
#else
    x->d.available = 1;
#endif
    x->d.sendfn = loopback_send;
}

static void loopback_setup(loopback *x, void *manager)
{
    (void)manager;
    sysmidi_createport(sysmidi_uniqueid(), NULL, gensym("Loop"), &x->d, 1, SYSMIDI_PORT_ENABLE | SYSMIDI_PORT_SAVE);
    sysmidi_createport(sysmidi_uniqueid(), NULL, gensym("Loop"), &x->d, 0, SYSMIDI_PORT_ENABLE | SYSMIDI_PORT_SAVE);
}

static void loopback_openports(loopback *x)
{
    (void)x;
    post("loopback: openports");
}

static void loopback_stop(loopback *x)
{
    (void)x;
    post("loopback: stop");
}

static void loopback_saveprefs(loopback *x, symbol *md, binbuf *b)
{
    textpreferences_addraw(b, "ssl", md, gensym("loopbacksetting"), (int)x->setting);
}

static void loopback_setting(loopback *x, long value) { x->setting = value; }

static void loopback_portenable(loopback *x, midiportinfo *port, long previous)
{
    (void)x;
    post("loopback: portenable %s %ld -> %d", port->name->name, previous, port->enable);
}

static void loopback_create(loopback *x, symbol *s, long argc, atom *argv)
{
    const long input = s == gensym("createinport");
    if (argc < 1)
        return;
    sysmidi_createport(sysmidi_uniqueid(), NULL, atom_getsym(argv), &x->d, input,
                       SYSMIDI_PORT_ENABLE | SYSMIDI_PORT_DYNAMIC | SYSMIDI_PORT_SAVE);
}

static void loopback_delete(loopback *x, midiportinfo *port, long input, short *answer)
{
    (void)x;
    (void)input;
    *answer = strncmp(port->name->name, "keep", 4) != 0;
}

static void loopback_setupdialog(loopback *x)
{
    (void)x;
    post("loopback: setupdialog");
}

static void loopback_loadcontext(loopback *x)
{
    (void)x;
    post("loopback: loaded with the manager bound: %d", s_loaded_with_manager);
}

static void loopback_ping(loopback *x, long value)
{
    (void)x;
    post("loopback: ping %ld", value);
}

static void define_class(void)
{
    s_class = class_new(ENTRY_CLASS, (method)loopback_new, NULL, sizeof(loopback), NULL, 0);
#ifndef NO_INFO
    class_addmethod(s_class, (method)loopback_info, "mididriverinfo", 0);
#endif
    class_addmethod(s_class, (method)loopback_setup, "setup", AT_DIRECT, 0);
    class_addmethod(s_class, (method)loopback_openports, "openports", 0);
    class_addmethod(s_class, (method)loopback_stop, "stop", 0);
    class_addmethod(s_class, (method)loopback_saveprefs, "saveprefs", AT_DIRECT, 0);
    class_addmethod(s_class, (method)loopback_setting, "loopbacksetting", AT_LONG, 0);
    class_addmethod(s_class, (method)loopback_portenable, "portenable", AT_DIRECT, 0);
    class_addmethod(s_class, (method)loopback_create, "createinport", AT_VARARGS, 0);
    class_addmethod(s_class, (method)loopback_create, "createoutport", AT_VARARGS, 0);
    class_addmethod(s_class, (method)loopback_delete, "deleteinport", AT_DIRECT, 0);
    class_addmethod(s_class, (method)loopback_delete, "deleteoutport", AT_DIRECT, 0);
    class_addmethod(s_class, (method)loopback_setupdialog, "setupdialog", 0);
    class_addmethod(s_class, (method)loopback_ping, "ping", AT_LONG, 0);
    class_addmethod(s_class, (method)loopback_loadcontext, "loadcontext", 0);
    class_register(gensym("nobox"), s_class);
}

void ext_main(void *module)
{
    (void)module;
    s_loaded_with_manager = gensym("#SM_DI")->thing != NULL && gensym("#SM_DI")->thing == sysmidi_getinstance();
#ifndef NO_OBJECT
    define_class();
#endif
}
