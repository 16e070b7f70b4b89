// vorlurl.h: the download object "vorlurl", as the global object makes it by class name to fetch a
// project. This build has no downloader: the stand-in takes the request and says that nothing was
// fetched, so the request's completion never runs.
#pragma once

// Registers the class in the "box" namespace (once).
void vorlurl_initclass();
