// namedpipeconnection.h: the named-pipe classes in "nobox": "namedpipeconnection", which answers the
// messages of "tcpconnection" over the toolkit's named pipes (a listener makes a pipe, waits for a
// client's first byte and hands the client over with that byte still to be read), and
// "namedpipewrapper", a thin object around one pipe with time-outs of the caller's. Pipes are made only
// in the per-user socket folder, readable and writable by their owner alone.
#pragma once

void namedpipe_initclasses();
