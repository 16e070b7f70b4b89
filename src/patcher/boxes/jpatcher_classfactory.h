// jpatcher_classfactory.h: the factories through which a patcher makes the boxes of its class namespace.
#pragma once

#include "patcher/model/jpatcher.h"

// The factory through which boxes of the patcher's class namespace are made ("#N" for "box").
object *jpatcher_getclassfactory(_jpatcher *p);
object *jpatcher_classfactory_new(symbol *name_space, method create);
// The namespace's registered factory, made with the creation function (or none) when there is none yet.
object *jpatcher_classfactory_register(symbol *name_space, method create);
// Makes the object of the class named by the message in the factory's namespace; it becomes the newest object.
object *jpatcher_classfactory_anything(object *factory, symbol *message, long argc, atom *argv);
// Registers the class "jpatcher_classfactory" in "nobox", once.
void jpatcher_classfactory_initclass();
