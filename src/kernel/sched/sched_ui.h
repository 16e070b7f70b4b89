// sched_ui.h: the scheduler's notifications to the user interface and its stop request.
#pragma once

// Start-up: binds "##suspend##" to the suspend/resume outlet slot and installs sched_shouldstop as
// the queue pass's should-stop hook.
void sched_ui_init();
// The application calls them when it loses and regains focus: the outlet in the slot, if any, sends 0
// or 1 from the main queue.
void sched_notifyappsuspended(void);
void sched_notifyappresumed(void);
// The open, save and folder dialogs ignore Command-period while they are shown (calls nest).
void sched_ignorecmdperiod(long ignore);
// True only when the application is not suspended, Command-period is not ignored and Command and period
// are held down now.
long sched_shouldstop(void);
