// The real binary drawing without a display (SDL's offscreen driver on the software rasteriser): the last frame and
// the frames a script names are written as PNG pictures of the 540x960 layout.
#include "Process.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Width and height from a PNG's header; 0 when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes)
{
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    return {be(16), be(20)};
}

TEST(Offscreen, WritesTheLastFrameAndScriptedScreenshots)
{
    e2e::TempDir dir;
    e2e::WriteFile(dir.Path() / "s.jsonl",
                   "{\"t\":0.5,\"kind\":\"screenshot\",\"file\":\"" + (dir / "mid.png") + "\"}\n");
    const e2e::GlDriverLeaksIgnored driverLeaks;
    const e2e::Result r = e2e::RunGame({"--offscreen", "--seconds", "1", "--save-dir", dir / "save", "--script",
                                        dir / "s.jsonl", "--screenshot", dir / "last.png"});
    if (r.exitCode == 1 && r.err.find("cannot") != std::string::npos) GTEST_SKIP() << "no GL context: " << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("frames=60 "), std::string::npos) << "offscreen runs take the fixed frame time: " << r.out;
    for (const char* name : {"mid.png", "last.png"}) {
        SCOPED_TRACE(name);
        const auto [width, height] = PngSize(e2e::ReadFile(dir.Path() / name));
        EXPECT_EQ(width, 540u);
        EXPECT_EQ(height, 960u);
    }
}

} // namespace
