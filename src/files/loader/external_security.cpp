// external_security.cpp: the security step of loading an external: the validator's verdict, the
// dialog that offers to lift a quarantine mark (once per top-level patcher when the user asks for
// that), the refusal with its notice in the frontmost patcher, and the record of externals that
// passed. This platform signs and quarantines nothing, so its own validator lets everything load;
// the steps stay so that a stricter validator plugs in without changing the loader.
#include <cstdio>

#include "files/loader/external_loader.h"
#include "kernel/interface/interface_jpatcher.h"
#include "files/interface/interface_vorldb.h"
#include "files/interface/interface_wind.h"
#include "kernel/base/method_cast.h"
#include "vorl/core.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

long platform_isvalid(const char *, char *quarantined)
{
    if (quarantined)
        *quarantined = 0;
    return 1;
}
void platform_removequarantine(const char *) {}
// What passed is recorded in the user database, with the bundle's date then: an unchanged bundle is not
// checked again.
long platform_alreadychecked(short path, const char *name) { return interface_vorldb_external_validated(path, name); }
void platform_markaschecked(short path, const char *name) { interface_vorldb_mark_external_validated(path, name); }
long platform_showtext_withtoggle(const char *, const char *, const char *, char *) { return 0; }

constexpr external_validator platform_validator{platform_isvalid, platform_removequarantine, platform_alreadychecked,
                                                platform_markaschecked, platform_showtext_withtoggle};

const external_validator *s_validator = &platform_validator;

// The mark of a top-level patcher for which the user ticked "Apply to all for this patcher", kept in
// the patcher's own store so that it goes with the patcher (a later patcher at the same address must
// not inherit it).
symbol *apply_to_all_key()
{
    static symbol *const key = gensym("external_applytoall");
    return key;
}
// The check box's last state; the dialog starts with it.
char s_lasttoggle = 0;
// Shows the notice of a refusal on the main thread, once however many refusals come before it runs.
qelem *s_security_error = nullptr;

// Whether the top-level patcher of any context of the current work is in the "Apply to all" table.
bool applies_to_all()
{
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (object *top = vorl::loader::context_toplevel_patcher(c)) {
            long marked = 0;
            if (object_obex_lookuplong(top, apply_to_all_key(), &marked) == 0 && marked)
                return true;
        }
    return false;
}

// The top-level patcher of the outermost context that has one.
object *outermost_toplevel_patcher()
{
    object *found = nullptr;
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (object *top = vorl::loader::context_toplevel_patcher(c))
            found = top;
    return found;
}

// Asks whether the quarantine mark of the external may be lifted: true when confirmed, or when the
// user said so for every external of this patcher.
bool may_lift_quarantine(const char *name)
{
    if (applies_to_all())
        return true;
    char text[VORL_PATH_CHARS + 128];
    std::snprintf(text, sizeof text, "%s %s.\n\n%s", "Vorl can attempt to remove quarantine attributes from", name,
                  "Proceed?");
    char state = s_lasttoggle;
    if (!install_showtext_withtoggle("External cannot be loaded due to macOS quarantine", text,
                                     "Apply to all for this patcher", &state))
        return false;
    s_lasttoggle = state;
    if (state)
        if (object *top = outermost_toplevel_patcher())
            object_obex_storelong(top, apply_to_all_key(), 1);
    return true;
}

void show_security_error(void *) { external_bundleload_obtrusiveerror(); }

}  // namespace

void external_validator_set(const external_validator *validator)
{
    s_validator = validator ? validator : &platform_validator;
}

long external_bundleload_isvalid(const char *native, char *quarantined)
{
    if (quarantined)
        *quarantined = 0;
    return native ? s_validator->isvalid(native, quarantined) : 0;
}

long external_bundleload_checkvalid(short path, const char *name)
{
    return s_validator->alreadychecked(path, name) ? 0 : 1;
}

void external_bundleload_markaschecked(short path, const char *name) { s_validator->markaschecked(path, name); }

long install_showtext_withtoggle(const char *title, const char *text, const char *toggle, char *state)
{
    return s_validator->showtext_withtoggle(title, text, toggle, state) ? 1 : 0;
}

void external_bundleload_obtrusiveerror()
{
    if (object *patcher = interface_jpatcher_frontmost_or_vorlwindow())
        interface_jpatcher_error_obtrusive_owner(patcher, nullptr,
                                                 "Could not load external(s) due to system security policy.", nullptr,
                                                 0, 0);
}

namespace vorl::loader {

bool security_check(const char *name, short path, const char *native, symbol *class_name)
{
    // The runtime (unless it is the hosted edition) runs what it is given.
    const int flags = vorl_target_flags_get();
    if ((flags & VORL_TARGET_RUNTIME) && !(flags & VORL_TARGET_HOSTED))
        return true;
    if (!external_bundleload_checkvalid(path, name))
        return true;
    char quarantined = 0;
    long valid = external_bundleload_isvalid(native, &quarantined);
    if (!valid && quarantined && may_lift_quarantine(name)) {
        s_validator->removequarantine(native);
        valid = external_bundleload_isvalid(native, &quarantined);
    }
    if (!valid) {
        if (!s_security_error)
            s_security_error = qelem_new(nullptr, vorl::as_method(show_security_error));
        qelem_set(s_security_error);
        error("%s: cannot be loaded due to system security policy", class_name->name);
        external_loadfailset(path, name);
        return false;
    }
    external_bundleload_markaschecked(path, name);
    return true;
}

}  // namespace vorl::loader
