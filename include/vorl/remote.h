/* remote.h: reaching objects of another instance of the application on this machine. A proxy of class
   "remoteobject" stands for an object served by the other instance's server, which listens on a local
   socket named after its process id; each call opens one connection, sends one request, reads its
   response and closes. The process manager starts a server instance of this executable for a key and
   shares it among clients. The framing calls write and read one remote message on a connection object.
   Implemented by the remote layer. */
#ifndef VORL_REMOTE_H
#define VORL_REMOTE_H

#include <stdint.h>

#include "vorl/atom.h"
#include "vorl/base.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* Flag bit of a request: run it only from the server's ordinary main-thread pass, never while its main
   thread waits inside a remote call of its own. */
#define REMOTE_FLAG_MAINPASS_ONLY 1

/* Framing. The atoms and content that a read hands over are new blocks freed with sysmem_freeptr. */
long vorlremote_sendmessage(object *connection, symbol *selector, long count, atom *atoms, int64_t flags,
                            long contentlength, const char *content);
long vorlremote_doreadmessage(object *connection, symbol **selector, long *count, atom **atoms, int64_t *flags,
                              long *contentlength, char **content);
/* The same read; on the main thread a reader thread reads while the main thread serves the requests that
   arrive meanwhile. */
long vorlremote_readmessage(object *connection, symbol **selector, long *count, atom **atoms, int64_t *flags,
                            long *contentlength, char **content);
/* The remote layer's diagnostic log: written only while the global object's "debugipc" is on. */
void vorlremote_cpost(long indent, const char *format, ...) __attribute__((format(printf, 2, 3)));

/* Starts the remote layer: mode 1 the hosted edition, 2 a runtime (which serves only with "--sms" on
   its command line), 0 otherwise. */
void vorlremote_init(const char *commandline, long mode);

/* The socket name of the server of a process: "vorl_9.0.5_<pid>". */
symbol *vorlserver_getremoteurl(long pid);
/* While a remote request executes: its content (either may be 0) and 0; else -1 with both cleared. */
long vorlserver_getcontent(long *contentlength, char **content);

/* Client calls. Proxies are freed with object_free, which frees the remote entry too. */
object *remote_object_new_typed(const char *url, symbol *name_space, symbol *classname, long ac, atom *av);
object *remote_object_new_typed_flags(const char *url, symbol *name_space, symbol *classname, long ac, atom *av,
                                      int64_t flags, long contentlength, const char *content);
object *remote_object_get(const char *url, symbol *name);
object *remote_object_get_flags(const char *url, symbol *name, int64_t flags, long contentlength, const char *content);
long remote_object_method_typed(object *proxy, symbol *message, long ac, atom *av, atom *rv);
long remote_object_method_typed_flags(object *proxy, symbol *message, long ac, atom *av, atom *rv, int64_t flags,
                                      long contentlength, const char *content);
long remote_object_attr_setvalueof(object *proxy, symbol *attribute, long ac, atom *av);
long remote_object_attr_setvalueof_flags(object *proxy, symbol *attribute, long ac, atom *av, int64_t flags,
                                         long contentlength, const char *content);
long remote_object_attr_getvalueof(object *proxy, symbol *attribute, long *ac, atom **av);
long remote_object_attr_getvalueof_flags(object *proxy, symbol *attribute, long *ac, atom **av, int64_t flags,
                                         long contentlength, const char *content);

/* The process manager: the process id of the server instance for the key (0 when none was started). */
long vorlprocessmanager_addclient(object *client, symbol *key);
/* Removes the client; the last one tells the instance to quit. Answers -1. */
long vorlprocessmanager_removeclient(object *client, symbol *key);
long vorlprocessmanager_getpid(symbol *key);

VORL_END_C

#endif
