/* jdrag.h: drag and drop inside the application and from outside it. There is one drag record: a source
   starts a drag with jdrag_new and adds the objects it drags (each answers "getname" and has the
   attribute "dragrole"); the object under the pointer, asked "acceptsdrag", offers drop actions with
   jdrag_add; its "dragdrop" resolves the drop with jdrag_process_drop, which runs the one action or
   asks with a menu; the action's method may make boxes at the drop with the creation calls. Main
   thread only.
   Implemented by the graphics layer. */
#ifndef VORL_JDRAG_H
#define VORL_JDRAG_H

#include "vorl/jpatcher_api.h"
#include "vorl/object.h"

VORL_BEGIN_C

typedef struct _jdrag t_jdrag;

/* The items. An index past the list gives null, the empty name or the empty symbol. */
long jdrag_itemcount(t_jdrag *x);
object *jdrag_getobject(t_jdrag *x, long index);
/* The item's name in a shared buffer (cut at 2047 bytes), quoted when quote is set (always, and with
   escaped quotes, when nested is set too). */
const char *jdrag_getitemstring(t_jdrag *x, long index, long quote, long nested);
/* 1 when every item (flags bit 0 clear) or any item (bit 0 set) has the role. */
long jdrag_matchdragrole(t_jdrag *x, symbol *role, long flags);

/* Offers an action: when it runs, message is sent to the receiver with the drag, the item index, the
   view and param. The description is the menu text, its "%s" standing for the first item's name. */
void jdrag_add(t_jdrag *x, object *target, symbol *message, const char *description, void *param);
/* The standard actions: read the dragged item into the object (or box) with the message, and, while the
   box's patcher is unlocked, connect a message box holding the message and the item's name to it. */
void jdrag_object_add(t_jdrag *x, object *obj, symbol *message);
void jdrag_box_add(t_jdrag *x, t_jbox *box, symbol *message);

/* Runs the one action, or, with the Option key (or "forcemenu") and several actions, the one chosen
   from a menu at the drag's global point; selector and value are not used. */
void jdrag_process_drop(t_jdrag *x, object *receiver, object *view, symbol *selector, void *value, double x_,
                        double y_);
/* The drop point in canvas coordinates; index is not used. */
void jdrag_getlocation(t_jdrag *x, long index, double *px, double *py);
/* Boxes made for the drop are placed relative to that box instead of at the drop point (once). */
void jdrag_setboxlocation(t_jdrag *x, t_jbox *box);

/* A box made at the drop (25 pixels further right and down for each item index, or 40 pixels above the
   box location) as one undoable edit; the dictionary is taken and freed. The new box, or null. */
t_jbox *jdrag_createobject(t_jdrag *x, object *view, struct _dictionary *d, long index);
/* An object box of the class and arguments; a message box of the selector and atoms. */
t_jbox *jdrag_createnewobj(t_jdrag *x, object *view, const char *classname, const char *args, long index);
t_jbox *jdrag_createmessage(t_jdrag *x, object *view, symbol *selector, long ac, atom *av, long index);

/* Four values of the attribute as a colour: 0, or the read's error (the colour then unchanged). */
long object_attr_getjrgba(void *obj, symbol *name, t_jrgba *colour);

VORL_END_C

#endif
