// container_classes.h: making the classes of the containers that another layer gives methods of its own
// (the JSON text forms of dictionaries and atom arrays), so that they exist before it adds them.
#pragma once

// Makes and registers the class "atomarray" in "nobox"; later calls do nothing.
void atomarray_init();
// Makes and registers the classes "dictionary" and "dictionary_entry"; later calls do nothing.
void dictionary_initclass();
