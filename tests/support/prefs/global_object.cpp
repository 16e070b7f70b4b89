// global_object.cpp: the stand-in of the global object of the tests below the application.
#include "support/prefs/global_object.h"

#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "prefs/preferences/preferences.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::test {

object *preferences_up()
{
    obex_init();
    qnew_init();
    core_double().clear();
    static object *const global = [] {
        register_class_registration_hook("vorl", preferences_vorlclass);
        vorlclass *c = class_new("vorl", nullptr, nullptr, sizeof(object), nullptr, 0);
        // The application's attributes that preferences mirror, holding their values themselves.
        const struct {
            const char *name;
            symbol *type;
        } mirrored[] = {{"eventinterval", _common_symbols->s_long},    {"scrollbarmode", _common_symbols->s_char},
                        {"arrowkeysscrollpatcher", _common_symbols->s_char}, {"nativefontpanel", _common_symbols->s_char},
                        {"mixergbitmode", _common_symbols->s_char},    {"mixerlatency", _common_symbols->s_float64},
                        {"mixerramptime", _common_symbols->s_float64}, {"mixerparallel", _common_symbols->s_char},
                        {"vorlurlproxy", _common_symbols->s_symbol}};
        for (const auto &m : mirrored)
            class_addattr(c, static_cast<object *>(attribute_new(m.name, m.type, 0, nullptr, nullptr)));
        run_class_registration(c);
        class_register(_common_symbols->s_nobox, c);
        auto *x = static_cast<object *>(object_alloc(c));
        object_attr_setlong(x, gensym("eventinterval"), 2);
        object_attr_setlong(x, gensym("scrollbarmode"), 2);
        // The preferences take their object when it is first bound; the name is then left free, as the
        // layers below the application find it (their messages to "vorl" reach nothing).
        _common_symbols->s_vorl->thing = x;
        vorl::prefs::preferences_object();
        _common_symbols->s_vorl->thing = nullptr;
        return x;
    }();
    return global;
}

}  // namespace vorl::test
