// standin_boxes.cpp: recording stand-ins for built-in box classes that the views tests need by name.
#include "views/support/standin_boxes.h"

#include <map>

#include "kernel/base/method_cast.h"
#include "support/kernel/class_stand_in.h"
#include "support/patcher/self_box.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Makes box classes on demand under names the tests choose, all sharing one struct, one
// constructor and one "set" handler. A map from class name to class and box flags ties them
// together: standin_box_class fills it, and the constructor reads it to learn which class and
// flags it is building for. The log of "set" messages is shared by the boxes of all these classes.
struct standin_box {
    t_jbox box;
};

std::map<std::string, std::pair<vorlclass *, long>> &classes()
{
    static std::map<std::string, std::pair<vorlclass *, long>> made;
    return made;
}

void standin_set(standin_box *, symbol *, long ac, atom *av)
{
    char *text = nullptr;
    long size = 0;
    atom_gettext(ac, av, &size, &text, 0);
    // The prefix is the argument count, so "set 60 62" is logged as "2: 60 62". A null text is
    // logged as empty.
    standin_set_log().push_back(std::to_string(ac) + ": " + (text ? text : ""));
    sysmem_freeptr(text);
}

void *standin_new(symbol *name, long argc, atom *argv)
{
    const auto &[c, flags] = classes().at(name->name);
    auto *x = new_self_box<standin_box>(c, flags, argc, argv, false);
    if (!x)
        return nullptr;
    outlet_new(x, nullptr);
    jbox_ready(&x->box);
    // A box with text is typed into in an unlocked view, as a message box is.
    if (object *field = flags ? jbox_get_textfield(&x->box) : nullptr)
        object_attr_setlong(field, gensym("editwhenunlocked"), 1);
    return x;
}

void standin_free(standin_box *x) { jbox_free(&x->box); }

}  // namespace

std::vector<std::string> &standin_set_log()
{
    static std::vector<std::string> log;
    return log;
}

vorlclass *standin_box_class(const char *name, bool withText)
{
    auto found = classes().find(name);
    // The class is built only the first time a name is asked for, so withText counts only then; a
    // later call with another value returns the first class.
    if (found == classes().end()) {
        vorlclass *c = class_new(name, vorl::as_method(standin_new), vorl::as_method(standin_free),
                                 sizeof(standin_box), nullptr, AT_VARARGS, 0);
        const long flags = withText ? long{BOXF_TEXTFIELD | BOXF_TEXT} : 0L;
        jbox_initclass(c, flags);
        class_addmethod(c, vorl::as_method(standin_set), "set", AT_VARARGS, 0);
        found = classes().emplace(name, std::make_pair(c, flags)).first;
    }
    stand_in_class(_common_symbols->s_box, found->second.first);
    return found->second.first;
}

}  // namespace vorl::test
