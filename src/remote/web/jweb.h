// jweb.h: the web-view box "jweb" (in "box"), which this system has no web engine behind: a grey box
// saying so, whatever it is sent.
#pragma once

// Registers "jweb" in "box", once.
void cweb_initclass();
