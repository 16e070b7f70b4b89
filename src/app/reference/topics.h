// topics.h: the topics index of the user guide ("vorltopics.json" in its folder): the documents (links
// with a title and a path name) of each topic, which toolbar captions offer for the topics of their
// command and the "topicmenu" box for a list of topics, and the further assistance texts it keeps for
// the inlets and outlets of object classes. The index is read once, when the interface is loaded, and
// held for the whole run; without the file there are no topics and every question answers nothing.
#pragma once

#include "vorl/atomarray.h"
#include "vorl/linklist.h"
#include "vorl/object.h"

extern "C" {

// Reads the index from the user guide's folder ("Q38:/docs/userguide") and registers "topicmenu".
void topics_init(void);
// The topic names of the command (else of the toolbar control of that name) when the index was read
// and it lists some; null otherwise. Kept for the run.
_atomarray *topics_forcommand(symbol *command);
// The links of the command's topics, as atoms holding their dictionaries (a new block the caller
// frees with sysmem_freeptr), and held for the choice; nothing (count 0) without any.
void topics_enumerate_forcommand(symbol *command, long *count, atom **atoms);
// Opens the link at the index of the held command menu and lets the menu go.
void topics_itemchosen_forcommand(symbol *command, long index);
// Opens the link dictionary at the index of the list: "showdoc" with its "pathname", when it has one.
void topics_itemchosen_forlist(_linklist *links, long index);
// The further assistance text of inlet (outlet 0) or outlet (outlet 1) number index of the object:
// set when the index lists a non-empty text there, else left alone. The first argument is not consulted.
// Whether the index lists one is logged.
void topics_getmoreassistance(symbol *name_space, symbol *objname, long outlet, long index, symbol **text);

}  // extern "C"

// Registers the box class "topicmenu" in "box" (once).
void topicmenu_initclass(void);

namespace vorl::app {

// The link dictionaries of the topics named, in order, in a new list that does not own them; null when
// there are none.
_linklist *topics_links(long count, atom *names);

// Reads "vorltopics.json" from the folder and holds it in place of the index held so far; a folder
// without the file leaves no index.
void topics_read(short path);

}  // namespace vorl::app
