// browserbarholder.h: the owner object of a browser's patcher view docked in a patcher window's side bar
// (class "browserbarholder" in "nobox"). A view made with the holder class "browserbarholder" and a
// dictionary holding "ownerview" (the view the browser serves) makes it with [view, dictionary]; it puts
// a component of its own into that window's browser bar and the view's canvas into that, so that the
// browser fills the bar and follows it when the bar is resized. The bar decides the size: "setrect"
// changes nothing. Main thread only.
#pragma once

// Registers the class "browserbarholder" in "nobox", once.
void browserbarholder_initclass();
