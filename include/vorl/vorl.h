/* vorl.h: the whole exported C interface of Vorl, for externals and probe programs. */
#ifndef VORL_VORL_H
#define VORL_VORL_H

#include "vorl/atom.h"
#include "vorl/base.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/connection.h"
#include "vorl/core.h"
#include "vorl/eventcontext.h"
#include "vorl/globalsymbol.h"
#include "vorl/hashtab.h"
#include "vorl/inlet.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/proxy.h"
#include "vorl/random.h"
#include "vorl/registry.h"
#include "vorl/retired.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"
#include "vorl/symobject.h"
#include "vorl/sysmem.h"
#include "vorl/syssem.h"
#include "vorl/systhread.h"

#endif
