// jpatcher_api.h: bringing up the classes of the patcher interface at start-up, once.
#pragma once

// Runs each class set-up in its fixed order, logging the time each took; later calls do nothing.
void jpatcher_api_init();
