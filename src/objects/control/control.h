// control.h: the boxes that steer messages: "bangbang" and "trigger" fan one message out right to left,
// "change" passes numbers that differ from the last, "gate" and "switch" connect one of several outlets
// or inlets, and "grab" captures another object's reply.
#pragma once

void bangbang_initclass();
void trigger_initclass();
void change_initclass();
void gate_initclass();
void switch_initclass();
void grab_initclass();
