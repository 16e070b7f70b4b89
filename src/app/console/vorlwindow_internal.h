// vorlwindow_internal.h: the console object's fields, shared by its class (vorlwindow.cpp) and its
// posting and draining side (vorlwindow_drain.cpp).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "app/console/postqueue.h"
#include "vorl/object.h"

typedef struct qelem qelem;
typedef struct sysqelem sysqelem;

struct t_vorlwindow {
    object ob;
    object *loop;  // the attribute "loop", stamped into every row; read by posting threads

    // Touched by posting threads.
    Postqueue *queue;
    std::atomic<bool> overflow_pending;  // claimed by the first post of a burst that does not fit
    Postsource *overflow_source;         // that post's source; written by the claimer only
    std::atomic<int64_t> errors;
    std::atomic<int64_t> warnings;
    std::atomic<long> dropped;
    qelem *rows_qelem;
    qelem *view_qelem;
    sysqelem *system_qelem;  // the drain while the debugger traces

    // Main thread only.
    std::vector<PostrowPtr> *rows;
    PostrowPtr *pending;  // the row partial posts extend while it is not shown, or empty
    bool pending_shown;   // the last of the rows is the row partial posts extend
    int64_t rows_noticed;
    int64_t errors_noticed;
    int64_t warnings_noticed;
};

namespace vorl::console {

// The view notice, and the drain as the system queue runs it while the debugger traces.
void vorlwindow_pvqfn(t_vorlwindow *x);
void vorlwindow_sysqfn(void *x, sysqelem *);

}  // namespace vorl::console
