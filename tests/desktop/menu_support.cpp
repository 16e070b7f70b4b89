// menu_support.cpp: the recording receiver of the menu tests and their menus from name lists.
#include "menu_support.h"

#include "desktop/menus/jm.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/every_message.h"
#include "vorl/atom.h"
#include "vorl/class.h"

namespace vorl::test {

// Ties a kernel object to the MenuReceiver that made it: messages sent to the object are recorded
// in the receiver, and its queries are answered from values a test set there. The constructor
// allocates the object and stores the back pointer which the handlers follow, and the destructor
// frees it. The two helpers after it build a menu from names and read back the texts of its native
// form.
struct MenuReceiver::Record {
    // Must stay the first member: the handlers take the object's address as a Record.
    object ob;
    MenuReceiver *owner;

    static void heard(Record *x, symbol *s, long ac, atom *av)
    {
        Heard h{s->name, {}};
        // Atoms other than symbols are recorded as the decimal text of their long value, so an id
        // of 12 is compared as "12".
        for (long i = 0; i < ac; ++i)
            h.args.push_back(atom_gettype(av + i) == AT_SYMBOL ? atom_getsym(av + i)->name
                                                               : std::to_string(atom_getlong(av + i)));
        x->owner->heard_.push_back(h);
    }
    static long updatecommand(Record *x, symbol *, long *) { return x->owner->answer_.value_or(-1); }
    static void *getassoc(Record *x) { return x->owner->assoc_; }
    static void *getwind(Record *x) { return x->owner->wind_; }
};

MenuReceiver::MenuReceiver()
{
    // Made once, by the first receiver, and shared by later ones.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("menutestreceiver", nullptr, nullptr, sizeof(Record), nullptr, 0);
        class_hear_every_message<Record, &Record::heard>(made);
        class_addmethod(made, as_method(&Record::updatecommand), "updatecommand", AT_DIRECT, 0);
        class_addmethod(made, as_method(&Record::getassoc), "getassoc", AT_DIRECT, 0);
        class_addmethod(made, as_method(&Record::getwind), "getwind", AT_DIRECT, 0);
        return made;
    }();
    auto *record = static_cast<Record *>(object_alloc(c));
    record->owner = this;
    object_ = &record->ob;
}

MenuReceiver::~MenuReceiver() { object_free(object_); }

t_jmenu *menu_of(const char *id, std::initializer_list<const char *> names)
{
    std::vector<atom> atoms(names.size());
    size_t i = 0;
    for (const char *name : names)
        atom_setsym(&atoms[i++], gensym(name));
    return jmenu_new(gensym(id), gensym(id), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0,
                     static_cast<long>(atoms.size()), atoms.data());
}

std::vector<std::string> texts(t_jmenu *menu)
{
    std::vector<std::string> shown;
    for (const auto &item : jmenu_getnative(menu)->items)
        shown.push_back(item.text);
    return shown;
}

}  // namespace vorl::test
