// fuzz_targets.cpp: the kernel brought up for the fuzz targets, and the table of the targets.
#include "fuzz/fuzz_targets.h"

#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/charset.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/xmltree.h"

namespace vorl::fuzz {

void kernel_up()
{
    // The initialiser of a local static runs once, on the first call, and a thread that calls
    // meanwhile waits for it to end. Each target can therefore call this at its start, at little
    // cost for later inputs.
    static const bool up = [] {
        vorl_core_init_base();
        utils_init();
        obex_init();
        qnew_init();
        charset_init();
        jsonreader_initclass();
        jsonwriter_initclass();
        xmltree_init();
        return true;
    }();
    (void)up;
}

std::span<const Target> targets()
{
    // Static, because the span returned only points at the table and would dangle if the array
    // ended with the call.
    static const Target table[] = {
        {"json", json},
        {"atom_text", atom_text},
        {"message_text", message_text},
        {"compiled_file", compiled_file},
        {"text_file", text_file},
        {"compressed_text", compressed_text},
        {"patcher", patcher},
        {"xml", xml},
        {"image", image},
        {"osc", osc},
        {"paraminfo_datagram", paraminfo_datagram},
        {"svg", svg},
        {"midifile", midifile},
    };
    return table;
}

}  // namespace vorl::fuzz
