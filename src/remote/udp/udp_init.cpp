// udp_init.cpp: registering the UDP classes.
#include "remote/udp/udp_init.h"

#include "remote/udp/syssock.h"
#include "remote/udp/udpclient.h"
#include "remote/udp/udpdatagram.h"
#include "remote/udp/udpreceiver.h"
#include "remote/udp/udpsender.h"

// Sets the class pointers without which the receiver, datagram and client constructors return
// null, then has SIGPIPE ignored.
void udp_init()
{
    udpreceiver_initclass();
    udpsender_initclass();
    udpdatagram_initclass();
    udpclient_initclass();
    syssock_init();
}
