// hub_doubles.cpp: the hub tests' listener and plug-in stand-ins.
#include "hub_doubles.h"

#include <map>

#include "kernel/base/method_cast.h"
#include "support/kernel/atoms_text.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

using vorl::as_method;

// Bound to the "notify" message, so it runs on whichever thread sends the notification. The lock
// keeps a push_back here from colliding with heard() or forget_heard() on the test's thread. The
// message is copied as text, while data is kept as the bare pointer, so it is only worth following
// while the sender's object lives.
long listener_notify(HubListener *x, symbol *, symbol *message, void *, void *data)
{
    std::lock_guard<std::mutex> hold(*x->lock);
    x->heard->push_back({message->name, data});
    return 0;
}

void listener_free(HubListener *x)
{
    // The listener is one block from object_alloc, where no C++ constructors or destructors run
    // for the members. That is why the list and the mutex hang off pointers and are deleted by
    // hand.
    delete x->heard;
    delete x->lock;
}

vorlclass *listener_class()
{
    // The lambda runs on the first call only, so the class is made and registered once however
    // many listeners follow.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("test_hub_listener", nullptr, as_method(listener_free), sizeof(HubListener), nullptr, 0);
        class_addmethod(k, as_method(listener_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return c;
}

// The answer travels in rv and the return value is just a status. This signature goes with the
// AT_VARARGS_RESULT type the method is registered with in device_class; the two have to change
// together.
long device_getparameterstate(PlugDevice *x, symbol *, long, atom *, atom *rv)
{
    atom_setlong(rv, x->parameter_state);
    return 0;
}

long device_getdevicestate(PlugDevice *x, symbol *, long, atom *, atom *rv)
{
    atom_setlong(rv, x->device_state);
    return 0;
}

// The learning colour is the host's learning tint; the mode is what the test set.
void device_getlearningcolor(PlugDevice *x, t_jrgba *colour, int32_t *mode)
{
    *colour = t_jrgba{1, 0.5, 0, 1};
    *mode = static_cast<int32_t>(x->learning_mode);
}

void device_blob_changed(PlugDevice *x) { ++x->blob_changes; }
void device_begingesture(PlugDevice *x) { ++x->gestures; }
void device_deviceselected(PlugDevice *x) { x->told->push_back("deviceselected"); }
void device_bankschanged(PlugDevice *x) { x->told->push_back("bankschanged"); }
void device_focus(PlugDevice *x, long index) { x->told->push_back("focus " + std::to_string(index)); }

// One handler serves both "setparamactive" and "fileref_changed", and the message symbol s tells
// them apart in the log. "setparamactive" with the atoms 3 and 1 is logged as "setparamactive 3
// 1".
void device_typed(PlugDevice *x, symbol *s, long ac, atom *av)
{
    x->told->push_back(std::string(s->name) + " " + atoms_text(ac, av));
}

// The host offers two items for any parameter.
void device_contextmenu_items(PlugDevice *x, long index, long *count, symbol ***items, symbol ***texts, void *)
{
    // The caller receives pointers to these arrays, so they are static and outlive the call.
    static symbol *item_names[] = {gensym("map"), gensym("unmap")};
    static symbol *item_texts[] = {gensym("Map"), gensym("Unmap")};
    x->told->push_back("contextmenu_items " + std::to_string(index));
    *count = 2;
    *items = item_names;
    *texts = item_texts;
}

void device_contextmenu_action(PlugDevice *x, long index, long action)
{
    x->told->push_back("contextmenu_action " + std::to_string(index) + " " + std::to_string(action));
}

void device_free(PlugDevice *x) { delete x->told; }

vorlclass *device_class(const char *name)
{
    // Classes are kept by name, so a second device of the same name reuses the class instead of
    // registering it again. The key is a std::string copy, so the caller's name need not outlive
    // the call.
    static std::map<std::string, vorlclass *> made;
    if (auto at = made.find(name); at != made.end())
        return at->second;
    vorlclass *k = class_new(name, nullptr, as_method(device_free), sizeof(PlugDevice), nullptr, 0);
    // Tells the class where the obex pointer sits in the struct, so it must follow the field if
    // PlugDevice is rearranged.
    class_obexoffset_set(k, offsetof(PlugDevice, obex));
    class_addmethod(k, as_method(device_getparameterstate), "getparameterstate", AT_VARARGS_RESULT, 0);
    class_addmethod(k, as_method(device_getdevicestate), "getdevicestate", AT_VARARGS_RESULT, 0);
    class_addmethod(k, as_method(device_blob_changed), "blob_changed", AT_DIRECT, 0);
    class_addmethod(k, as_method(device_begingesture), "begingesture", AT_DIRECT, 0);
    class_addmethod(k, as_method(device_getlearningcolor), "getlearningcolor", AT_DIRECT, 0);
    class_addmethod(k, as_method(device_deviceselected), "deviceselected", AT_DIRECT, 0);
    class_addmethod(k, as_method(device_bankschanged), "bankschanged", AT_DIRECT, 0);
    class_addmethod(k, as_method(device_focus), "focus", AT_DIRECT, 0);
    class_addmethod(k, as_method(device_typed), "setparamactive", AT_VARARGS, 0);
    class_addmethod(k, as_method(device_typed), "fileref_changed", AT_VARARGS, 0);
    class_addmethod(k, as_method(device_contextmenu_items), "contextmenu_items", AT_DIRECT, 0);
    class_addmethod(k, as_method(device_contextmenu_action), "contextmenu_action", AT_DIRECT, 0);
    // The attribute reads the struct's field directly, so the plain assignment in plug_device_new
    // is enough for anyone asking for "patcher" by name.
    class_addattr(k, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(PlugDevice, patcher))));
    class_register(_common_symbols->s_nobox, k);
    made[name] = k;
    return k;
}

