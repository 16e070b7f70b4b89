// lesson.h: the lesson viewer, as the document dispatchers reach it.
#pragma once

// Opens the lesson file in the lesson viewer (flag 1: brought to the front). The viewer is a stand-in
// until the learning subsystem exists: nothing is shown and the answer is 0.
long lesson_open(const char *name, short path, long flag);
