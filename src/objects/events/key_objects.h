// key_objects.h: the "key" and "keyup" boxes, which output every key press or release the key feed
// reports through four outlets (character, platform key code, modifiers, platform-independent key
// code).
#pragma once

// Register the classes in the box namespace (once each).
void key_initclass();
void keyup_initclass();
