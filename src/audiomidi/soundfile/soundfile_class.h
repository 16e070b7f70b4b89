// soundfile_class.h: the registration of the audio file object "jsoundfile", for the start-up and the
// callers that make one by name.
#pragma once

// Registers "jsoundfile" in "nobox"; once.
void jsoundfile_initclass();
