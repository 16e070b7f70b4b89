// snippets.h: snippet files as the file database knows them: the user's snippets folder, finding a
// snippet by id or name, free file names, saving into the user's folder, the browser's actions on a
// snippet (edit, open, copy, duplicate, delete) and opening the browser on one. A snippet is a patcher
// document with the suffix ".vorlsnip" (type 'vSnp') whose patcher holds a "snippetinfo" dictionary.
// The user's own are in the "snippets" folder of the user folder; every other one is read-only. Main
// thread only.
#pragma once

#include <cstdint>
#include <string>

#include "vorl/object.h"
#include "vorl/symbol.h"

typedef struct _dictionary _dictionary;

inline constexpr const char *kSnippetSuffix = ".vorlsnip";
inline constexpr uint32_t kSnippetType = 0x76536e70;  // 'vSnp'
// Room for a snippet's file name without its suffix.
inline constexpr size_t kSnippetNameChars = 503;

// A value of a snippet dictionary as text, whether it is kept as a symbol or a string; empty when missing.
std::string snippet_dictionary_text(_dictionary *d, const char *key);
// The user's snippets folder, found whatever the case of its name; made as "Snippets" when asked to and
// missing. 0 when there is none.
short snippet_userfolder(bool make);
// Whether the folder lies outside the user's snippets folder (true too when there is none).
bool snippet_pathisreadonly(short path);
// Whether the name can name a snippet file: one path component, not empty, not beginning with ".".
bool snippet_name_is_valid(const char *name);

// The snippet of the info's "id" (when not 0), else of its "name": 0 with its file name (512 bytes)
// and folder. Otherwise non-zero, the name empty and the folder 0.
long snippet_locate(_dictionary *info, char *name, short *path);
// A name (at most 503 characters) whose file with the suffix does not exist in the folder: the name
// itself, else numbered (" 1", " 2", ... in place of a trailing number; after "Untitled Snippet ").
void snippet_verify_filename(const char *name, char *result, short path);
// Writes the file dictionary as a snippet named by the info's "name" (made free first and stored back
// there) into the user's folder, made when missing: the file's full name, empty when nothing was written.
std::string snippet_writetouserfolder(_dictionary *file, _dictionary *info);
// Writes the file dictionary as a snippet named by the info's "name" (made free first and stored back
// there) into the user's folder, made when missing, and adds it to the file database: its id, 0 when
// it was not saved.
int64_t snippet_savetouserfolder(_dictionary *file, _dictionary *info);

// The browser's actions "snippet_edit", "snippet_open", "snippet_copy", "snippet_duplicate" and
// "snippet_delete" on the request's "snippet": the request gets "error" (0 or -1) and the object bound
// to "##quorvel_file##", when there is one, "snippet_callback" with the action and the request.
void snippet_action_frombrowser(symbol *action, _dictionary *request);

// The database id of the snippet file in the folder, 0 when the database has none.
long snippet_file_to_dbid(const char *name, short path);
// Whether the database knows a present snippet named the class name followed by " Example".
bool snippet_exists_forobjectname(const char *name);
// Opens the web browser's file page on the snippet (the file's name, with or without its suffix), and
// on the one with the database id; nothing unless "##quorvel_file##" is bound.
void snippet_showbrowserforname(const char *filename);
void snippet_showbrowserforid(int64_t id);
