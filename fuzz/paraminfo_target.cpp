// paraminfo_target.cpp: the fuzz target of the datagrams the parameters' OSC face takes from the
// network: a datagram is read whole or refused, and what it reads stays within its bytes.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "parameters/osc/paraminfo.h"
#include "remote/osc/osc_util.h"

namespace vorl::fuzz {

std::string paraminfo_datagram(Bytes input)
{
    kernel_up();
    // The input in a block of exactly its size, so that any read past it is caught.
    const std::vector<char> bytes(input.begin(), input.end());
    const char *data = bytes.empty() ? nullptr : bytes.data();
    std::vector<paraminfo_message> messages;
    if (!paraminfo_read_datagram(static_cast<long>(bytes.size()), data, messages))
        return {};
    for (const paraminfo_message &m : messages) {
        if (m.pattern < data || m.pattern >= data + bytes.size())
            return "a pattern outside the datagram";
        if (!std::memchr(m.pattern, 0, static_cast<size_t>(data + bytes.size() - m.pattern)))
            return "a pattern not terminated within the datagram";
        if (m.count > kOscMaxAtoms)
            return "more atoms than a message may have";
    }
    return {};
}

}  // namespace vorl::fuzz
