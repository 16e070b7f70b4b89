// install_interfaces.h: the application's side of the tables through which the kernel reaches it.
#pragma once

// Installs the application's implementations into the kernel; the first step of the early start-up.
void register_vorlcore_interface();
