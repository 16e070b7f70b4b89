// vorlurl.cpp: the stand-in of the download object "vorlurl". It keeps the class name and the one
// message the application sends it, so that the real downloader replaces it without changing callers.
#include "app/core/vorlurl.h"

#include <mutex>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

struct vorlurl {
    object ob;
};

vorlclass *s_vorlurl_class = nullptr;

void *vorlurl_new(symbol *, long, atom *) { return object_alloc(s_vorlurl_class); }

// "set_dictionary request completion file": nothing is fetched.
void vorlurl_set_dictionary(vorlurl *x, _dictionary *request, void *, symbol *)
{
    symbol *url = nullptr;
    if (request && dictionary_getsym(request, gensym("url"), &url) == VORL_ERR_NONE && url)
        object_error(&x->ob, "this build has no downloader: nothing fetched from %s", url->name);
}

}  // namespace

void vorlurl_initclass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        vorlclass *c = class_new("vorlurl", vorl::as_method(vorlurl_new), nullptr, sizeof(vorlurl), nullptr,
                                 AT_VARARGS, 0);
        class_addmethod(c, vorl::as_method(vorlurl_set_dictionary), "set_dictionary", AT_DIRECT, 0);
        class_register(gensym("box"), c);
        s_vorlurl_class = c;
    });
}
