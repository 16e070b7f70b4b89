// vorldb_tags.h: tags of the file database's rows. A tag set keeps tags in the order they came, one per
// key (the tag in lower case, without surrounding double quotes), as first written; its text joins
// them with "," and no blank. Row records ("dbthing"), found by the row's name and kind, gather the
// tags a configuration or a harvest gives a row, starting from those it has stored, until the queue
// writes every record's set back into its row at once.
#pragma once

#include <string>

#include "vorl/base.h"

struct t_vorldb_tags;

struct t_dbthing {
    object ob;
    long dbid;  // 0 until looked up
    t_vorldb_tags *tags;
};

void vorldb_tags_initclass();
t_vorldb_tags *vorldb_tags_new();
void vorldb_tags_free(t_vorldb_tags *tags);
// Ignores a null or empty tag and one whose key is there already.
void vorldb_tags_append(t_vorldb_tags *tags, const char *tag);
// The joined text: valid until the set changes.
const char *vorldb_tags_tostring(t_vorldb_tags *tags);
// Appends each piece of a tag text whose pieces are separated by the delimiter (0: a comma).
void vorldb_tags_fromstring(t_vorldb_tags *tags, const char *text, char delimiter);

// Appends every tag of the other set (those already there by their key are not added twice); removes
// every tag whose key is that of a tag of the other set.
void vorldb_tags_append_fromtags(t_vorldb_tags *tags, t_vorldb_tags *other);
void vorldb_tags_remove_fromtags(t_vorldb_tags *tags, t_vorldb_tags *other);

void dbthing_initclass();
// The record of the row of that name and kind, made on first use and filled with the row's id (looked
// up when id is 0 or less) and its stored tags; it stays queued until the next vorldb_tag_dequeue.
t_dbthing *dbthing_get_withdbid(const char *name, const char *kind, long id);
// The record's tags given the pieces of the tag text (commas between them); the record of the row of that
// name and kind (its id looked up when 0). The record.
t_dbthing *dbthing_set(const char *name, const char *kind, long id, const char *tagtext);
// One tag for the record of the row of that name and kind.
void dbthing_append(const char *name, const char *kind, const char *tag);
// Writes every queued record's tags into its row and empties the queue (a writable database only).
void vorldb_tag_dequeue();
// Empties the queue without writing it (shut-down).
void dbthing_clearmap();

// A tag text with its pieces separated by commas: blanks around pieces and double quotes around a
// piece removed, a comma between pieces.
std::string vorldb_normalizetagstring(const char *text, char separator);
