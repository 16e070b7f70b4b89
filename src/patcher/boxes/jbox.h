// jbox.h: what the patcher layer asks of the box header beyond its exported calls (vorl/jpatcher_api.h).
#pragma once

namespace vorl::patcher {
// The number of boxes in existence (published as "jbox_instances").
long box_instances();
}  // namespace vorl::patcher
