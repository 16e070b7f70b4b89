// class_hooks.h: the registration hooks by which the higher layers give classes of the lower ones their
// further methods and attributes (the patcher its editing messages, the patch cord its painting, ...).
#pragma once

// Puts every hook of the application into the registry, in order, once; the early start-up calls it
// before the kernel starts, so that each class finds its hooks however it comes to be made.
void register_class_hooks();
