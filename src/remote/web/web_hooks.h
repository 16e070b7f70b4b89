// web_hooks.h: the calls the application makes into a web engine when it quits and when it shuts
// down. This system has no web engine: each does what an engine that is not there would.
#pragma once

// Calls the callback at once with 0: nothing has to close before the application quits.
void vorl_cef_preparetoquit(void (*callback)(long));
// 0: nothing to shut down.
long vorl_cef_shutdown();
