/* sndfile.h: what an audio file holds, as sndfile_info reads it from the file's header: its sample rate,
   channels, frames and sample size. The record's layout is part of the exported interface; bytes not
   listed stay as they were.
   Implemented by the audiomidi layer. */
#ifndef VORL_SNDFILE_H
#define VORL_SNDFILE_H

#include <stdint.h>

#include "vorl/base.h"

VORL_BEGIN_C

typedef struct _sndfile_info {
    int32_t samplerate;     /* 0 */
    int32_t unused0;
    int64_t bytecount;      /* 8: bytes per sample times frames times channels */
    int64_t bytespersample; /* 16 */
    uint32_t type;          /* 24: the given or looked-up file type */
    uint32_t zero0;         /* 28 */
    uint32_t unused1;
    char name[128];         /* 36: the file name, always zero-terminated */
    uint32_t zero1;         /* 164 */
    int32_t channels;       /* 168 */
    int32_t unused2;
    int64_t frames;         /* 176 */
} t_sndfile_info;

/* Reads the header of the audio file of that name in the folder (type 0: looked up from the file):
   0 with the record filled, or -1 when the file is missing or no audio file it can read, and the type
   lookup's error when that fails. */
short sndfile_info(const char *name, short path, uint32_t type, t_sndfile_info *info);

VORL_END_C

#endif
