// osc_doubles.cpp: the recording stand-ins of the OSC tests and their fixture.
#include "osc_doubles.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/services/jpatcher_osc.h"

#include <algorithm>

#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

namespace {

// While true, paraminfo_new returns null, which lets a test see how the patcher copes without a
// parameter info.
bool g_paraminfo_refuses = false;

// Removes x from a live list and keeps the order of the rest; a pointer that is not listed changes
// nothing.
template <class T>
void forget(std::vector<T *> &live, T *x)
{
    live.erase(std::remove(live.begin(), live.end(), x), live.end());
}

// Declared ahead because the constructors allocate from these classes, while the class functions
// need the constructors to register them.
vorlclass *sender_class();
vorlclass *receiver_class();
vorlclass *paraminfo_class();

void *sender_new(object *owner, symbol *host, long port)
{
    auto *x = static_cast<fake_sender *>(object_alloc(sender_class()));
    x->owner = owner;
    x->host = host;
    x->port = port;
    live_senders().push_back(x);
    return x;
}

void sender_free(fake_sender *x) { forget(live_senders(), x); }

void *receiver_new(long port, long)
{
    auto *x = static_cast<fake_receiver *>(object_alloc(receiver_class()));
    x->port = port;
    // The cast above runs no C++ constructor, so the list is made on the heap and deleted in
    // receiver_free.
    x->clients = new std::vector<std::pair<object *, method>>;
    live_receivers().push_back(x);
    return x;
}

void receiver_free(fake_receiver *x)
{
    forget(live_receivers(), x);
    delete x->clients;
}

void receiver_addclient(fake_receiver *x, object *client, method fn) { x->clients->emplace_back(client, fn); }

// As the real receiver: it goes when its last client leaves.
void receiver_removeclient(fake_receiver *x, object *client)
{
    // Drops all entries of the client, whatever function they were added with.
    std::erase_if(*x->clients, [&](const auto &c) { return c.first == client; });
    if (x->clients->empty())
        object_free(x);
}

// Records what the patcher passes. The serial is the second argument, or -1 when there are fewer
// than two.
void *paraminfo_new(object *patcher, long argc, atom *argv)
{
    if (g_paraminfo_refuses)
        return nullptr;
    auto *x = static_cast<fake_paraminfo *>(object_alloc(paraminfo_class()));
    x->patcher = patcher;
    x->argc = argc;
    x->serial = argc > 1 ? atom_getlong(argv + 1) : -1;
    return x;
}

// Does nothing; its address is what counts, as receiver_of compares it with the function a client
// was registered with.
void paraminfo_enqueue(fake_paraminfo *, object *) {}

void paraminfo_hub_added(fake_paraminfo *x, _jpatcher *, object *sender) { x->hub_added_by = sender; }

void *hub_has(fake_hub *x)
{
    x->asked->push_back("hasparameters");
    return reinterpret_cast<void *>(x->has_parameters);
}

// Puts in a fixed volume of 7, so that a test can recognise the value wherever it ends up.
void hub_get(fake_hub *x, _dictionary *d)
{
    x->asked->push_back("getvaluedictionary");
    dictionary_appendlong(d, gensym("volume"), 7);
}

// The volume goes into the log text: a dictionary with volume 7 gives "setvaluedictionary volume
// 7", and one without the key gives 0.
void hub_set(fake_hub *x, _dictionary *d)
{
    long volume = 0;
    dictionary_getlong(d, gensym("volume"), &volume);
    x->asked->push_back("setvaluedictionary volume " + std::to_string(volume));
}

void *hub_backtodefault(fake_hub *x)
{
    x->asked->push_back("backtodefault");
    return x;
}

void hub_free(fake_hub *x) { delete x->asked; }

// Makes a class and registers it by name, so that code creating an object of that name gets the
// double.
vorlclass *make(const char *name, method new_fn, method free_fn, long size)
{
    vorlclass *c = class_new(name, new_fn, free_fn, size, nullptr, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *sender_class()
{
    // The static runs the registration once, on the first call; later tests in the same process
    // reuse the class.
    static vorlclass *const c = make("udpsender", as_method(sender_new), as_method(sender_free), sizeof(fake_sender));
    return c;
}

vorlclass *receiver_class()
{
    // The lambda adds the methods before the static is set, so no caller sees the class without
    // them.
    static vorlclass *const c = [] {
        vorlclass *made = make("udpreceiver", as_method(receiver_new), as_method(receiver_free), sizeof(fake_receiver));
        class_addmethod(made, as_method(receiver_addclient), "addclient", AT_DIRECT, 0);
        class_addmethod(made, as_method(receiver_removeclient), "removeclient", AT_DIRECT, 0);
        return made;
    }();
    return c;
}

vorlclass *paraminfo_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = make("paraminfo", as_method(paraminfo_new), nullptr, sizeof(fake_paraminfo));
        class_addmethod(made, as_method(paraminfo_enqueue), "enqueuedgram", AT_DIRECT, 0);
        class_addmethod(made, as_method(paraminfo_hub_added), "parameter_hub_added", AT_DIRECT, 0);
        return made;
    }();
    return c;
}

// Unlike the other doubles this class is neither registered nor given a constructor; give_hub
// allocates the hub and fills it in.
vorlclass *hub_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("testhub", nullptr, as_method(hub_free), sizeof(fake_hub), nullptr, 0);
        class_addmethod(made, as_method(hub_has), "hasparameters", AT_DIRECT, 0);
        class_addmethod(made, as_method(hub_get), "getvaluedictionary", AT_DIRECT, 0);
        class_addmethod(made, as_method(hub_set), "setvaluedictionary", AT_DIRECT, 0);
        class_addmethod(made, as_method(hub_backtodefault), "backtodefault", AT_DIRECT, 0);
        return made;
    }();
    return c;
}

