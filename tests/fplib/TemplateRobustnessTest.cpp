/*
 * Hands FPMMatchForRegister and FPMIdentify bytes and counts that describe no proper record, and
 * checks the status and the index they answer with. Each test first makes a SimulatedLibrary, then
 * takes its genuine data from that class's static functions. One test damages the templates, the
 * other the counts.
 */
#include "SimulatedLibrary.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

// Bytes that are no template of ours are refused, never read past: plain
// noise, and a real template with some bytes changed.
TEST(TemplateRobustnessTest, GarbageTemplatesNeverMatchOrCrash)
{
    SimulatedLibrary library;
    const Template real = SimulatedLibrary::templateOf(7, 0);
    // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
    std::mt19937 rng(42);
    for (int round = 0; round < 300; ++round) {
        Template garbage{};
        if (round % 2 == 0) {
            for (auto &byte : garbage)
                byte = static_cast<std::uint8_t>(rng());
        } else {
            garbage = real;
            // Odd rounds write 2, 4, 6 or 8 bytes (round 3 gives 1 + 3 = 4), but positions can
            // repeat and a byte can keep its value, so all three statuses are accepted for them.
            for (int k = 0; k < 1 + round % 8; ++k)
                garbage[rng() % garbage.size()] = static_cast<std::uint8_t>(rng());
        }
        const int result = FPMMatchForRegister(real.data(), garbage.data(), 5);
        EXPECT_TRUE(result == kFpmOk || result == kFpmNoMatch || result == kFpmBadTemplate);
        if (round % 2 == 0) {
            EXPECT_EQ(result, kFpmBadTemplate);
        }

        std::vector<std::uint8_t> records(3 * 2 * kFpmTemplateSize);
        for (auto &byte : records)
            byte = static_cast<std::uint8_t>(rng());
        std::vector<std::uint8_t> probe(real.begin(), real.end());
        probe.insert(probe.end(), garbage.begin(), garbage.end());
        // Starts at a valid position, so that -1 afterwards proves the call wrote it.
        std::int32_t index = 0;
        EXPECT_EQ(FPMIdentify(probe.data(), 7, 3, 2, records.data(), &index), kFpmNoMatch);
        EXPECT_EQ(index, -1);
    }
}

struct BadArguments {
    const char *name;
    int count;
    int templatesPerRecord;
};

class IdentifyArgumentsTest : public testing::TestWithParam<BadArguments>
{
};

TEST_P(IdentifyArgumentsTest, AreRefusedWithoutAMatch)
{
    SimulatedLibrary library;
    const std::vector<std::uint8_t> probe = SimulatedLibrary::recordOf(8, 0);
    std::int32_t index = 3;
    // The probe doubles as the list, so any comparison made would be of the record with itself.
    EXPECT_EQ(FPMIdentify(probe.data(), 7, GetParam().count, GetParam().templatesPerRecord,
                          probe.data(), &index),
              kFpmBadTemplate);
    EXPECT_EQ(index, -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, IdentifyArgumentsTest,
                         testing::Values(BadArguments{"negativeCount", -1, 2},
                                         BadArguments{"noTemplates", 1, 0},
                                         BadArguments{"hugeRecords", 1, 1000}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
