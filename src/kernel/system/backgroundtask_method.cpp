// backgroundtask_method.cpp: the method form of background requests: a message sent to an object on a
// worker, then a completion message. The call keeps its own copies of both argument lists, so the
// caller's atoms may go at once.
#include <cstring>

#include "kernel/base/object_valid.h"
#include "kernel/system/backgroundtask.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Method kinds of the first argument type: the whole message as atoms, and those past it (called the
// same way); not callable by message; the whole message with a returned atom.
constexpr char kind_whole_message = AT_VARARGS;
constexpr char kind_first_direct_kind = 65;

// Null means either nothing to copy or no memory, and failed tells the two apart. It is only ever
// raised, so one flag can serve several calls in a row. The copy is shallow: objects and symbols
// that the atoms point to are shared with the caller.
atom *copy_atoms(long argc, const atom *argv, bool &failed)
{
    if (argc <= 0 || !argv)
        return nullptr;
    auto *copy = static_cast<atom *>(sysmem_newptr(sizeof(atom) * static_cast<size_t>(argc)));
    if (!copy) {
        failed = true;
        return nullptr;
    }
    std::memcpy(copy, argv, sizeof(atom) * static_cast<size_t>(argc));
    return copy;
}

void send(object *target, symbol *s, long argc, atom *argv)
{
    if (!target)
        return;
    if (!s) {
        // Without a selector the atoms name the message themselves: "set 5" sends set with one
        // argument, "1 2 3" sends list with all three. Only the local pointer advances, so the
        // call's own argv can still be freed.
        if (argc > 0 && argv[0].type == AT_SYMBOL) {
            s = argv[0].value.sym;
            ++argv;
            --argc;
        } else {
            s = gensym("list");
        }
    }
    // Tested when the message is sent, because the target may have been freed while the request
    // was waiting.
    if (!vorl::object_isvalid(target) || !target->method_ptr) {
        object_warn(nullptr, "method %s called on invalid object", s->name);
        return;
    }
    messlist *m = object_mess(target, s);
    if (!m || !m->fn)
        return;
    const char kind = m->type[0];
    // The kind is compared as unsigned because a plain char may be signed, which would make kinds
    // above 127 negative. Direct methods and those returning an atom are passed over without a
    // warning.
    if (kind == kind_whole_message || static_cast<unsigned char>(kind) >= kind_first_direct_kind)
        reinterpret_cast<void *(*)(object *, symbol *, long, atom *)>(m->fn)(target, s, argc, argv);
    else if (kind != AT_DIRECT && kind != AT_VARARGS_RESULT)
        typedmess_fun(target, m, s, argc, argv);
}

}  // namespace

long backgroundtask_execute_method(object *target, symbol *s, long argc, const atom *argv, object *completion_target,
                                   symbol *completion_s, long completion_argc, const atom *completion_argv,
                                   backgroundtask_request **request, long flags)
{
    auto *call = static_cast<backgroundtask_method_call *>(sysmem_newptrclear(sizeof(backgroundtask_method_call)));
    if (!call) {
        if (request)
            *request = nullptr;
        return -1;
    }
    bool failed = false;
    *call = {target, s, argc, copy_atoms(argc, argv, failed), completion_target, completion_s, completion_argc,
             copy_atoms(completion_argc, completion_argv, failed)};
    // The call is fully filled in by now, so one free releases whichever copy was made.
    if (failed) {
        backgroundtask_method_caller_free(call);
        if (request)
            *request = nullptr;
        return -1;
    }
    const long err = backgroundtask_execute(call, nullptr, backgroundtask_method_caller_task,
                                            backgroundtask_method_caller_complete, request, flags);
    // An error means no request took the call over, so it is freed here. After a success it
    // belongs to the request, and a worker may already have run and freed it, so it must not be
    // touched.
    if (err)
        backgroundtask_method_caller_free(call);
    return err;
}

void backgroundtask_method_caller_task(void *call, void *, backgroundtask_request *)
{
    if (auto *c = static_cast<backgroundtask_method_call *>(call))
        send(c->target, c->s, c->argc, c->argv);
}

// A null completion target makes send return at once, so a request may go without a completion
// message.
void backgroundtask_method_caller_complete(void *call, void *, backgroundtask_request *)
{
    if (auto *c = static_cast<backgroundtask_method_call *>(call))
        send(c->completion_target, c->completion_s, c->completion_argc, c->completion_argv);
}

// Frees the call and its atoms, not the objects they name. Argument lists that were never copied
// are null, which sysmem_freeptr accepts.
void backgroundtask_method_caller_free(backgroundtask_method_call *call)
{
    if (!call)
        return;
    sysmem_freeptr(call->argv);
    sysmem_freeptr(call->completion_argv);
    sysmem_freeptr(call);
}

bool backgroundtask_method_caller_names(const backgroundtask_request *request, const void *x)
{
    // The task pointer is what marks a method request; for other requests the owner is some other
    // object and must not be read as a call.
    if (request->task != backgroundtask_method_caller_task)
        return false;
    const auto *c = static_cast<const backgroundtask_method_call *>(request->owner);
    return c && (c->target == x || c->completion_target == x);
}
