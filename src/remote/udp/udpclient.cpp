// udpclient.cpp: the client record class.
#include "remote/udp/udpclient.h"

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

// Pairs a client object with the function that takes its datagrams, in a record a receiver can
// list and free. Both the class constructor and udpclient_new go through client_new, which returns
// null until udpclient_initclass has set the class pointer.
vorlclass *g_client_class = nullptr;

void *client_new(object *client, method callback)
{
    if (!g_client_class)
        return nullptr;
    auto *x = static_cast<_udpclient *>(object_alloc(g_client_class));
    if (x) {
        x->client = client;
        // The constructor takes a generic method pointer, so the callback is cast back here to the
        // type it is called through.
        x->callback = vorl::as_fn<udpclient_callback>(callback);
    }
    return x;
}

vorlclass *make_client_class()
{
    // There is no free function: the record does not own its client, and freeing it leaves the
    // client alone.
    vorlclass *c = class_new("udpclient", vorl::as_method(client_new), nullptr, sizeof(_udpclient), nullptr, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void udpclient_initclass()
{
    static vorlclass *const made = make_client_class();
    g_client_class = made;
}

_udpclient *udpclient_new(object *client, udpclient_callback callback)
{
    return static_cast<_udpclient *>(client_new(client, vorl::as_method(callback)));
}
