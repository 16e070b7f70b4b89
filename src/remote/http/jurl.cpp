// jurl.cpp: the "jurl" class. A receiver freed before its response arrives is forgotten (the object
// listens to it for that), and the "jurl" object then frees itself when the response arrives, as
// whoever made it has gone too.
#include "remote/http/jurl.h"

#include <cstring>

#include "kernel/base/method_cast.h"
#include "remote/http/url_worker.h"
#include "remote/ipc/ipcwrapper.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::remote::ConnectionWorker;

vorlclass *g_jurl_class = nullptr;

void *jurl_new()
{
    auto *x = static_cast<_jurl *>(object_alloc(g_jurl_class));
    if (!x)
        return nullptr;
    x->worker = nullptr;
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    return x;
}

void jurl_free(_jurl *x)
{
    delete x->worker;
    x->worker = nullptr;
    object_unregister(&x->ob);
}

void jurl_dictionary(_jurl *x, _dictionary *d, char **text)
{
    static symbol *const s_receiver = gensym("receiver");
    static symbol *const s_receiver_method = gensym("receiver_method");
    if (text)
        *text = nullptr;
    if (x->worker && x->worker->isThreadRunning()) {
        error("url is busy");
        return;
    }
    std::optional<vorl::remote::UrlRequest> request = vorl::remote::url_request_from(d, &x->ob);
    if (!request)
        return;
    object *receiver = nullptr;
    if (dictionary_getobject(d, s_receiver, &receiver) == 0 && receiver) {
        delete x->worker;
        const char *method_name = nullptr;
        dictionary_getdefstring(d, s_receiver_method, &method_name, "");
        x->worker = new ConnectionWorker(std::move(*request), &x->ob, receiver, gensym(method_name ? method_name : ""));
        object_attach_byptr_register(&x->ob, receiver, _common_symbols->s_nobox);
        x->worker->startThread();
        return;
    }
    if (!text)
        return;
    const vorl::remote::UrlResponse response = vorl::remote::url_fetch(*request);
    if (response.body.isEmpty())
        return;
    const juce::String body = response.body.toString();
    const size_t size = std::strlen(body.toRawUTF8()) + 1;
    *text = static_cast<char *>(sysmem_newptr(size));
    if (*text)
        std::memcpy(*text, body.toRawUTF8(), size);
}

void jurl_notify(_jurl *x, symbol *, symbol *message, object *sender, void *)
{
    if (message == _common_symbols->s_free && x->worker && sender == x->worker->receiver())
        x->worker->forget_receiver();
}

vorlclass *make_jurl_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("jurl", as_method(jurl_new), as_method(jurl_free), sizeof(_jurl), nullptr, 0);
    class_addmethod(c, as_method(jurl_dictionary), "dictionary", AT_DIRECT, 0);
    class_addmethod(c, as_method(jurl_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void jurl_initclass()
{
    static vorlclass *const made = make_jurl_class();
    g_jurl_class = made;
    ipcwrapper_initclass();
}
