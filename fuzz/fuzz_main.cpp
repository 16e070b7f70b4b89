// fuzz_main.cpp: libFuzzer's entry into one fuzz target, the one named by VORL_FUZZ_TARGET when the
// program is built. A value that does not survive its round trip aborts, as a crash would.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.h"

// Class records live for the whole process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:class_new\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string failure = vorl::fuzz::VORL_FUZZ_TARGET(vorl::fuzz::Bytes(data, size));
    if (!failure.empty()) {
        std::fprintf(stderr, "fuzz target %s: %s\n", VORL_FUZZ_TARGET_NAME, failure.c_str());
        std::abort();
    }
    return 0;
}
