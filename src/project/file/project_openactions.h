// project_openactions.h: the open actions of a project, messages run once it is loaded: its embedded
// text and its folder's "openactions.txt". They run at once for a project the user opened from disk;
// a project that arrived unpacked from an archive or a link, or that came out of a collective, asks
// first, and the answer is kept for that folder and those actions ("projecttrust.json" in the user's
// settings folder). Without a display such actions are skipped and logged.
#pragma once

// While one lives, projects loaded on this thread are not trusted as ones opened from disk.
class OpenActionsTrust {
public:
    OpenActionsTrust();
    ~OpenActionsTrust();
    OpenActionsTrust(const OpenActionsTrust &) = delete;
    OpenActionsTrust &operator=(const OpenActionsTrust &) = delete;
    static bool active();
};
