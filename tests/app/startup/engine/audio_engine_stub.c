/* audio_engine_stub.c: a stand-in for the audio engine library, built as an ELF shared object that
   links nothing: its post resolves against the test program that loads it. The variant NO_INIT has no
   entry point. */
#include "vorl/post.h"

#ifndef NO_INIT
void z_sysinit(void *arg)
{
    object_post(0, "audio engine stub started with %s", arg ? "an argument" : "null");
}
#endif
