/*
 * Reads the alpha of single art pixels and resolves sprite names found in content.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

int Sprite::AlphaAt(int x, int y) const {
    if (!texture || x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Shifts by the sprite's corner in the texture; alpha is the pixel's low byte.
    return int(texture->Pixel(textureX + x, textureY + y) & 0xFFu);
}

void FieldCodec<const Sprite*>::Read(const ContentValue& v, const Sprite*& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::String) {
        r.Error(v, "expected a sprite name");
        return;
    }
    if (v.text.empty()) {
        out = nullptr;
        return;
    }
    // An unknown name leaves `out` as it was.
    const Sprite* sprite = Sprites::Find(v.text);
    if (!sprite) {
        r.Error(v, "no sprite named \"" + v.text + "\"");
        return;
    }
    out = sprite;
}
