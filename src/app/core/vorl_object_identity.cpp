// vorl_object_identity.cpp: the global object's messages about what is running: version, platform,
// target flags, the package server, and forwarding a message only on the platform or target it names
// ("system", "runtime"). The platform answers are those patchers were written against, kept as they
// are whatever this machine is.
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"

#include <cstdio>

#include "app/core/command_line.h"
#include "files/path/appfolders.h"
#include "kernel/base/editor_target.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "vorl/attribute.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/retired.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Answers questions about the running application and passes some messages on only under a
// condition. Queries registered with AT_SYMBOL name a receiver and get their reply sent to it,
// while those registered with AT_DIRECT return or fill in a plain C value for their caller. The
// forwarders and "sendattr" send atoms on through typedmess. The one field written here is pbs,
// set by "setpbs" and read by "getpbs".
void vorl_getversion(t_vorl *, symbol *name) { vorl_reply_int(name, vorlversion()); }

// The version number's three nibbles: major, minor, fix.
void vorl_printversion(t_vorl *)
{
    // A version of 0x812 prints as 8.1.2. Each part has four bits, so it runs from 0 to 15, and
    // bits above the lowest twelve do not show.
    const int version = vorlversion();
    object_post(nullptr, "%d.%d.%d", (version >> 8) & 0xF, (version >> 4) & 0xF, version & 0xF);
}

// The reply is 1 whatever the target flags hold; the gettarget messages below read the flags
// themselves.
void vorl_getruntime(t_vorl *, symbol *name) { vorl_reply_int(name, 1); }
void vorl_getsystem(t_vorl *, symbol *name) { vorl_reply_selector(name, gensym("macintosh")); }
void vorl_getarch(t_vorl *, symbol *name) { vorl_reply_selector(name, gensym("x64")); }

// Sends the second atom, a selector, with the rest to the global object when the first passes.
template <bool (*passes)(const atom &)>
void vorl_forward_if(t_vorl *x, symbol *, long ac, atom *av)
{
    // The count is tested first because passes reads av[0]. "runtime 1 foo 5" arrives as three
    // atoms and sends foo with the single atom 5; a failed test drops the message silently.
    if (ac >= 2 && av && passes(av[0]) && atom_gettype(av + 1) == AT_SYMBOL)
        typedmess(&x->ob, atom_getsym(av + 1), ac - 2, av + 2);
}
bool nonzero_int(const atom &a) { return atom_gettype(&a) == AT_LONG && atom_getlong(&a) != 0; }
bool this_system(const atom &a) { return atom_gettype(&a) == AT_SYMBOL && atom_getsym(&a) == gensym("macintosh"); }

long vorl_gettargetflags(t_vorl *) { return vorl_target_flags_get(); }
// The masked bits come back as they are, not reduced to 0 or 1, so callers should test for nonzero
// rather than compare with 1.
long vorl_gettargeteditor(t_vorl *) { return vorl_target_flags_get() & kEditorTargets; }
long vorl_gettargetrtapp(t_vorl *) { return vorl_target_flags_get() & VORL_TARGET_EMBEDDED; }
long vorl_gettargetrtany(t_vorl *) { return vorl_target_flags_get() & VORL_TARGET_RUNTIME; }
long vorl_gettargetkvz(t_vorl *) { return vorl_target_flags_get() & VORL_TARGET_HOSTED; }
long vorl_getzarnstartup(t_vorl *) { return vorlapp_kvz_startup() ? 1 : 0; }
void vorl_postname(t_vorl *, symbol **name)
{
    if (name)
        *name = gensym("vorl");
}

void vorl_setpbs(t_vorl *x, symbol *server)
{
    // Any name but "development" selects "production", so after this call pbs holds one of these
    // two symbols.
    x->pbs = gensym(server == gensym("development") ? "development" : "production");
}
symbol *vorl_getpbs(t_vorl *x) { return x->pbs; }
const char *vorl_getpattr_separator(t_vorl *) { return "::"; }
long vorl_appsupport_path(t_vorl *) { return path_appsupport_vorlfolder(); }

// The attribute's value, sent with the attribute's name as its selector.
void vorl_sendattr(t_vorl *x, symbol *name, symbol *attribute)
{
    object *target = vorl::symbol_boundobject(name);
    if (!target)
        return;
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(&x->ob, attribute, &ac, &av);
    if (ac > 0 && av)
        typedmess(target, attribute, ac, av);
    // The value array belongs to this function, and is released only after typedmess has read the
    // atoms from it.
    sysmem_freeptr(av);
}

}  // namespace

void vorl_add_identity_messages(vorlclass *c)
{
    using vorl::as_method;
    struct Entry {
        method fn;
        const char *name;
        bool listed;
        short args[3];
    };
    const Entry entries[] = {
        {as_method(vorl_getversion), "getversion", true, {AT_SYMBOL}},
        {as_method(vorl_printversion), "printversion", false, {}},
        {as_method(vorl_getruntime), "getruntime", true, {AT_SYMBOL}},
        {as_method(vorl_forward_if<nonzero_int>), "runtime", true, {AT_VARARGS}},
        {as_method(vorl_forward_if<this_system>), "system", true, {AT_VARARGS}},
        {as_method(vorl_getsystem), "getsystem", true, {AT_SYMBOL}},
        {as_method(vorl_getarch), "getarch", true, {AT_SYMBOL}},
        {as_method(vorl_gettargetflags), "gettargetflags", true, {AT_DIRECT}},
        {as_method(vorl_gettargeteditor), "gettargeteditor", true, {AT_DIRECT}},
        {as_method(vorl_gettargetrtapp), "gettargetrtapp", true, {AT_DIRECT}},
        {as_method(vorl_gettargetrtany), "gettargetrtany", true, {AT_DIRECT}},
        {as_method(vorl_gettargetkvz), "gettargetkvz", true, {AT_DIRECT}},
        {as_method(vorl_getzarnstartup), "getzarnstartup", true, {AT_DIRECT}},
        {as_method(vorl_postname), "postname", false, {AT_DIRECT}},
        {as_method(vorl_setpbs), "setpbs", false, {AT_SYMBOL}},
        {as_method(vorl_getpbs), "getpbs", false, {AT_DIRECT}},
        {as_method(vorl_getpattr_separator), "getpattr_separator", false, {AT_DIRECT}},
        {as_method(vorl_appsupport_path), "appsupport_path", true, {AT_DIRECT}},
        {as_method(vorl_sendattr), "sendattr", false, {AT_SYMBOL, AT_SYMBOL}},
    };
    for (const Entry &e : entries) {
        // Unused places in args are zero from the initializer, and a zero ends the type list. The
        // last 0 closes a list that fills all three places.
        class_addmethod(c, e.fn, e.name, e.args[0], e.args[1], e.args[2], 0);
        if (e.listed)
            vorl_method_listed(c, e.name);
    }
}
