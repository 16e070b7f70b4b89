/* sndfile.h: what an audio file holds, as sndfile_info reads it: its sample rate, channels, frames and
   sample size, and the description of headerless PCM files that the audio engine hands the audio file
   object. The records' layouts are part of the exported interface; bytes of the information record not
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
    int64_t zero2;          /* 184 */
    int64_t zero3;          /* 192 */
    int64_t bytesperframe;  /* 200: channels times bytes per sample */
    int64_t zero4;          /* 208 */
} t_sndfile_info;

/* How the audio engine describes a headerless PCM file to the audio file object "jsoundfile" ("openraw"
   and "writeraw"); the engine fills it, so its layout is fixed. */
typedef struct _jsoundfile_rwraw_data {
    double samplerate;   /* 0 */
    uint32_t channels;   /* 8 */
    symbol *sampletype;  /* 16: "int8", "int16", "int24", "int32", or "float32" (any other name) */
    char littleendian;   /* 24: non-zero for little-endian samples */
    int64_t count;       /* 32: reading, the most frames to use (0: all); writing, the samples to write */
    int64_t offset;      /* 40: bytes before the first frame, reading */
    float *samples;      /* 48: interleaved samples to write */
} t_jsoundfile_rwraw_data;

/* Reads the properties of the audio file of that name in the folder (type 0: looked up from the file)
   through an audio file object, which it frees again: 0 with the record filled, or -1 when the file
   cannot be opened (the record then as it was), and the type lookup's error when that fails. */
short sndfile_info(const char *name, short path, uint32_t type, t_sndfile_info *info);
/* Kept for externals: writes nothing and answers -1. */
short sndfile_writeheader(void);

VORL_END_C

#endif
