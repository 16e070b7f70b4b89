/* retired.h: the calls that older externals still link against. Time, memory and the version number
   keep working; the entry points for facilities that are gone stay so that such externals load, and
   either do nothing or report that they are no longer supported.
   Implemented by the kernel layer. */
#ifndef VORL_RETIRED_H
#define VORL_RETIRED_H

#include "vorl/base.h"
#include "vorl/clock.h"

VORL_BEGIN_C

/* Time. The logical time of the calling thread's scheduler (the global one when the thread has none)
   in whole milliseconds, and that of an object's scheduler. Inside an audio perform routine the
   scheduler's cached time, read without locking. */
long gettime(void);
long getschedtime(void);
double gettime_forobject(void *x);
/* Always 0. */
long getexttime(void);

/* Memory: guarded pointer blocks (sysmem.h). A size of 0 gives null; a block whose guard is wrong is
   reported and not freed. */
void *getbytes(size_t size);
void freebytes(void *block);

/* The default path identifier of the file layer. */
short defvolume(void);
/* The kernel version number, 0x905 unless set otherwise. */
short vorlversion(void);
void vorlversion_set(short version);

/* The main-queue pass number: 1 at start, one more after each pass of the main or system queue. */
long serialno(void);

/* Clocks and handles under their older names (clock.h, sysmem.h). growhandle answers 0, or -1 when
   the handle cannot be resized. */
long clock_xdelay(vorlclock *c, long delay);
void clock_xset(vorlclock *c, long time);
void clock_xunset(vorlclock *c);
long growhandle(char **h, long size);
char **newhandle(long size);
void disposhandle(char **h);

/* Retired: each reports that it is unsupported (as a bug report unless said otherwise) and answers
   the failure value of its kind. */
long qtimage_open(void *x); /* -1 */
long qtimage_getrect(void *x, void *rect); /* -1 */
void *qti_extra_new(void); /* null */
void qti_extra_free(void *extra);
/* The _get and _set calls answer -1, those of the flags 0. */
long qti_extra_matrix_get(void *extra, void *value);
long qti_extra_matrix_set(void *extra, void *value);
long qti_extra_pixelformat_get(void *extra, void *value);
long qti_extra_pixelformat_set(void *extra, void *value);
long qti_extra_rect_get(void *extra, void *value);
long qti_extra_rect_set(void *extra, void *value);
long qti_extra_scalemode_get(void *extra, void *value);
long qti_extra_scalemode_set(void *extra, void *value);
long qti_extra_time_get(void *extra, void *value);
long qti_extra_time_set(void *extra, void *value);
long qti_extra_flags_get(void *extra, void *value);
long qti_extra_flags_set(void *extra, void *value);
long handle2tempfile(char **h); /* -1 */
void plug_setloopfun(void *x, void *fn);
void CopyFromGWorld(void *x);
void GWorldFromPict(void *x);
void drawstr(const char *text);
long textpreferences_default(void); /* -1 */
void post_displayrecent(void);
/* Reported as errors. */
void assist_string(void *x);
void *ed_new(void *x); /* null */
void ed_settext(void *ed, const char *text);
void ed_vis(void *ed);
/* Posted, answering 0. */
long inisr_set(long value);
long isr_set(long value);

/* Retired without a report. */
long rescopy(void); /* -1 */
long clock_getextfmt(void); /* 0 */
long lockout_set(long value); /* 0 */
long errorcount_get(void); /* 0 */
void post_getpos(int16_t *x, int16_t *y); /* both 0 */
void notify_free(void *x);
void inspector_open(void *x);
void sched_suspend(void);
void sched_resume(void);
void plug_init(void);
void plug_free(void);
void errorcount_set(long count);
void finder_addclass(const char *category, const char *name);
void helpstring(void *x);
void evnum_incr(void);
/* Logs the options the address sanitizer is asked to run with. */
void q38_enable_asan_options(void);

VORL_END_C

#endif
