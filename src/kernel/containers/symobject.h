// symobject.h: the kernel's start makes the class of symbol objects.
#pragma once

// Makes the class "symobject" and registers it in "nobox"; later calls do nothing.
void symobject_initclass();
