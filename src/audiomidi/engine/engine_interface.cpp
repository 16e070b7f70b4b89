// engine_interface.cpp: speaking to the engine's global object.
#include "audiomidi/engine/engine_interface.h"

#include "kernel/base/method_call.h"
#include "vorl/atom.h"
#include "vorl/message.h"

namespace vorl::audiomidi {

// Looked up afresh on each call, so an engine that is bound or unbound later is noticed.
object *engine_global() { return static_cast<object *>(gensym("dsp")->thing); }

void engine_notify(symbol *notice)
{
    if (object *dsp = engine_global())
        call_method(dsp, notice);
}

void engine_tell(symbol *message, int64_t value)
{
    object *dsp = engine_global();
    if (!dsp)
        return;
    atom a;
    atom_setlong(&a, value);
    // The value travels as a one-atom argument list, and the null result pointer means no reply is
    // collected.
    object_method_typed(dsp, message, 1, &a, nullptr);
}

}  // namespace vorl::audiomidi
