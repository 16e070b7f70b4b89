// retired.cpp: entry points that older externals still link against. Some forward to the calls that
// replaced them; those for facilities that are gone only report so, so that an external using them
// loads and its author learns why nothing happens.
#include "kernel/post/post.h"
#include "kernel/sched/qelem.h"
#include "vorl/retired.h"
#include "vorl/sysmem.h"

namespace {

// Hands `result` straight back so that a stub can report and answer in one return statement.
// Callers pass their own __func__, which has to be evaluated in the entry point itself: used in
// here it would print "unsupported" for every call.
long unsupported(const char *name, long result)
{
    bug("%s: unsupported in this version", name);
    return result;
}

void no_longer_supported(const char *name) { bug("%s: no longer supported", name); }

void no_longer_supported_error(const char *name) { object_error(nullptr, "%s: no longer supported", name); }

// Posts an ordinary message instead of an error and answers 0, so a caller that looks only at the
// result sees no failure.
long not_supported_post(const char *name)
{
    object_post(nullptr, "%s: not supported!", name);
    return 0;
}

}  // namespace

// Relaxed is enough because only the number itself is read; the load orders no other data.
long serialno(void) { return g_vorl_serialno.load(std::memory_order_relaxed); }

long clock_xdelay(vorlclock *c, long delay) { return clock_delay(c, delay); }
void clock_xset(vorlclock *c, long time) { clock_set(c, time); }
void clock_xunset(vorlclock *c) { clock_unset(c); }

// Folds the resize result into two values: 0 stays 0, and any nonzero answer, 5 for example,
// becomes -1.
long growhandle(char **h, long size) { return sysmem_resizehandle(h, size) ? -1 : 0; }
char **newhandle(long size) { return sysmem_newhandle(size); }
void disposhandle(char **h) { sysmem_freehandle(h); }

long qtimage_open(void *) { return unsupported(__func__, -1); }
// The arguments are unnamed and never touched, so a rectangle passed in keeps what it held before;
// -1 is the only sign in the result.
long qtimage_getrect(void *, void *) { return unsupported(__func__, -1); }
// Returns a pointer, so the helper's long is discarded and null is given explicitly.
void *qti_extra_new(void)
{
    unsupported(__func__, 0);
    return nullptr;
}
void qti_extra_free(void *) { unsupported(__func__, 0); }
long qti_extra_matrix_get(void *, void *) { return unsupported(__func__, -1); }
long qti_extra_matrix_set(void *, void *) { return unsupported(__func__, -1); }
long qti_extra_pixelformat_get(void *, void *) { return unsupported(__func__, -1); }
long qti_extra_pixelformat_set(void *, void *) { return unsupported(__func__, -1); }
long qti_extra_rect_get(void *, void *) { return unsupported(__func__, -1); }
long qti_extra_rect_set(void *, void *) { return unsupported(__func__, -1); }
long qti_extra_scalemode_get(void *, void *) { return unsupported(__func__, -1); }
long qti_extra_scalemode_set(void *, void *) { return unsupported(__func__, -1); }
long qti_extra_time_get(void *, void *) { return unsupported(__func__, -1); }
long qti_extra_time_set(void *, void *) { return unsupported(__func__, -1); }
// The two flags calls answer 0 where the other get and set stubs of this group answer -1; the
// report is still made.
long qti_extra_flags_get(void *, void *) { return unsupported(__func__, 0); }
long qti_extra_flags_set(void *, void *) { return unsupported(__func__, 0); }
long handle2tempfile(char **) { return unsupported(__func__, -1); }

void plug_setloopfun(void *, void *) { bug("plug_setloopfun: no longer supported in vorl 5."); }
void CopyFromGWorld(void *) { no_longer_supported(__func__); }
void GWorldFromPict(void *) { no_longer_supported(__func__); }
void drawstr(const char *) { no_longer_supported(__func__); }

long textpreferences_default(void)
{
    bug("textprefernces_default: not longer supported");
    return -1;
}

void post_displayrecent(void) { bug("post_displayrecent: deprecated and no longer supported"); }

void assist_string(void *) { object_error(nullptr, "assist_string: function no longer supported"); }
void *ed_new(void *)
{
    no_longer_supported_error(__func__);
    return nullptr;
}
// Ignores its arguments, so the null that ed_new answers can be passed on here and to ed_vis.
void ed_settext(void *, const char *) { no_longer_supported_error(__func__); }
void ed_vis(void *) { no_longer_supported_error(__func__); }

long inisr_set(long) { return not_supported_post(__func__); }
long isr_set(long) { return not_supported_post(__func__); }

// From here on the stubs are silent: they give a fixed answer or do nothing, and no message is
// posted.
long rescopy(void) { return -1; }
long clock_getextfmt(void) { return 0; }
long lockout_set(long) { return 0; }
long errorcount_get(void) { return 0; }

// Writes both results without a test, so neither pointer may be null.
void post_getpos(int16_t *x, int16_t *y)
{
    *x = 0;
    *y = 0;
}

void notify_free(void *) {}
void inspector_open(void *) {}
// Neither this nor sched_resume touches the scheduler, so code between the two calls runs with
// scheduling unchanged.
void sched_suspend(void) {}
void sched_resume(void) {}
void plug_init(void) {}
void plug_free(void) {}
// The value is dropped; errorcount_get goes on answering 0.
void errorcount_set(long) {}
void finder_addclass(const char *, const char *) {}
void helpstring(void *) {}
void evnum_incr(void) {}