jpatcher_oscpreferences &app_settings()
{
    static jpatcher_oscpreferences settings;
    return settings;
}

// Returns a copy of the current settings, so a change made through app() is seen the next time the
// patcher asks, not before.
jpatcher_oscpreferences read_app() { return app_settings(); }

}  // namespace

// Holds the senders in the order they were made; sender_new adds and sender_free removes.
std::vector<fake_sender *> &live_senders()
{
    static std::vector<fake_sender *> live;
    return live;
}

std::vector<fake_receiver *> &live_receivers()
{
    static std::vector<fake_receiver *> live;
    return live;
}

method paraminfo_enqueuedgram() { return as_method(paraminfo_enqueue); }

void paraminfo_refuses(bool refuses) { g_paraminfo_refuses = refuses; }

// The parameter system is not here: the tests' parameters table answers the hub kept in the patcher
// itself.
namespace {
// Looks the hub up in the patcher under "_parameter_hub", where give_hub stores it. A null patcher
// or one without a hub gives null.
struct HubKeptIn final : interface_parameters {
    object *hub(object *p, long) override
    {
        object *hub = nullptr;
        return p && object_obex_lookup(p, gensym("_parameter_hub"), &hub) == 0 ? hub : nullptr;
    }
};
HubKeptIn s_hub_kept_in;
interface_parameters *s_previous_parameters = nullptr;
}  // namespace

// Puts a recording hub into p. has_parameters is the answer to "hasparameters", and asked collects
// the calls in order until hub_free deletes it.
fake_hub *give_hub(_jpatcher *p, long has_parameters)
{
    auto *hub = static_cast<fake_hub *>(object_alloc(hub_class()));
    hub->asked = new std::vector<std::string>;
    hub->has_parameters = has_parameters;
    object_obex_store(p, gensym("_parameter_hub"), &hub->ob);
    return hub;
}

void OscPatcherTest::SetUp()
{
    PatcherRun::SetUp();
    s_previous_parameters = set_parameters_interface(&s_hub_kept_in);
    // The doubles are registered before any patcher exists, because construction alone can already
    // ask for a sender, a receiver or a parameter info.
    sender_class();
    receiver_class();
    paraminfo_class();
    // The settings are static and would otherwise carry over from the previous test.
    app_settings() = {};
    jpatcher_setoscpreferencesfn(read_app);
    paraminfo_refuses(false);
    saved_flags_ = vorl_target_flags_get();
}

void OscPatcherTest::TearDown()
{
    // Patchers go first, while the settings function and the parameters table that they may still
    // consult are in place.
    for (_jpatcher *p : made_)
        object_free(p);
    made_.clear();
    PatcherRun::TearDown();
    jpatcher_setoscpreferencesfn(nullptr);
    set_parameters_interface(s_previous_parameters);
    vorl_target_flags_exchange(saved_flags_);
}

jpatcher_oscpreferences &OscPatcherTest::app() { return app_settings(); }

// Makes a patcher from attribute text such as "@oscsendmode 3", which is parsed into atoms and
// then into a dictionary. Null or empty text makes one without arguments. The fixture keeps the
// result and frees it in TearDown, so a test must not free it as well.
_jpatcher *OscPatcherTest::make(const char *attributes)
{
    _dictionary *d = nullptr;
    if (attributes && *attributes) {
        long ac = 0;
        atom *av = nullptr;
        atom_setparse(&ac, &av, attributes);
        d = dictionary_new();
        attr_args_dictionary(d, static_cast<short>(ac), av);
        sysmem_freeptr(av);
    }
    atom arg;
    atom_setobj(&arg, reinterpret_cast<object *>(d));
    // Without attributes arg holds a null object, but the count of 0 keeps it from being read.
    auto *p = reinterpret_cast<_jpatcher *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, d ? 1 : 0, &arg));
    if (d)
        object_free(d);
    if (p)
        made_.push_back(p);
    return p;
}

}  // namespace vorl::test
