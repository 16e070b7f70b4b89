// defer.h: calls handed to the main thread.
#pragma once

// Makes the symbol "idlepriority", which marks deferred calls queued at idle priority.
void defer_init();
