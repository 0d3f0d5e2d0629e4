// Our blitter against SDL's software renderer: the same picture to the bit
// for whole-factor copies, with and without blending, modulation and
// mirroring; stretches and turned quads take the texel under each pixel.
#include <gtest/gtest.h>
#include <SDL.h>
#include <algorithm>
#include <memory>
#include <vector>
#include "engine/render/PixelBlit.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace {
constexpr int W = 40, H = 30;
constexpr uint32_t UNDER = 0xFF304050u;  // ARGB: what is already there

struct Case {
    const char* name;
    int scale;
    bool flipX, flipY, blend;
    uint32_t mod;  // 0xRRGGBBAA
};

// A 3 x 2 texture: opaque, half and fully transparent texels.
Texture Sample() {
    return Texture(3, 2, {0xFF0000FFu, 0x00FF0080u, 0x0000FF00u, 0xFFFFFFFFu, 0x12345678u, 0x808080FFu});
}

Texture Mirrored(const Texture& texture, bool flipX, bool flipY) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x)
            pixels.push_back(texture.Pixel(flipX ? texture.Width() - 1 - x : x, flipY ? texture.Height() - 1 - y : y));
    return Texture(texture.Width(), texture.Height(), std::move(pixels));
}

std::vector<uint32_t> BySdl(const Texture& texture, const SDL_Rect& dst, const Case& c, int width = W, int height = H) {
    std::vector<uint32_t> out(size_t(width) * size_t(height), UNDER);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, texture.Width(), texture.Height());
    SDL_UpdateTexture(t, nullptr, texture.Pixels().data(), texture.Width() * 4);
    SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, Uint8(c.mod >> 24), Uint8(c.mod >> 16), Uint8(c.mod >> 8));
    SDL_SetTextureAlphaMod(t, Uint8(c.mod));
    SDL_RenderCopy(r, t, nullptr, &dst);
    SDL_RenderFlush(r);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return out;
}

TEST(PixelBlitTest, DrawsWhatSdlsSoftwareRendererDraws) {
    const Texture texture = Sample();
    const Case cases[] = {
        {"copy", 1, false, false, false, 0xFFFFFFFFu},
        {"x3 blended", 3, false, false, true, 0xFFFFFFFFu},
        {"x4 mirrored", 4, true, true, true, 0xFFFFFFFFu},
        {"x3 tinted", 3, false, false, true, 0xC86432B4u},
        {"x5 opaque tinted", 5, true, false, false, 0x80FF40FFu},
    };
    for (const Case& c : cases) {
        const SDL_Rect dst{5, 4, 3 * c.scale, 2 * c.scale};
        std::vector<uint32_t> ours(size_t(W) * H, UNDER);
        const PixelTarget target{ours.data(), W, W, H};
        PixelBlit::Copy(target, {0, 0, W, H}, texture, {0, 0, 3, 2}, dst.x, dst.y, c.scale, c.flipX, c.flipY, c.mod,
                        c.blend);
        // SDL's mirrored path rounds blending differently from its plain one
        // (an opaque picture even comes out 253 opaque): compare with the
        // plain path drawing a mirrored copy.
        const std::vector<uint32_t> sdl = BySdl(Mirrored(texture, c.flipX, c.flipY), dst, c);
        for (size_t i = 0; i < ours.size(); ++i)
            ASSERT_EQ(ours[i], sdl[i]) << c.name << " at " << i % W << "," << i / W;
    }
}

// The texture as a stretch shows it over `w` x `h` pixels: pixel p takes
// texel p * texels / pixels, rounded down.
Texture Spread(const Texture& texture, int w, int h) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(texture.Pixel(x * texture.Width() / w, y * texture.Height() / h));
    return Texture(w, h, std::move(pixels));
}

TEST(PixelBlitTest, RowsOfManyTexelKindsMatchSdlInCopiesAndStretches) {
    // 150 texels a row cycling through opaque, clear and half-clear ones:
    // far more changes of kind in a row than are gathered at once.
    constexpr int TW = 150, TH = 3, WIDE = 2 * TW + 10, TALL = 3 * TH + 4;
    const uint32_t kinds[] = {0xFF0000FFu, 0x00000000u, 0x00FF0080u, 0x0000FFFFu, 0x4080C040u};
    std::vector<uint32_t> texels;
    for (int i = 0; i < TW * TH; ++i) texels.push_back(kinds[size_t(i * 7 + i / TW) % 5]);
    const Texture texture(TW, TH, std::move(texels));
    const Case blended{"x2 blended", 2, false, false, true, 0xFFFFFFFFu};
    std::vector<uint32_t> ours(size_t(WIDE) * TALL, UNDER);
    PixelBlit::Copy({ours.data(), WIDE, WIDE, TALL}, {0, 0, WIDE, TALL}, texture, {0, 0, TW, TH}, 3, 2, 2, false,
                    false, blended.mod, true);
    const std::vector<uint32_t> sdl = BySdl(texture, {3, 2, 2 * TW, 2 * TH}, blended, WIDE, TALL);
    for (size_t i = 0; i < ours.size(); ++i) ASSERT_EQ(ours[i], sdl[i]) << "x2 at " << i % WIDE << "," << i / WIDE;
    // Stretched by fractions, wider and narrower, mirrored and tinted: as
    // SDL draws the texture spread out pixel by pixel beforehand.
    const Case tinted{"stretch", 1, true, false, true, 0xC86432B4u};
    const SDL_Rect stretches[] = {{1, 1, 2 * TW + 7, 3 * TH + 2}, {4, 3, TW - 20, TH + 1}};
    for (const SDL_Rect& dst : stretches) {
        std::fill(ours.begin(), ours.end(), UNDER);
        PixelBlit::Stretch({ours.data(), WIDE, WIDE, TALL}, {0, 0, WIDE, TALL}, texture, {0, 0, TW, TH},
                           {dst.x, dst.y, dst.w, dst.h}, tinted.flipX, tinted.flipY, tinted.mod, tinted.blend);
        const std::vector<uint32_t> spread =
            BySdl(Spread(Mirrored(texture, tinted.flipX, tinted.flipY), dst.w, dst.h), dst, tinted, WIDE, TALL);
        for (size_t i = 0; i < ours.size(); ++i)
            ASSERT_EQ(ours[i], spread[i]) << dst.w << " wide, at " << i % WIDE << "," << i / WIDE;
    }
}

