/* lockfreequeue.h: a ring of fixed-size items through which exactly one producer thread hands items
   to exactly one consumer thread without a lock or an allocation, so that either side may be the
   audio thread. Items are copied in and out whole, at the queue's item size.
   Implemented by the kernel layer. */
#ifndef VORL_LOCKFREEQUEUE_H
#define VORL_LOCKFREEQUEUE_H

#include "vorl/base.h"

VORL_BEGIN_C

/* Each counter is advanced by its own side only, in half steps: odd while an item is being written
   (or read), even otherwise. Item k lives in slot k mod capacity; the queue holds (write - read) / 2
   items, the difference taken modulo 2 to the 32nd. */
typedef struct lockfreequeue {
    uint32_t write_counter;
    uint32_t read_counter;
    int64_t capacity;         /* slots, a power of two */
    int64_t double_capacity;  /* the largest possible difference of the counters */
    int64_t item_size;        /* bytes per item, a power of two */
    void *ring;               /* capacity * item_size bytes, zeroed when made */
} lockfreequeue;

/* Results of push and pop. */
enum { LOCKFREEQUEUE_DONE = 0, LOCKFREEQUEUE_FULL_OR_EMPTY = 1, LOCKFREEQUEUE_BUSY = 2 };

/* A count below 2 means 32 slots and an item size of 0 or less 8 bytes; both are rounded up to a power
   of two, and callers pass buffers of the rounded size. Null when the record cannot be had. */
lockfreequeue *lockfreequeue_new(long count, long itemsize);
/* Frees the ring and the record; a null queue is ignored. Not while either side is active. */
void lockfreequeue_free(lockfreequeue *x);
/* Producer only: 0 done, 1 full, 2 full while the consumer is taking the oldest item (try again). */
long lockfreequeue_push(lockfreequeue *x, const void *item);
/* Consumer only: 0 done, 1 empty, 2 empty while the producer is writing the only item (try again). */
long lockfreequeue_pop(lockfreequeue *x, void *item);
/* 1 when the counters are equal (an item being written makes the queue not empty), else 0. */
long lockfreequeue_isempty(lockfreequeue *x);

VORL_END_C

#endif
