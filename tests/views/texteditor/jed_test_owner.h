// jed_test_owner.h: an owner object for text editor windows, as a box that opens its text would be: it
// answers the syntax and error status it is given, says what it wants on closing and saving, and keeps
// the final text the window hands back.
#pragma once

#include <cstddef>
#include <string>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {

struct JedTestOwner {
    object ob;
    void *obex;            // where it keeps its patcher ("#P") when a test puts it in one
    symbol *syntax;        // null: no answer
    symbol *status;        // null: no error status
    short okclose_answer;  // -1: leaves the window's answer
    long okclose_calls;
    long edclose_calls;
    long can_save;      // "edcansave"
    long saves_itself;  // "edsave"
    long eddidsave_calls;
};

// The last final text any owner got.
inline std::string &jed_test_owner_final_text()
{
    static std::string text;
    return text;
}

inline void jed_test_owner_getsyntax(JedTestOwner *x, symbol **out, object *) { *out = x->syntax; }
inline void jed_test_owner_geterrorstatus(JedTestOwner *x, symbol **out) { *out = x->status; }
inline void jed_test_owner_edclose(JedTestOwner *x, char **text, long length, object *)
{
    ++x->edclose_calls;
    jed_test_owner_final_text().assign(*text, static_cast<size_t>(length));
}
inline void jed_test_owner_okclose(JedTestOwner *x, char *, short *result)
{
    ++x->okclose_calls;
    if (x->okclose_answer >= 0)
        *result = x->okclose_answer;
}
inline long jed_test_owner_edcansave(JedTestOwner *x, char **, long, char *, long) { return x->can_save; }
inline long jed_test_owner_edsave(JedTestOwner *x, char **, long, char *, long) { return x->saves_itself; }
inline void jed_test_owner_eddidsave(JedTestOwner *x, char *, long) { ++x->eddidsave_calls; }
inline void *jed_test_owner_new()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made =
            class_new("jedtestowner", as_method(jed_test_owner_new), nullptr, sizeof(JedTestOwner), nullptr, 0);
        class_obexoffset_set(made, offsetof(JedTestOwner, obex));
        class_addmethod(made, as_method(jed_test_owner_getsyntax), "getsyntax", AT_DIRECT, 0);
        class_addmethod(made, as_method(jed_test_owner_geterrorstatus), "geterrorstatus", AT_DIRECT, 0);
        class_addmethod(made, as_method(jed_test_owner_edclose), "edclose", AT_DIRECT, 0);
        class_addmethod(made, as_method(jed_test_owner_okclose), "okclose", AT_DIRECT, 0);
        class_addmethod(made, as_method(jed_test_owner_edcansave), "edcansave", AT_DIRECT, 0);
        class_addmethod(made, as_method(jed_test_owner_edsave), "edsave", AT_DIRECT, 0);
        class_addmethod(made, as_method(jed_test_owner_eddidsave), "eddidsave", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<JedTestOwner *>(object_alloc(c));
    x->syntax = nullptr;
    x->status = nullptr;
    x->okclose_answer = -1;
    x->okclose_calls = 0;
    x->edclose_calls = 0;
    x->can_save = 1;
    x->saves_itself = 0;
    x->eddidsave_calls = 0;
    return x;
}

}  // namespace vorl::test
