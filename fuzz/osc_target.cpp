// osc_target.cpp: the fuzz target of the OSC readers, which take datagrams from the network.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "remote/osc/osc_util.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace vorl::fuzz {

std::string osc(Bytes input)
{
    kernel_up();
    if (input.empty())
        return {};
    // The rest of the input in a block of exactly its size, so that any read past it is caught.
    const std::vector<char> bytes(input.begin() + 1, input.end());
    const long size = static_cast<long>(bytes.size());
    const char *data = bytes.empty() ? nullptr : bytes.data();
    long count = 0;
    atom *atoms = nullptr;
    long result = 0;
    switch (input[0] % 3) {
        case 0: result = osc_util_OSCMessagePayloadToVorlAtoms(size, data, &count, &atoms); break;
        case 1: {
            symbol *selector = nullptr;
            result = osc_util_OSCMessageToVorlAtoms(size, data, &selector, &count, &atoms);
            if (!selector)
                return "no selector";
            break;
        }
        default: {
            _dictionary *d = dictionary_new();
            result = osc_util_OSCBundleToDictionary(size, data, d);
            object_free(d);
            break;
        }
    }
    if (result != 0 && result != -1)
        return "a reader answered neither 0 nor -1";
    if (count > kOscMaxAtoms)
        return "more atoms than a message may have";
    free_objects({atoms, static_cast<size_t>(count)});
    sysmem_freeptr(atoms);
    return {};
}

}  // namespace vorl::fuzz
