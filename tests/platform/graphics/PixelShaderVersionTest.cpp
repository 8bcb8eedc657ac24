#include <gtest/gtest.h>

#include <optional>

#include "platform/PixelShaderVersion.h"

namespace {

// The versions the test switch names: none, or one digit each side of the
// dot from 1.0 up to the device's own 2.0; nothing else.
TEST(PixelShaderVersionTest, TestSwitchTextTable)
{
    const struct {
        const char* text;
        std::optional<std::uint32_t> version;
    } cases[] = {
        {"none", 0},
        {"0", 0},
        {"1.0", 0xFFFF0100u},
        {"1.1", 0xFFFF0101u},
        {"1.4", 0xFFFF0104u},
        {"2.0", 0xFFFF0200u},
        {"3.0", std::nullopt},
        {"2.1", std::nullopt},
        {"0.9", std::nullopt},
        {"", std::nullopt},
        {"1", std::nullopt},
        {"1.", std::nullopt},
        {".4", std::nullopt},
        {"1.4x", std::nullopt},
        {"-1.1", std::nullopt},
        {"+1.4", std::nullopt},
        {"01.4", std::nullopt},
        {"1.04", std::nullopt},
        {"256.0", std::nullopt},
        {"1000.0", std::nullopt},
        {"none ", std::nullopt},
        {" 1.4", std::nullopt},
        {"NONE", std::nullopt},
        {"1,4", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::ParsePixelShaderVersion(c.text), c.version) << '"' << c.text << '"';
}

} // namespace
