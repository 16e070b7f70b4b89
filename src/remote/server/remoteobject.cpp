// remoteobject.cpp: the client side of the remote protocol: each call opens a connection to the
// server's socket name, sends one request, reads the one response and frees the connection. A result
// that arrives in serialised form is rebuilt as a new object of its class.
#include "remote/server/remoteobject.h"

#include <cstring>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

vorlclass *g_remoteobject_class = nullptr;

// One response: its atoms and content are freed with it.
struct RemoteResponse {
    symbol *selector = nullptr;
    long count = 0;
    atom *atoms = nullptr;
    int64_t flags = 0;
    long contentlength = 0;
    char *content = nullptr;

    RemoteResponse() = default;
    RemoteResponse(const RemoteResponse &) = delete;
    RemoteResponse &operator=(const RemoteResponse &) = delete;
    ~RemoteResponse()
    {
        if (atoms)
            sysmem_freeptr(atoms);
        if (content)
            sysmem_freeptr(content);
    }
    long error() const { return count >= 1 ? atom_getlong(atoms) : -1; }
};

// Sends the request to the server named url and reads its response: 0 when a response of the right name
// with at least one atom came, else -1.
long remote_request(symbol *url, const char *request, long ac, atom *av, int64_t flags, long contentlength,
                    const char *content, RemoteResponse &response)
{
    if (!url || !url->name[0])
        return -1;
    auto *connection = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("tcpconnection")));
    if (!connection)
        return -1;
    long err = reinterpret_cast<long>(object_method(connection, gensym("connect"), url));
    if (err == 0)
        err = vorlremote_sendmessage(connection, gensym(request), ac, av, flags, contentlength, content);
    if (err == 0)
        err = vorlremote_readmessage(connection, &response.selector, &response.count, &response.atoms,
                                     &response.flags, &response.contentlength, &response.content);
    object_free(connection);
    const std::string answer = std::string(request) + "_response";
    if (err == 0 && (response.selector != gensym(answer.c_str()) || response.count < 1))
        err = -1;
    return err;
}

_remoteobject *remoteobject_make(symbol *url, int64_t id)
{
    auto *x = static_cast<_remoteobject *>(object_alloc(g_remoteobject_class));
    if (x) {
        x->url = url;
        x->remoteid = id;
    }
    return x;
}

void *remoteobject_new() { return remoteobject_make(nullptr, 0); }

void remoteobject_free(_remoteobject *x)
{
    if (x->remoteid == 0)
        return;
    atom id;
    atom_setlong(&id, static_cast<long>(x->remoteid));
    RemoteResponse ignored;
    remote_request(x->url, "object_free", 1, &id, 0, 0, nullptr, ignored);
}

void remoteobject_detach(_remoteobject *x) { x->remoteid = 0; }

// A proxy for the id of a response (error, id), or null.
object *proxy_of_response(symbol *url, long err, const RemoteResponse &response)
{
    if (err != 0 || response.error() != 0 || response.count < 2)
        return nullptr;
    const long id = atom_getlong(response.atoms + 1);
    return id != 0 ? &remoteobject_make(url, id)->ob : nullptr;
}

