/* alert.h: modal alerts that the application, its objects and externals use to tell or ask the user
   something, and two legacy pointer calls. Alerts run on the main thread; ouchstring may be called
   from any thread. Answers name the button pressed: 1 the first, 3 the second, 2 the third; 0 when
   there is no message.
   Implemented by the desktop layer. */
#ifndef VORL_ALERT_H
#define VORL_ALERT_H

#include "vorl/base.h"

VORL_BEGIN_C

/* An alert with the formatted text (at most 255 characters) and the button "OK". Off the main thread it
   is shown at the main thread's next queue pass, unless one is already waiting there: then it is
   dropped. */
void ouchstring(const char *format, ...) __attribute__((format(printf, 1, 2)));
/* Buttons "Yes" (1), "No" (3), "Cancel" (2). */
long advise(const char *format, ...) __attribute__((format(printf, 1, 2)));
/* The message, its explanation and up to three buttons (the second and third may be null). */
long advise_explain(const char *message, const char *explanation, const char *first, const char *second,
                    const char *third);
/* Over the window object's window: "Save" (1), "Cancel" (3), "Don't Save" (2). */
long wind_advise(object *window, const char *format, ...) __attribute__((format(printf, 2, 3)));
long wind_advise_explain(object *window, const char *message, const char *explanation, const char *first,
                         const char *second, const char *third);
/* The next wind_advise shows its "Cancel" button disabled. */
void wind_nocancel(void);

/* Legacy cursor calls: the kinds 1 to 10 only say they are not supported; movecursor moves the pointer
   to the point packed as the upper (x) and lower (y) signed 16 bits, in screen coordinates. */
void wind_setcursor(short kind);
void movecursor(long point);

VORL_END_C

#endif
