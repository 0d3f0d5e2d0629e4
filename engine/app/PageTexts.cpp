// The texts of the page around the game in a browser (web/page/index.html,
// filled in from the string tables when the page is built). Named here, in
// both builds, so every platform reads the same tables and a typo in a key
// is still caught at start-up.
#include "engine/assets/StringTable.h"

namespace {
const TextKey PAGE_TEXTS[] = {
    TextKey{"web.title"},      TextKey{"web.loading"},    TextKey{"web.noWasm"},
    TextKey{"web.loadFailed"}, TextKey{"web.fullscreen"}, TextKey{"web.turnHint"},
    TextKey{"web.storageRefused"}, TextKey{"web.ended"},
};
}  // namespace
