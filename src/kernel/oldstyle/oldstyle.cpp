// oldstyle.cpp: the calls of older externals for objects, memory, services and time: memory
// calls are the kernel's guarded pointer blocks under older names, the version number and default path
// (path 0: the kernel sets up no search path) they check, and time answered from the scheduler the caller
// runs on.
#include <atomic>

#include "kernel/oldstyle/installer.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/sched/scheduler.h"
#include "vorl/message.h"
#include "vorl/oldstyle.h"
#include "vorl/retired.h"
#include "vorl/sysmem.h"

// Classes and objects reached through class handles, and objects made by class
// name through the constructor object.
namespace {

void *instance_of(messlist *list)
{
    vorlclass *c = installed_class(list);
    c->method_list = list;
    return object_alloc(c);
}

}  // namespace

void class_noinlet(messlist **handle)
{
    if (handle && *handle)
        class_setnoinlet(installed_class(*handle));
}

void class_setnoinlet(vorlclass *c)
{
    if (c)
        c->no_inlet = 1;
}

void *newobject(messlist *list)
{
    if (!list) {
        c_setup(nullptr, nullptr, 0, nullptr);
        c_install(&list);
        if (!list)
            return nullptr;
    }
    return instance_of(list);
}

void *c_newobject(messlist *list) { return list ? instance_of(list) : nullptr; }

void *box_obj_new(messlist **handle, method fill)
{
    if (!handle)
        return nullptr;
    if (!*handle) {
        c_setup(nullptr, nullptr, 0, nullptr);
        if (fill)
            fill(nullptr);
        if (installer_record *r = installer_current())
            r->image.flags |= CLASS_FLAG_BOX;
        c_install(handle);
    }
    return *handle ? instance_of(*handle) : nullptr;
}

void *newinstance(symbol *class_name, short ac, atom *av)
{
    object *qnew = g_vorl_qnewobj.load(std::memory_order_acquire);
    if (!qnew)
        return nullptr;
    messlist *m = typedmess_lookup(qnew, class_name, 0);
    if (!m)
        return nullptr;
    return typedmess_fun(qnew, m, class_name, ac, av);
}

// The memory calls of older externals, which are the kernel's guarded pointer blocks
// under their older names, so a bad free is caught and reported the same way.
void *getbytes(size_t size) { return sysmem_newptr(size); }

void freebytes(void *block) { sysmem_freeptr(block); }

// The kernel version number that older externals check, and the default path they
// load from. No search path is set up by the kernel itself, so the default path is path 0.
namespace {

std::atomic<short> s_vorlversion{0x905};

}  // namespace

short defvolume(void) { return 0; }

short vorlversion(void) { return s_vorlversion.load(std::memory_order_relaxed); }

void vorlversion_set(short version) { s_vorlversion.store(version, std::memory_order_relaxed); }

// The time calls of older externals, answered from the scheduler the caller runs on.
// Inside an audio perform routine the scheduler's cached time is read as it stands: the audio thread
// must not wait on the timer's bookkeeping.
namespace {

double time_of(scheduler *s) { return vorl::sched::caller_time(s, &scheduler::time); }

}  // namespace

long gettime(void) { return static_cast<long>(time_of(scheduler_get())); }

long getschedtime(void) { return gettime(); }

double gettime_forobject(void *x) { return time_of(scheduler_fromobject(x)); }

long getexttime(void) { return 0; }
