/* sdk_plus.c: an external-like class written against the installed SDK alone. "sdk.plus" adds the
   number of its right inlet (set by its creation argument) to each number at its left inlet and sends
   the sum from its outlet, to a collector that prints what arrives. The program starts the kernel,
   registers both classes, makes them by name, connects them, sends to both inlets and prints the sums;
   the check that runs it compares the printed lines. */
#include <stdio.h>

#include "vorl/vorl.h"

typedef struct {
    object ob;
    int64_t right;
    outlet *out;
} plus;

typedef struct {
    object ob;
    long received;
} collector;

static vorlclass *s_plus_class;
static vorlclass *s_collector_class;

static void *plus_new(int64_t right)
{
    plus *x = (plus *)object_alloc(s_plus_class);
    if (!x)
        return NULL;
    x->right = right;
    intin(x, 1);
    x->out = outlet_new(x, NULL);
    return x;
}

static void *plus_int(plus *x, int64_t n) { return outlet_int(x->out, n + x->right); }

static void *plus_in1(plus *x, int64_t n)
{
    x->right = n;
    return NULL;
}

static void *collector_new(void) { return object_alloc(s_collector_class); }

static void *collector_int(collector *x, int64_t n)
{
    ++x->received;
    printf("sum %lld\n", (long long)n);
    return NULL;
}

static int send_int(void *receiver, int64_t n)
{
    atom a;
    atom_setlong(&a, (long)n);
    typedmess(receiver, gensym("int"), 1, &a);
    return 0;
}

int main(void)
{
    vorl_core_init(VORL_TARGET_EMBEDDED | VORL_TARGET_RUNTIME);

    s_plus_class = class_new("sdk.plus", (method)plus_new, NULL, sizeof(plus), NULL, AT_LONG_OPT, 0);
    class_addmethod(s_plus_class, (method)plus_int, "int", AT_LONG, 0);
    class_addmethod(s_plus_class, (method)plus_in1, "in1", AT_LONG, 0);
    s_collector_class = class_new("sdk.collect", (method)collector_new, NULL, sizeof(collector), NULL, 0);
    class_addmethod(s_collector_class, (method)collector_int, "int", AT_LONG, 0);
    if (class_register(gensym("box"), s_plus_class) || class_register(gensym("box"), s_collector_class)) {
        printf("classes not registered\n");
        return 1;
    }

    atom argument;
    atom_setlong(&argument, 10);
    plus *adder = (plus *)object_new_typed(gensym("box"), gensym("sdk.plus"), 1, &argument);
    collector *sink = (collector *)object_new_typed(gensym("box"), gensym("sdk.collect"), 0, NULL);
    if (!adder || !sink || inlet_count(adder) != 2 || outlet_count(adder) != 1) {
        printf("objects not made\n");
        return 1;
    }
    if (outlet_add(adder->out, sink) != 0) {
        printf("not connected\n");
        return 1;
    }

    send_int(adder, 5);                   /* 5 + 10 */
    send_int(inlet_nth(adder, 1), 100);   /* the right inlet only stores */
    send_int(adder, -1);                  /* -1 + 100 */
    printf("received %ld\n", sink->received);

    object_free(adder);
    object_free(sink);
    vorl_core_deinit();
    return 0;
}
