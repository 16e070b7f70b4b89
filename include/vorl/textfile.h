/* textfile.h: the text file object ("textfile" in "nobox"), the model behind a text editor window. It
   holds one text for an owner object, knows the file the text comes from or goes to (a named file or
   a temporary one), watches it, opens and closes the editor ("jed") and answers the editor's save
   and close questions. The text may be embedded: saved with the owner's patcher. The owner steers
   through optional methods looked up by name ("textfile_didread", "textfile_okclose", ...).
   Implemented by the files layer. */
#ifndef VORL_TEXTFILE_H
#define VORL_TEXTFILE_H

#include "vorl/dictionary.h"
#include "vorl/object.h"

VORL_BEGIN_C

typedef struct _textfile t_textfile;

/* Flags: 1 the embed setting is explicit (reading or saving a file leaves it); 2 the text resides in a
   file, a temporary one when no file name is given. */
enum { TEXTFILE_EMBED_EXPLICIT = 1, TEXTFILE_FILE_BACKED = 2 };

void textfile_initclass(void);
t_textfile *textfile_new(object *owner, symbol *filename, symbol *syntax, symbol *key, _dictionary *patcherdict,
                         long flags);
t_textfile *textfile_new_fromvorl(symbol *classname, long argc, atom *argv);
void textfile_free(t_textfile *x);

void textfile_open(t_textfile *x);
void textfile_wclose(t_textfile *x);
void textfile_dowclose(t_textfile *x);

vorl_err textfile_read(t_textfile *x, symbol *name, long argc, atom *argv);
vorl_err textfile_readagain(t_textfile *x);
vorl_err textfile_readfile(t_textfile *x, const char *name, short path);
vorl_err textfile_loadtemplate(t_textfile *x, symbol *name);
vorl_err textfile_locatefile(t_textfile *x, symbol **name, short *path);
vorl_err textfile_writetexttofile(t_textfile *x);

void textfile_settext(t_textfile *x, const char *text);
const char *textfile_gettext(t_textfile *x);
char **textfile_gethandle(t_textfile *x);
symbol *textfile_getfilename(t_textfile *x);
void textfile_setfilename(t_textfile *x, symbol *name);
short textfile_getpath(t_textfile *x);
long textfile_getembed(t_textfile *x);
void textfile_setembed(t_textfile *x, long embed);
long textfile_embedisexplicit(t_textfile *x);
long textfile_getautowatch(t_textfile *x);
void textfile_setautowatch(t_textfile *x, long autowatch);
long textfile_usetempfile(t_textfile *x);
long textfile_getdirty(t_textfile *x);
void textfile_setdirty(t_textfile *x, long dirty);
void textfile_selectline(t_textfile *x, long line);
void textfile_errorstatuschanged(t_textfile *x);
void textfile_getsyntax(t_textfile *x, symbol **syntax);
void *textfile_getfiletypelist(t_textfile *x, void *arg);

/* The editor's close and save protocol. */
void textfile_okclose(t_textfile *x, char *prompt, short *answer);
void textfile_edclose(t_textfile *x, void *a, void *b);
long textfile_windsave(t_textfile *x);
long textfile_edcansave(t_textfile *x, char **text, long length, const char *name, short path);
long textfile_edsave(t_textfile *x, char **text, long length, const char *name, short path);
void textfile_eddidsave(t_textfile *x, const char *name, short path);
/* Explains errors at close time in an alert over the editor's window, with the message, its explanation
   and two buttons: when the first is chosen the close answer becomes 4 (do not close) and the result is
   1; otherwise the error is posted as the owner's and the result is 2. */
long textfile_dialog_advise_errors(t_textfile *x, const char *message, const char *explanation, const char *first,
                                   const char *second, const char *error, short *answer);

/* The watcher's notice that the file changed. */
void textfile_filechanged(t_textfile *x, const char *name, short path);

/* The saved form under "textfile" in the owner's saved dictionary. */
void textfile_appendtodictionary(t_textfile *x, _dictionary *d);
void textfile_frompatcherdictionary(t_textfile *x, _dictionary *d);

/* Shows the file in the desktop's file browser. */
void textfile_reveal(t_textfile *x);

/* The name with the suffix added unless it ends with it (or, from the list, with one of those). */
symbol *textfile_enforcesuffix(symbol *name, const char *suffix);
symbol *textfile_enforcesuffixfromlist(symbol *name, const char *suffix, long count, const char **suffixes);

VORL_END_C

#endif
