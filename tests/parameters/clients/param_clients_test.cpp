// The parameter clients: a listener hears one "modified" for any number of changes of its parameter's
// value and reads and writes it through the owner; an info provider lists the working parameters in
// alphabetical order without placeholders, describes one by name, and reports every name as added on
// its first "getchanges", then exactly the names that went and came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/hub_doubles.h"
#include "../support/hub_fixture.h"
#include "parameters/clients/param_clients.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/atoms_text.h"
#include "support/kernel/dictionary_keys.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::HubFixture;

class ParamClients : public HubFixture {
protected:
    // Both arguments go straight to the class, nulls included, so a test can see that creation
    // fails and gives null.
    static object *listener(object *patcher, symbol *name)
    {
        return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("paramlistener"), patcher, name));
    }
    static object *provider(object *patcher)
    {
        return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("paraminfoprovider"), patcher));
    }
    static void remove(object *p, const char *id)
    {
        atom a;
        atom_setobj(&a, jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym(id)));
        jpatchercontroller_removeobjects(jpatcher_get_controller(p), 1, &a);
    }
    // The box's object takes a value of its own and says so, as a user's edit would make it.
    static void change(object *p, const char *id, double value)
    {
        atom a;
        atom_setfloat(&a, value);
        // The value is stored before the notification, so whoever reacts to "modified" by reading
        // the object finds the new value.
        object_setvalueof(object_of(p, id), 1, &a);
        object_notify(object_of(p, id), gensym("modified"), nullptr);
    }
    // Puts the method's result in front of the names, as in "0: Banana apple cherry", so one
    // comparison covers both.
    static std::string names(object *provider)
    {
        long ac = 0;
        atom *av = nullptr;
        // object_method returns a pointer-sized value; the cast recovers the error code in it.
        const long result = reinterpret_cast<long>(object_method(provider, gensym("getnames"), &ac, &av));
        std::string text = std::to_string(result) + ": " + vorl::test::atoms_text(ac, av);
        sysmem_freeptr(av);
        return text;
    }
    // Writes the two lists as "+added -removed", so no change at all reads "+ -". Both arrays are
    // made by the call and freed by its caller.
    static std::string changes(object *provider)
    {
        long added_count = 0, removed_count = 0;
        atom *added = nullptr, *removed = nullptr;
        // Asking also moves the provider's point of comparison: the next call reports against the
        // names of this one.
        object_method(provider, gensym("getchanges"), &added_count, &added, &removed_count, &removed);
        std::string text = "+" + vorl::test::atoms_text(added_count, added) + " -" +
                           vorl::test::atoms_text(removed_count, removed);
        sysmem_freeptr(added);
        sysmem_freeptr(removed);
        return text;
    }
};

