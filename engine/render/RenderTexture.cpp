/*
 * Keeps the live render targets in one list; Destroy deletes only what it finds there, so null is
 * ignored.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<RenderTexture*>& Live() {
    static std::vector<RenderTexture*> live;
    return live;
}
}  // namespace

RenderTexture* RenderTexture::Create(int width, int height) {
    // A width or height of zero or less becomes one pixel.
    auto* texture = new RenderTexture(std::max(1, width), std::max(1, height));
    Live().push_back(texture);
    return texture;
}

void RenderTexture::Destroy(RenderTexture* texture) {
    auto& live = Live();
    auto it = std::find(live.begin(), live.end(), texture);
    if (it == live.end()) return;  // already gone
    live.erase(it);
    delete texture;
}

size_t RenderTexture::LiveCount() { return Live().size(); }
