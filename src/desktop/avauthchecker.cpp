// avauthchecker.cpp: audio capture permission. The answer of a request reaches its receiver through the
// main thread's queue, never from within the request, as a system's answer would.
#include "desktop/avauthchecker.h"

#include <atomic>

#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/typedcall.h"

namespace {

using vorl::as_method;

// Holds one audio capture state for the whole process and answers questions and requests from it.
// It starts as authorised, so a request decides something only after set_audio_authorization has
// made the state undetermined. The objects of the registered class carry none of this state.
std::atomic<long> s_state{avauth_authorised};
std::atomic<bool> s_grant{true};
vorlclass *s_class = nullptr;

void send_answer(object *receiver, symbol *, short, atom *argv)
{
    object_method_long(receiver, gensym("audiocaptureauth"), atom_getlong(argv), nullptr);
}

}  // namespace

void avauthchecker_init(void)
{
    // A repeated call keeps the class already registered. Until the first call, avauthchecker_new
    // gives null.
    if (s_class)
        return;
    s_class = class_new("avauthchecker", as_method(avauthchecker_new), as_method(avauthchecker_free), sizeof(object),
                        nullptr, 0);
    class_register(_common_symbols->s_nobox, s_class);
}

void *avauthchecker_new(void) { return s_class ? object_alloc(s_class) : nullptr; }

void avauthchecker_free(object *) {}

long avauthchecker_hasaudioauthorization(void) { return s_state.load() == avauth_authorised ? 1 : 0; }

// A denied state counts as requested too: this gives 1 while avauthchecker_hasaudioauthorization
// gives 0.
long avauthchecker_hasrequestedaudioauthorization(void) { return s_state.load() != avauth_not_determined ? 1 : 0; }

void avauthchecker_requestaudioauthorization(object *receiver)
{
    long state = s_state.load();
    // The grant flag is used once. If it is false, the first request stores denied, and later
    // requests answer 0 from that state.
    if (state == avauth_not_determined) {
        state = s_grant.load() ? avauth_authorised : avauth_denied;
        s_state.store(state);
    }
    // The state is settled even when nobody waits for the answer.
    if (!receiver)
        return;
    atom granted;
    atom_setlong(&granted, state == avauth_authorised ? 1 : 0);
    defer_low(receiver, as_method(send_answer), nullptr, 1, &granted);
}

void avauthchecker_warnaudiocapturedenied(void)
{
    object_error(nullptr, "audio capture not authorized");
}

namespace vorl::desktop {

// The grant flag matters only if the state given is undetermined.
void set_audio_authorization(long state, bool grant_on_request)
{
    s_state.store(state);
    s_grant.store(grant_on_request);
}

}  // namespace vorl::desktop
