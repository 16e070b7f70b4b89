// messaging.h: the boxes that pass messages on by name: "send" ("s") and "receive" ("r"), which talk
// by name through the name's distribution point (class "through", whose calls are in through.h), and
// "error", which outputs the errors posted to the console as messages.
#pragma once

// Each registers its box (and the class "through" the first time).
void send_initclass();
void receive_initclass();
// Registers the class "through".
void through_initclass();
// Registers the "error" box.
void error_initclass();
