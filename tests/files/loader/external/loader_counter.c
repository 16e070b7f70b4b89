/* loader_counter.c: a real external for the loader's tests, built as an ELF shared object that links
   nothing: every call below resolves against the test program that loads it. Its entry point defines
   the box class named by its ENTRY_CLASS: a number at the left inlet goes out of the outlet plus the
   number last given to the right inlet. Variants of the same source: ENTRY_MAIN enters through "main"
   instead of "ext_main"; NO_ENTRY has no entry point at all; UNRESOLVED calls a function nobody
   defines, so that it cannot be opened. All but the last carry an information dictionary. */
#include "vorl/vorl.h"

/* The information dictionary, read by the loader without loading the object: the shipped variants
   say they came with the application, at its own version, a newer and an older one. */
#if defined(ENTRY_EXT_MAIN)
#define INFO "{\"version\": \"9.0.5\", \"Q38ObjectProperties\": {\"q38factoryexternal\": \"yes\", " \
             "\"q38category\": \"Test\", \"q38inlets\": 2}}"
#elif defined(ENTRY_MAIN)
#define INFO "{\"version\": \"9.1\", \"Q38ObjectProperties\": {\"q38factoryexternal\": \"yes\"}}"
#elif defined(NO_ENTRY)
#define INFO "{\"version\": \"8.2.1\", \"Q38ObjectProperties\": {\"q38factoryexternal\": \"yes\"}}"
#endif
#ifdef INFO
__attribute__((section(".vorlinfo"), used)) static const char s_info[] = INFO;
#endif

typedef struct {
    object ob;
    int64_t right;
    outlet *out;
} counter;

static vorlclass *s_counter_class;

static void *counter_new(void)
{
    counter *x = (counter *)object_alloc(s_counter_class);
    if (!x)
        return NULL;
    x->right = 0;
    intin(x, 1);
    x->out = outlet_new(x, NULL);
    return x;
}

static void *counter_int(counter *x, int64_t n) { return outlet_int(x->out, n + x->right); }

static void *counter_in1(counter *x, int64_t n)
{
    x->right = n;
    return NULL;
}

#ifdef UNRESOLVED
void vorl_test_function_nobody_defines(void);
#endif

static void define_class(void)
{
#ifdef UNRESOLVED
    vorl_test_function_nobody_defines();
#endif
    s_counter_class = class_new(ENTRY_CLASS, (method)counter_new, NULL, sizeof(counter), NULL, 0);
    class_addmethod(s_counter_class, (method)counter_int, "int", AT_LONG, 0);
    class_addmethod(s_counter_class, (method)counter_in1, "in1", AT_LONG, 0);
    class_register(gensym("box"), s_counter_class);
    /* The loader names the class it expects in "#I" while the entry point runs: a class of the name
       plus ".seen" says it did. */
    if (gensym("#I")->thing == gensym(ENTRY_CLASS))
        class_register(gensym("nobox"), class_new(ENTRY_CLASS ".seen", NULL, NULL, sizeof(object), NULL, 0));
}

#if defined(ENTRY_MAIN)
int main(void)
{
    define_class();
    return 0;
}
#elif !defined(NO_ENTRY)
void ext_main(void *module)
{
    (void)module;
    define_class();
}
#else
void loader_counter_unused(void) { define_class(); }
#endif
