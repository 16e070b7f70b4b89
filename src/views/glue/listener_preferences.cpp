// listener_preferences.cpp: the listeners' on-off preferences, each kept in the views' settings that the
// listeners read as they run. The preferences' catalogue declares them; the listeners take over their
// values.
#include "views/glue/listener_preferences.h"

#include "kernel/base/method_cast.h"
#include "kernel/inout/outlet.h"
#include "patcher/model/attribute_answers.h"
#include "prefs/preferences/preferences.h"

namespace vorl::views {

namespace {

// The member pointer is a template argument, so each setting gets a plain function of its own,
// whose address can be registered without any captured state.
template <long Settings::*flag>
long getFlag(object *, void *, long *ac, atom **av)
{
    return vorl::patcher::out_long(views_settings().*flag, ac, av);
}

// Copies the whole settings, changes one field and hands the copy back, so the other settings keep
// their values. Any nonzero number is stored as 1 (5 becomes 1); a call without arguments changes
// nothing and still answers 0.
template <long Settings::*flag>
long setFlag(object *, void *, long ac, atom *av)
{
    if (ac > 0 && av) {
        Settings settings = views_settings();
        settings.*flag = atom_getlong(av) != 0;
        views_set_settings(settings);
    }
    return 0;
}

// Unlike the other three, this value lives in the outlets' atomic flag, not in the views'
// settings. Relaxed order makes the flag's own reads and writes atomic but orders no other memory
// around them, so no other data may be published through it.
long getEventProbing(object *, void *, long *ac, atom **av)
{
    return vorl::patcher::out_long(g_outlet_cache.load(std::memory_order_relaxed) ? 1 : 0, ac, av);
}

long setEventProbing(object *, void *, long ac, atom *av)
{
    if (ac > 0 && av)
        g_outlet_cache.store(atom_getlong(av) != 0, std::memory_order_relaxed);
    return 0;
}

}  // namespace

void define_listener_preferences()
{
    // The initialiser of a local static runs once, even with concurrent first calls; later calls
    // define nothing again.
    static const bool done = [] {
        preferences_define("assistance", "char", nullptr, nullptr, nullptr, 0,
                           as_method(getFlag<&Settings::assistance>), as_method(setFlag<&Settings::assistance>), 0);
        preferences_define("layoutbubbles", "char", nullptr, nullptr, nullptr, 0,
                           as_method(getFlag<&Settings::layoutbubbles>), as_method(setFlag<&Settings::layoutbubbles>),
                           0);
        preferences_define("probeenable", "char", nullptr, nullptr, nullptr, 0,
                           as_method(getFlag<&Settings::probe_enable>), as_method(setFlag<&Settings::probe_enable>),
                           PREFERENCES_INVISIBLE);
        preferences_define("eventprobing", "char", nullptr, nullptr, nullptr, 0, as_method(getEventProbing),
                           as_method(setEventProbing), PREFERENCES_INVISIBLE);
        return true;
    }();
    (void)done;
}

}  // namespace vorl::views