// The owner pointer is borrowed: the interface frees this output, never the other way round.
struct AutomationOutput {
    object ob;
    PlugInterface *owner;
};

// Takes a record while the owner has room and answers non-null, or stores nothing and answers null
// once the room is used up. With room set to 2, two writes are kept and the third returns null.
// The 1 returned is just a non-null mark and must not be dereferenced.
void *output_write(AutomationOutput *x, void *, void *, AutomationRecord *record)
{
    if (x->owner->room <= 0)
        return nullptr;
    --x->owner->room;
    // Stores a copy, so the writer may reuse or drop its record as soon as the call returns.
    x->owner->written->push_back(*record);
    return reinterpret_cast<void *>(1);
}

vorlclass *output_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("test_automation_output", nullptr, nullptr, sizeof(AutomationOutput), nullptr, 0);
        class_addmethod(k, as_method(output_write), "write", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return c;
}

void *interface_automationoutput(PlugInterface *x) { return x->output; }
void *interface_audiobuffer(PlugInterface *) { return nullptr; }

// The output goes first because its write method reaches room and the record list through the
// interface.
void interface_free(PlugInterface *x)
{
    object_free(x->output);
    delete x->written;
}

vorlclass *interface_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("test_plug_interface", nullptr, as_method(interface_free), sizeof(PlugInterface),
                                 nullptr, 0);
        class_obexoffset_set(k, offsetof(PlugInterface, obex));
        class_addmethod(k, as_method(interface_automationoutput), "automationoutput", AT_DIRECT, 0);
        class_addmethod(k, as_method(interface_audiobuffer), "audiobuffer", AT_DIRECT, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("plugcontext", _common_symbols->s_long, 0, nullptr,
                                                               nullptr, offsetof(PlugInterface, plugcontext))));
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return c;
}

}  // namespace

HubListener *hub_listener_new(object *server)
{
    auto *x = static_cast<HubListener *>(object_alloc(listener_class()));
    // Both members must exist before the attach below, since a notification may arrive from
    // another thread as soon as the listener is attached, and listener_notify uses them unchecked.
    x->lock = new std::mutex;
    x->heard = new std::vector<HeardNotice>;
    object_attach_byptr_register(&x->ob, server, _common_symbols->s_nobox);
    return x;
}

// Filters into a copy under the lock, so the test can walk the result while more notices arrive.
// After "a", "b", "a", asking for "a" gives two notices in the order heard; an unknown message
// gives an empty list.
std::vector<HeardNotice> heard(HubListener *x, const char *message)
{
    std::lock_guard<std::mutex> hold(*x->lock);
    std::vector<HeardNotice> out;
    for (const HeardNotice &n : *x->heard)
        if (n.message == message)
            out.push_back(n);
    return out;
}

// Takes the lock through heard(). The mutex is not recursive, so a caller must not already hold
// it.
long heard_count(HubListener *x, const char *message) { return static_cast<long>(heard(x, message).size()); }

// Drops the notices of every message, not of one, so later counts start from zero.
void forget_heard(HubListener *x)
{
    std::lock_guard<std::mutex> hold(*x->lock);
    x->heard->clear();
}

PlugDevice *plug_device_new(object *patcher, const char *class_name)
{
    auto *x = static_cast<PlugDevice *>(object_alloc(device_class(class_name)));
    x->patcher = patcher;
    // Set before the device is stored in the patcher's obex, because from then on it can be found
    // and told things, and the handlers push to this list unchecked.
    x->told = new std::vector<std::string>;
    object_obex_store(patcher, gensym("##plugdevice##"), &x->ob);
    return x;
}

PlugInterface *plug_interface_new(object *patcher)
{
    auto *x = static_cast<PlugInterface *>(object_alloc(interface_class()));
    x->plugcontext = 1;
    x->written = new std::vector<AutomationRecord>;
    // Just over a thousand million records, in effect no limit. A test sets room lower, or to 0,
    // to see a refused write.
    x->room = 1 << 30;
    auto *output = static_cast<AutomationOutput *>(object_alloc(output_class()));
    // output_write follows the owner without a check, so the link is made before the interface is
    // stored where the patcher can reach it.
    output->owner = x;
    x->output = &output->ob;
    object_obex_store(patcher, gensym("##pluginterface##"), &x->ob);
    return x;
}

}  // namespace vorl::test
