// udp_init.h: the registration of the UDP classes, while the built-in classes are registered.
#pragma once

// Registers "udpreceiver" (with the list of active receivers), "udpsender", "udpdatagram" and
// "udpclient" in "nobox", then readies the socket layer. Later calls do nothing more.
void udp_init();
