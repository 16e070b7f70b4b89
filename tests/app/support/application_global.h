// application_global.h: the application's global object "vorl" in the application's tests, made once
// per test program as the early start-up makes it: the preferences' registration hook first, so that
// its class carries the preferences, then m_obj_init. Needs the kernel's objects up.
#pragma once

#include "app/core/vorl_object.h"
#include "prefs/preferences/preferences.h"
#include "vorl/class.h"
#include "vorl/symbol.h"

namespace vorl::test {

inline object *application_global()
{
    static object *const x = [] {
        register_class_registration_hook("vorl", preferences_vorlclass);
        m_obj_init();
        // Taken by the preferences now, before a test binds something else to the name for a while.
        return vorl::prefs::preferences_object();
    }();
    return x;
}

}  // namespace vorl::test
