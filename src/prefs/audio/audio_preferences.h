// audio_preferences.h: the preferences of the Preferences window's "Audio" tab, bridges to the audio
// engine bound to "dsp": what of them stands so far, the relabelling of the driver's options.
#pragma once

// Gives the option preferences "dsp_option1" and "dsp_option2" the names of the driver's own options
// as their labels, and enables the device and option preferences the driver has (Option 1 and Option 2
// again for those it has none for). Nothing without an engine. The engine answers "optioncount" with
// the number of its driver's options (the method fills a long) and "optionname" with the name of one
// (an index and a symbol to fill; the empty symbol when the index has none).
void audiopreferences_setoptions();
