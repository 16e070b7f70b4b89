/* hosted.h: the entry points through which a host application runs the edition hosted inside it (the
   host drives the main loop: target flag 0x10), and the plug-in options that the audio engine or a host
   reads.
   Implemented by the app layer. */
#ifndef VORL_HOSTED_H
#define VORL_HOSTED_H

#include <stdint.h>

#include "vorl/base.h"

VORL_BEGIN_C

/* Starts the whole system once, with the host's target flags; ignored without 0x10 or when already
   started. Overdrive is on afterwards: the timer thread runs the scheduler itself. */
void kvz_init(int flags);
/* Shuts the system down when it was started by kvz_init. */
void kvz_exit(void);
/* Services the main-thread queue once; the host calls it repeatedly on its main thread. */
void kvz_idle(void);
/* Does nothing. */
void kvz_guiidle(void);
/* Copies the audio, MIDI and extra plug-in options into the three words. */
void plug_getoptions(int64_t *audio, int64_t *midi, int64_t *extra);

/* What an extension binds to the symbol "##setplugpath##" for the start-up to call: the magic word
   first, then the function, called once with null (not for the runtime target). */
#define VORL_SETPLUGPATH_MAGIC 0x73707068u /* 'spph' */
typedef struct vorl_setplugpath_hook {
    uint32_t magic;
    void (*fn)(void *arg);
} vorl_setplugpath_hook;

/* Set by the first accepted kvz_init; never cleared. */
extern int8_t g_kvz_inited;

VORL_END_C

#endif