vorlclass *make_remoteobject_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("remoteobject", as_method(remoteobject_new), as_method(remoteobject_free),
                             sizeof(_remoteobject), nullptr, 0);
    class_addmethod(c, as_method(remoteobject_detach), "detach", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void remoteobject_initclass()
{
    static vorlclass *const made = make_remoteobject_class();
    g_remoteobject_class = made;
}

object *remote_object_new_typed_flags(const char *url, symbol *name_space, symbol *classname, long ac, atom *av,
                                      int64_t flags, long contentlength, const char *content)
{
    if (!name_space || !classname || ac < 0 || (ac > 0 && !av))
        return nullptr;
    std::vector<atom> request(2 + static_cast<size_t>(ac));
    atom_setsym(&request[0], name_space);
    atom_setsym(&request[1], classname);
    for (long i = 0; i < ac; ++i)
        request[2 + static_cast<size_t>(i)] = av[i];
    RemoteResponse response;
    symbol *server = gensym(url ? url : "");
    const long err = remote_request(server, "object_new_typed", static_cast<long>(request.size()), request.data(), flags,
                                    contentlength, content, response);
    return proxy_of_response(server, err, response);
}

object *remote_object_new_typed(const char *url, symbol *name_space, symbol *classname, long ac, atom *av)
{
    return remote_object_new_typed_flags(url, name_space, classname, ac, av, 0, 0, nullptr);
}

object *remote_object_get_flags(const char *url, symbol *name, int64_t flags, long contentlength, const char *content)
{
    if (!name)
        return nullptr;
    atom request;
    atom_setsym(&request, name);
    RemoteResponse response;
    symbol *server = gensym(url ? url : "");
    const long err = remote_request(server, "object_get", 1, &request, flags, contentlength, content, response);
    return proxy_of_response(server, err, response);
}

object *remote_object_get(const char *url, symbol *name) { return remote_object_get_flags(url, name, 0, 0, nullptr); }

namespace {

_remoteobject *as_proxy(object *proxy)
{
    return proxy && proxy->magic == OBJECT_MAGIC && object_classname(proxy) == gensym("remoteobject")
               ? reinterpret_cast<_remoteobject *>(proxy)
               : nullptr;
}

// A request on the proxy's object: its id and the name first, then the atoms.
long proxy_request(object *proxy, const char *request, symbol *name, long ac, atom *av, int64_t flags,
                   long contentlength, const char *content, RemoteResponse &response)
{
    _remoteobject *x = as_proxy(proxy);
    if (!x || x->remoteid == 0 || !name || ac < 0 || (ac > 0 && !av))
        return -1;
    std::vector<atom> atoms(2 + static_cast<size_t>(ac));
    atom_setlong(&atoms[0], static_cast<long>(x->remoteid));
    atom_setsym(&atoms[1], name);
    for (long i = 0; i < ac; ++i)
        atoms[2 + static_cast<size_t>(i)] = av[i];
    return remote_request(x->url, request, static_cast<long>(atoms.size()), atoms.data(), flags, contentlength, content,
                          response);
}

}  // namespace

long remote_object_method_typed_flags(object *proxy, symbol *message, long ac, atom *av, atom *rv, int64_t flags,
                                      long contentlength, const char *content)
{
    if (rv)
        std::memset(rv, 0, sizeof(atom));
    RemoteResponse response;
    const long err = proxy_request(proxy, "object_method_typed", message, ac, av, flags, contentlength, content, response);
    if (err != 0)
        return err;
    const long result = response.error();
    if (!rv || response.count < 2)
        return result;
    const atom *second = response.atoms + 1;
    if (!response.content) {
        *rv = *second;
        return result;
    }
    symbol *classname = atom_gettype(second) == AT_SYMBOL ? atom_getsym(second) : nullptr;
    if (!classname || classname == _common_symbols->s_empty || !classname->name[0])
        return result;
    auto *rebuilt = static_cast<object *>(object_new(_common_symbols->s_nobox, classname));
    if (!rebuilt)
        return result;
    const long rebuilt_err = reinterpret_cast<long>(object_method(rebuilt, gensym("deserializeblob"),
                                                                  reinterpret_cast<void *>(response.contentlength),
                                                                  response.content));
    if (rebuilt_err != 0) {
        object_free(rebuilt);
        return rebuilt_err;
    }
    atom_setobj(rv, rebuilt);
    return result;
}

long remote_object_method_typed(object *proxy, symbol *message, long ac, atom *av, atom *rv)
{
    return remote_object_method_typed_flags(proxy, message, ac, av, rv, 0, 0, nullptr);
}

long remote_object_attr_setvalueof_flags(object *proxy, symbol *attribute, long ac, atom *av, int64_t flags,
                                         long contentlength, const char *content)
{
    RemoteResponse response;
    const long err =
        proxy_request(proxy, "object_attr_setvalueof", attribute, ac, av, flags, contentlength, content, response);
    return err != 0 ? err : response.error();
}

long remote_object_attr_setvalueof(object *proxy, symbol *attribute, long ac, atom *av)
{
    return remote_object_attr_setvalueof_flags(proxy, attribute, ac, av, 0, 0, nullptr);
}

long remote_object_attr_getvalueof_flags(object *proxy, symbol *attribute, long *ac, atom **av, int64_t flags,
                                         long contentlength, const char *content)
{
    if (!ac || !av)
        return -2;
    *ac = 0;
    *av = nullptr;
    RemoteResponse response;
    const long err =
        proxy_request(proxy, "object_attr_getvalueof", attribute, 0, nullptr, flags, contentlength, content, response);
    if (err != 0)
        return err;
    if (response.count > 1) {
        *ac = response.count - 1;
        *av = static_cast<atom *>(sysmem_newptr(static_cast<long>(sizeof(atom)) * *ac));
        if (!*av) {
            *ac = 0;
            return -4;
        }
        std::memcpy(*av, response.atoms + 1, sizeof(atom) * static_cast<size_t>(*ac));
    }
    return response.error();
}

long remote_object_attr_getvalueof(object *proxy, symbol *attribute, long *ac, atom **av)
{
    return remote_object_attr_getvalueof_flags(proxy, attribute, ac, av, 0, 0, nullptr);
}
