// fuzz_main.cpp: libFuzzer's entry into one fuzz target, the one named by VORL_FUZZ_TARGET when the
// program is built. A value that does not survive its round trip aborts, as a crash would.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.h"

// Class records live for the whole process, and so does the block fontconfig allocates the first time
// a font is looked up (a patcher's font names reach it), which it keeps without a pointer LSan can see.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:class_new\nleak:libfontconfig.so\n";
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
