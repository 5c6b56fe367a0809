/*
 * Checks how the choice of the software renderer is made, once from facts known about the machine
 * and once from the renderer string that OpenGL reports. Linux() builds a base GlMachine and the
 * cases change one field of it, so a wrong answer points at that field. Both tests run tables of
 * plain values through the functions, with no window or GL context.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/RendererChoice.h"

using platform::sdl::GlMachine;
using platform::sdl::SoftwareGlExpected;
using platform::sdl::SoftwareGlRenderer;

namespace {

GlMachine Linux(bool gpu) {
    GlMachine m;
    m.onLinux = true;
    m.gpuDevice = gpu;
    return m;
}

TEST(RendererChoiceTest, software_renderer_only_where_opengl_can_only_be_a_software_rasteriser) {
    struct Case {
        const char* what;
        GlMachine machine;
        bool software;
    };
    // A named driver outweighs a GPU device, and in any letter case, while a render driver hint
    // outweighs a missing device. Setting alwaysSoftware to "0" does not make up for one.
    GlMachine forcedSoftware = Linux(true), forcedOff = Linux(false), gallium = Linux(true), hardGallium = Linux(true),
              playerChoice = Linux(false), notLinux;
    forcedSoftware.alwaysSoftware = "1";
    forcedOff.alwaysSoftware = "0";
    gallium.galliumDriver = "LLVMpipe";
    hardGallium.galliumDriver = "radeonsi";
    playerChoice.renderDriverHint = "opengl";
    notLinux.gpuDevice = false;
    const Case cases[] = {
        {"linux without a gpu device", Linux(false), true},
        {"linux with a gpu device", Linux(true), false},
        {"software gl asked for", forcedSoftware, true},
        {"software gl switched off, still no device", forcedOff, true},
        {"the llvmpipe gallium driver named", gallium, true},
        {"a hardware gallium driver named", hardGallium, false},
        {"the player named a render driver", playerChoice, false},
        {"other systems keep their accelerated renderer", notLinux, false},
    };
    for (const Case& c : cases) EXPECT_EQ(SoftwareGlExpected(c.machine), c.software) << c.what;
}

TEST(RendererChoiceTest, software_rasterisers_are_told_by_their_gl_renderer_string) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // One hardware string also contains "LLVM", so that word alone must not decide. An empty
    // string counts as hardware.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SoftwareGlRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
