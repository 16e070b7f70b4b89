// console_settings.h: the console window's settings of the process: the stand-alone window's place, the
// console font, the options new controllers start from, whether the console opens at start-up, and the
// post queue's sizes, with the "Console" preferences that read and write them. Main thread.
#pragma once

#include "vorl/base.h"
#include "vorl/jgraphics.h"

namespace vorl::console {

struct ConsoleSettings {
    t_rect rect{730, 100, 575, 480};  // the stand-alone window, and every console patcher's "@defrect"
    symbol *fontname = nullptr;       // "Arial" when null
    double fontsize = 12;
    char showonlyerrors = 0;
    char showtimestamps = 0;
    char showrepl = 1;
    char showreplinhosted = 0;
    char startupwind = 1;  // "vorlatstartup": the console opens at start-up
    long queuesize = 10000;
};

ConsoleSettings &console_settings();
symbol *console_fontname();

// Declares the "Console" preferences on the preferences object (once per class).
void console_define_preferences();

// The setters' rules, shared by the preferences: a rectangle's width and height are at least 100; a
// queue size below 10000 and a dequeue size below 128 are refused (-1) and leave the old value.
void console_setrect(t_rect rect);
long console_setqueuesize(long size);
long console_setdequeuesize(long size);

}  // namespace vorl::console
