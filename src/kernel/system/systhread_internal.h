// systhread_internal.h: thread routines the kernel uses itself but does not export.
#pragma once

// The start routine of every thread made by systhread_create.
void *systhread_threadproc(void *record);
void systhread_shutdown();