TEST(PixelBlitTest, AStretchGivesEachPixelTheTexelUnderIt) {
    const Texture texture = Sample();
    std::vector<uint32_t> ours(size_t(W) * H, UNDER);
    PixelBlit::Stretch({ours.data(), W, W, H}, {0, 0, W, H}, texture, {0, 0, 3, 2}, {5, 4, 13, 3}, false, false,
                       0xFFFFFFFFu, false);
    // 13 pixels over 3 texels: 5, 4 and 4; 3 rows over 2: 2 and 1.
    for (int x = 5; x < 18; ++x) {
        const int texel = x < 10 ? 0 : x < 14 ? 1 : 2;
        const uint32_t top = texture.Pixel(texel, 0), bottom = texture.Pixel(texel, 1);
        EXPECT_EQ(ours[size_t(5) * W + size_t(x)], (top >> 8) | (top << 24)) << x;
        EXPECT_EQ(ours[size_t(6) * W + size_t(x)], (bottom >> 8) | (bottom << 24)) << x;
    }
    EXPECT_EQ(ours[size_t(7) * W + 5], UNDER);
}

TEST(PixelBlitTest, ClipsAndTurnsWithinTheTarget) {
    const Texture texture = Sample();
    std::vector<uint32_t> ours(size_t(W) * H, UNDER);
    const PixelTarget target{ours.data(), W, W, H};
    // Half outside the target and the clip: only the clip's pixels change.
    PixelBlit::Copy(target, {0, 0, 10, 10}, texture, {0, 0, 3, 2}, -4, 2, 4, false, false, 0xFFFFFFFFu, false);
    for (int y = 0; y < H; ++y)
        for (int x = 10; x < W; ++x) ASSERT_EQ(ours[size_t(y) * W + size_t(x)], UNDER) << x << "," << y;
    EXPECT_EQ(ours[2 * W + 0], 0x8000FF00u);  // texel (1, 0) at x -4 + 4 = 0: green, its alpha copied
    // A quarter turn: the top row of texels lands in the right-hand column.
    std::vector<uint32_t> turned(size_t(W) * H, UNDER);
    const PixelTarget turnedTarget{turned.data(), W, W, H};
    const float corners[8] = {20, 10, 20, 22, 28, 22, 28, 10};  // bottom-left .. top-left, y down
    const float texels[8] = {0, 2, 3, 2, 3, 0, 0, 0};
    PixelBlit::Sample(turnedTarget, {0, 0, W, H}, texture, corners, texels, 0xFFFFFFFFu, false);
    EXPECT_EQ(turned[size_t(11) * W + 26], 0xFFFF0000u);                // texel (0, 0), red
    EXPECT_EQ(turned[size_t(11) * W + 21], 0xFFFFFFFFu);                // texel (0, 1), white
    EXPECT_EQ(turned[size_t(21) * W + 26], 0xFF0000FFu & 0x00FFFFFFu);  // texel (2, 0): blue, alpha 0 copied
}
}  // namespace

// A window without an accelerated renderer shows the picture drawn in
// memory, a picture of its own copied to the window's surface or that
// surface itself (the dummy video driver keeps one in memory): the same
// colours either way, a half-clear clear colour shown whole (not blended
// over black) and our blitter's blending on top.
TEST(PixelBlitTest, APictureInMemoryIsShownInAWindowAsItIs) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("picture", 0, 0, 8, 4, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const Texture halfGreen(1, 1, {0x00FF0080u});
    for (bool ownSurface : {false, true}) {
        std::unique_ptr<RenderDevice> device =
            ownSurface ? RenderDevice::OnWindowSurface(window) : RenderDevice::Offscreen(8, 4);
        ASSERT_NE(device, nullptr) << ownSurface;
        SDL_Renderer* r = device->Native();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 200, 100, 50, 128);
        SDL_RenderClear(r);
        PixelTarget target;
        BlitRect clip;
        ASSERT_TRUE(device->DirectTarget(target, clip));
        PixelBlit::Copy(target, clip, halfGreen, {0, 0, 1, 1}, 0, 0, 2, false, false, 0xFFFFFFFFu, true);
        ASSERT_TRUE(device->PresentTo(window)) << SDL_GetError();
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->format->BytesPerPixel, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const Uint32 pixel = static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x];
                Uint8 red = 0, green = 0, blue = 0;
                SDL_GetRGB(pixel, shown->format, &red, &green, &blue);
                const bool blended = x < 2 && y < 2;  // half green over the clear colour
                ASSERT_EQ(red, blended ? 200 * 127 / 255 : 200) << ownSurface << " " << x << "," << y;
                ASSERT_EQ(green, blended ? 128 + 100 * 127 / 255 : 100) << ownSurface << " " << x << "," << y;
                ASSERT_EQ(blue, blended ? 50 * 127 / 255 : 50) << ownSurface << " " << x << "," << y;
            }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
