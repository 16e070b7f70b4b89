// fuzz_main.cpp: libFuzzer's entry into one fuzz target, the one named by VORL_FUZZ_TARGET when the
// program is built. A value that does not survive its round trip aborts, as a crash would.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.h"

// What the kernel, the classes and the toolkit make once for the whole run stays reachable and is no
// leak. The one block that is not ours is fontconfig's, allocated the first time a font is looked up (a
// patcher's font names and an SVG's text reach it) and kept without a pointer LSan can see.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string failure = vorl::fuzz::VORL_FUZZ_TARGET(vorl::fuzz::Bytes(data, size));
    if (!failure.empty()) {
        std::fprintf(stderr, "fuzz target %s: %s\n", VORL_FUZZ_TARGET_NAME, failure.c_str());
        std::abort();
    }
    return 0;
}
