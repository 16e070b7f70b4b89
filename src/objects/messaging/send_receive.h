// send_receive.h: the "send" ("s") and "receive" ("r") boxes, which talk by name through the name's
// distribution point.
#pragma once

// Each registers its box (and the class "through" the first time).
void send_initclass();
void receive_initclass();
