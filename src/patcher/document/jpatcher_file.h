// jpatcher_file.h: a patcher written as a patcher dictionary.
#pragma once

#include "patcher/model/jpatcher.h"

// Appends "patcher" with the patcher's keys, boxes and cords to the dictionary; -1 without one.
long jpatcher_appendtodictionary(_jpatcher *p, _dictionary *d);
