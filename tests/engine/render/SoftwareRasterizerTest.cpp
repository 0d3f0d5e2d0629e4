// A GL renderer string tells a GPU from Mesa drawing on the CPU: only the
// latter sends a window to our own blitter.
#include <gtest/gtest.h>
#include "engine/render/RenderDevice.h"

TEST(NamesSoftwareRasterizer, TellsGpusFromCpuRasterizers) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},  // LLVM, yet a GPU
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"Mesa DRI Intel(R) HD Graphics 4000 (IVB GT2)", false},
        {"virgl", false},
        {"", false},  // unreadable: keep the renderer SDL calls accelerated
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
    };
    for (const Case& c : cases) EXPECT_EQ(NamesSoftwareRasterizer(c.renderer), c.software) << c.renderer;
}
