// compiled_file_target.cpp: the fuzz target of compiled patcher files, read from a file into a message
// buffer and evaluated from memory.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::fuzz {

namespace {

void evaluate_from_memory(Bytes input)
{
    char **h = sysmem_newhandle(static_cast<long>(input.size()));
    if (!h)
        return;
    if (!input.empty())
        std::memcpy(*h, input.data(), input.size());
    atom arguments[3];
    atom_setlong(&arguments[0], 1);
    atom_setfloat(&arguments[1], 2.5);
    atom_setsym(&arguments[2], gensym("three"));
    bf_singlefast(h, static_cast<long>(input.size()), 3, arguments);
    sysmem_freehandle(h);
}

}  // namespace

std::string compiled_file(Bytes input)
{
    kernel_up();
    const ScratchFile file(".compiled", input);
    binbuf *x = binbuf_new();
    std::string failure;
    // The compiled form keeps every atom that a compiled file can hold.
    if (!binbuf_read(x, file.path(), 0, 1) && x->count > 0) {
        binbuf *again = written_and_read(x, 1);
        const std::string first = message_text_of(x);
        const std::string second = again ? message_text_of(again) : std::string();
        if (!again)
            failure = "a compiled file written from a buffer does not read back: " + first;
        else if (second != first)
            failure = "a compiled file written and read back differs: " + first + " against " + second;
        if (again)
            freeobject(reinterpret_cast<object *>(again));
    }
    freeobject(reinterpret_cast<object *>(x));
    evaluate_from_memory(input);
    return failure;
}

}  // namespace vorl::fuzz
