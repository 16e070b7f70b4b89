// web_hooks.cpp: the web engine's hooks, empty.
#include "remote/web/web_hooks.h"

void vorl_cef_preparetoquit(void (*callback)(long))
{
    if (callback)
        callback(0);
}

long vorl_cef_shutdown() { return 0; }
