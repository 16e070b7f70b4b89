/* systemclip.h: the system clipboard as the application sees it: text in and out in UTF-8, an image
   out, and a change number by which a copier tells whether the clipboard changed since its own copy.
   Main thread only.
   Implemented by the desktop layer. */
#ifndef VORL_SYSTEMCLIP_H
#define VORL_SYSTEMCLIP_H

#include "vorl/base.h"

VORL_BEGIN_C

typedef struct t_jsurface t_jsurface;

/* Reads the clipboard's text: its length (without the terminating zero) into *length when given; with
   a handle, the text and its zero into the handle, resized, and 0; without one, -1. */
long systemclip_gettext(long *length, char **handle);
/* Replaces the clipboard's contents with exactly length bytes of the text (empty for null): 0. */
long systemclip_puttext(const char *text, long length);
/* The same, for callers outside a patcher. */
long systemclip_puttext_open(const char *text, long length);
/* 0 when the clipboard holds an image (*surface, when asked, a new surface the caller releases), else
   -1. */
long systemclip_getimage(t_jsurface **surface);
/* A number that grows with every change of the clipboard. */
long systemclip_changenumber(void);
long systemclip_privatechangenumber(void);
/* Record and forget the patcher on whose behalf the editor's following clipboard calls run. */
void systemclip_beginpatchercontext(object *patcher);
void systemclip_endpatchercontext(void);
/* Clearing is not supported: -1, nothing changes. */
long systemclip_clear(void);

VORL_END_C

#endif
