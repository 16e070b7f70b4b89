// control.h: the boxes that steer messages: "bangbang" and "trigger" fan one message out right to left,
// "change" passes numbers that differ from the last, "gate" and "switch" connect one of several outlets
// or inlets, "grab" captures another object's reply, and "if" sends one of two messages by a condition.
#pragma once

void bangbang_initclass();
void trigger_initclass();
void change_initclass();
void gate_initclass();
void switch_initclass();
void grab_initclass();
void if_initclass();
