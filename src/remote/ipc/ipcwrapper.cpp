// ipcwrapper.cpp: the "ipcwrapper" class over its connection.
#include "remote/ipc/ipcwrapper.h"

#include <cstring>

#include "kernel/base/method_cast.h"
#include "remote/ipc/wrapper_connection.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

using vorl::remote::WrapperInterprocessConnection;

vorlclass *g_ipcwrapper_class = nullptr;

void *ipcwrapper_new(object *owner, long port)
{
    auto *x = static_cast<_ipcwrapper *>(object_alloc(g_ipcwrapper_class));
    if (!x)
        return nullptr;
    x->connection = new WrapperInterprocessConnection(&x->ob, owner, static_cast<int>(port));
    x->connection->connect();
    return x;
}

void ipcwrapper_free(_ipcwrapper *x)
{
    delete x->connection;
    x->connection = nullptr;
}

long ipcwrapper_connect(_ipcwrapper *x) { return x->connection->connect() ? 1 : 0; }

void ipcwrapper_sendmessage(_ipcwrapper *x, const char *text)
{
    if (!text || (!x->connection->connected() && !x->connection->connect()))
        return;
    x->connection->send(text, std::strlen(text) + 1);
}

void ipcwrapper_disconnect(_ipcwrapper *x) { x->connection->disconnect(); }

vorlclass *make_ipcwrapper_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("ipcwrapper", as_method(ipcwrapper_new), as_method(ipcwrapper_free), sizeof(_ipcwrapper),
                             nullptr, AT_DIRECT, 0);
    class_addmethod(c, as_method(ipcwrapper_connect), "connect", AT_DIRECT, 0);
    class_addmethod(c, as_method(ipcwrapper_sendmessage), "sendmessage", AT_DIRECT, 0);
    class_addmethod(c, as_method(ipcwrapper_disconnect), "disconnect", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void ipcwrapper_initclass()
{
    static vorlclass *const made = make_ipcwrapper_class();
    g_ipcwrapper_class = made;
}