TEST_F(ParamClients, AListenerHearsOneModifiedForManyChangesAndSetsThroughTheOwner)
{
    object *p = patcher_of(param_box("a", "Alpha") + "," + param_box("b", "Beta"));
    EXPECT_EQ(listener(p, nullptr), nullptr) << "a name is needed";
    EXPECT_EQ(listener(nullptr, gensym("Alpha")), nullptr) << "a patcher is needed";
    object *alpha = listener(p, gensym("Alpha"));
    ASSERT_NE(alpha, nullptr);
    vorl::test::HubListener *client = vorl::test::hub_listener_new(alpha);
    // Whatever making the listener has queued is delivered and then forgotten, so the count below
    // begins with the changes made by the test.
    drain_queue();
    vorl::test::forget_heard(client);

    change(p, "a", 3);
    change(p, "a", 4);
    // A change of another parameter, which must not reach a listener for "Alpha".
    change(p, "b", 5);
    drain_queue();
    // Both changes of a were waiting when the queue was drained and are merged into one message;
    // draining between them would give two chances to be heard.
    EXPECT_EQ(vorl::test::heard_count(client, "modified"), 1);

    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(reinterpret_cast<long>(object_method(alpha, gensym("getvalue"), &ac, &av)), 0);
    // The merged message carries no history: the value read is the latest, 4, and the 3 before it
    // is gone.
    EXPECT_EQ(vorl::test::atoms_text(ac, av), "4.");
    sysmem_freeptr(av);

    // heard is a lower bound. For "setvalue_silent" it is 0, so any count passes and the row rests
    // on the value held by the box.
    const struct {
        const char *message;
        double value;
        long heard;
    } cases[] = {{"setvalue", 6, 1}, {"setvalue_silent", 7, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        vorl::test::forget_heard(client);
        atom a;
        atom_setfloat(&a, c.value);
        // The count of atoms travels as a pointer-sized argument, hence the cast of 1L.
        EXPECT_EQ(reinterpret_cast<long>(object_method(alpha, gensym(c.message), reinterpret_cast<void *>(1L), &a)), 0);
        EXPECT_DOUBLE_EQ(held(p, "a"), c.value);
        drain_queue();
        // The silent write still changes the parameter, whose hub announces it.
        EXPECT_GE(vorl::test::heard_count(client, "modified"), c.heard);
    }
    EXPECT_EQ(object_method(alpha, gensym("getbox")),
              &jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("a"))->b_ob);

    // An unknown name still gives a listener, unlike a missing one; it merely has no parameter, so
    // getvalue gives -1 and getbox gives null.
    object *stranger = listener(p, gensym("Nobody"));
    EXPECT_EQ(reinterpret_cast<long>(object_method(stranger, gensym("getvalue"), &ac, &av)), -1);
    EXPECT_EQ(object_method(stranger, gensym("getbox")), nullptr);
    object_free(stranger);
    // The client goes first, as it is attached to the listener alpha.
    object_free(client);
    object_free(alpha);
}

TEST_F(ParamClients, AnInfoProviderListsSortedNamesDescribesOneAndReportsChanges)
{
    // The boxes are given out of order to show the sorting. The capital in "Banana" puts it before
    // "apple", and plain box d is absent from the list.
    object *p = patcher_of(param_box("c", "cherry") + "," + param_box("b", "Banana", R"(,"parameter_type":1)") + "," +
                           param_box("a", "apple", R"(,"parameter_initial_enable":1,"parameter_initial":[3])") + "," +
                           plain_box("d"));
    object *info = provider(p);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(names(info), "0: Banana apple cherry");
    EXPECT_EQ(changes(info), "+Banana apple cherry -");

    _dictionary *description = nullptr;
    object *box = nullptr;
    ASSERT_EQ(reinterpret_cast<long>(object_method(info, gensym("getinfo"), gensym("apple"), &description, &box)), 0);
    ASSERT_NE(description, nullptr);
    // ordered_keys compares the order of the keys as well as their presence, so a key added or
    // moved in the description shows up as a failure.
    EXPECT_EQ(vorl::test::ordered_keys(description),
              (std::vector<std::string>{"longname", "shortname", "scriptname", "type", "visibility", "initial", "min",
                                        "zaz", "exponent"}));
    symbol *type = nullptr;
    dictionary_getsym(description, gensym("type"), &type);
    // The type is given as a word, not as the number of parameter_type; apple sets none and is a
    // float.
    EXPECT_EQ(type, gensym("float"));
    EXPECT_EQ(box, &jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("a"))->b_ob);
    // The description belongs to the caller of getinfo.
    object_free(description);
    EXPECT_EQ(reinterpret_cast<long>(object_method(info, gensym("getinfo"), gensym("nothing"), &description, &box)),
              -1);

    // A deleted box leaves a placeholder, which is no longer listed; a new parameter is.
    remove(p, "b");
    // Naming turns the plain box d into a parameter, which gives the next report something to add
    // beside what it removes.
    name_parameter(p, "d", "date");
    EXPECT_EQ(names(info), "0: apple cherry date");
    // Compared with the first report, "Banana" went and "date" came; the names present both times,
    // "apple" and "cherry", are not repeated.
    EXPECT_EQ(changes(info), "+date -Banana");
    EXPECT_EQ(changes(info), "+ -");
    object_free(info);
}

}  // namespace
