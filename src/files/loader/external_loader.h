// external_loader.h: what the loader's files share: the validator, through which the platform's
// policy on foreign code is asked (on this platform nothing is signed or quarantined, so its own
// answers let every external load; tests and a future policy install their own), and the security
// step of a load.
#pragma once

#include "vorl/eventcontext.h"
#include "vorl/external.h"

struct external_validator {
    // 1 when the external at the native path may be loaded; *quarantined 1 when a mark the user may
    // lift holds it back.
    long (*isvalid)(const char *native, char *quarantined);
    // Lifts that mark.
    void (*removequarantine)(const char *native);
    // Whether the external was recorded as having passed the check, and recording that it has.
    long (*alreadychecked)(short path, const char *name);
    void (*markaschecked)(short path, const char *name);
    // The application's text dialog with a check box: 1 when confirmed; 0 while no dialog can be shown.
    long (*showtext_withtoggle)(const char *title, const char *text, const char *toggle, char *state);
};

// Installs a validator; null restores the platform's own.
void external_validator_set(const external_validator *validator);

namespace vorl::loader {

// The security step of loading the external (name in the folder, at the native path, for the class):
// true when it may be loaded; false after the refusal was posted and the external marked as failed.
bool security_check(const char *name, short path, const char *native, symbol *class_name);

// The top-level patcher of a context of the work that may be loading a patcher (the user interface,
// loading, a patcher's start) whose object is a patcher; null for any other context.
object *context_toplevel_patcher(const eventcontext *c);

// Whether the external at the native path failed to load since the table was last cleared.
bool failed_before(const char *native);

}  // namespace vorl::loader
