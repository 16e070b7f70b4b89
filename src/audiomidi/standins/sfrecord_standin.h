// sfrecord_standin.h: the stand-in file recorder "sfrecord~".
#pragma once

// Registers "sfrecord~" in "box", once.
void sfrecord_initclass();
