/*
 * Replays the enrolment of many fingers against one shared list of records and counts how often
 * the answer is right. The list is built once from the first two captures of each enrolled user,
 * then read by two passes over the workers: the newcomers, for whom a hit is a false refusal, and
 * the enrolled users' later captures, for which the hit has to be the user's own position. Both
 * passes count in atomics, which are printed at the end.
 */
#include "DuplicateCheck.h"

#include "Workers.h"

#include "fplib/FpmBackend.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace
{
// Both codes are negative, so index >= 0 alone tells a hit in the list from either of them.
constexpr int kNotEnrolled = -3; // no two captures matched at the registration level
constexpr int kRegistered = -1;  // identification found no match

struct Outcome {
    int index = kNotEnrolled;
    bool strict = false; // identified at level 7
};

// The enrolment of one finger from captures first.. of `captures`, two
// at a time: the record's owner in the list, or kRegistered.
Outcome enrol(FpmBackend &backend, const std::vector<Capture> &captures, std::size_t first,
              int registrationLevel, const std::vector<std::uint8_t> &list)
{
    Outcome outcome;
    // Pairs do not overlap: four captures give (0,1) and (2,3) from first 0, and just (2,3) from
    // first 2. A single capture left at the end is not used.
    for (std::size_t c = first; c + 1 < captures.size(); c += 2) {
        const Capture &a = captures[c];
        const Capture &b = captures[c + 1];
        if (!a.usable || !b.usable ||
            backend.matchForRegister(a.templ.data(), b.templ.data(), registrationLevel) != kFpmOk)
            continue;
        outcome.strict = backend.matchForRegister(a.templ.data(), b.templ.data(), 9) == kFpmOk;
        // With registration level 5, a pair that also matches at 9 is searched at level 7 and any
        // other at 6; the cap keeps 9 from becoming 10.
        const int level = outcome.strict ? 7 : std::min(registrationLevel + 1, 9);
        std::vector<std::uint8_t> record(a.templ.begin(), a.templ.end());
        record.insert(record.end(), b.templ.begin(), b.templ.end());
        std::int32_t index = -1;
        const int users = static_cast<int>(list.size() / (2 * kFpmTemplateSize));
        const int result = backend.identify(record.data(), level, users, 2, list.data(), &index);
        // A no-match result that still carries an index counts as a hit; with any other failure
        // the index is ignored.
        outcome.index =
            (result == kFpmOk || result == kFpmNoMatch) && index >= 0 ? index : kRegistered;
        // The first matching pair decides, even when the search finds nobody; later pairs are not
        // tried.
        return outcome;
    }
    return outcome;
}

double percent(int part, int whole)
{
    return whole > 0 ? 100.0 * part / whole : 0.0;
}
} // namespace

void DuplicateCheck::run(const PrintSet &enrolled, const PrintSet &newcomers, int registrationLevel,
                         const Workers &workers)
{
    // Record k belongs to enrolled[k] because both templates go in even for an unusable capture;
    // skipping one would shift the later records and break the comparison of index with u below.
    // Each user needs at least two captures.
    std::vector<std::uint8_t> list;
    for (const PrintFinger &user : enrolled)
        for (std::size_t c = 0; c < 2; ++c)
            list.insert(list.end(), user.captures[c].templ.begin(), user.captures[c].templ.end());

    std::atomic<int> newChecked{0};
    std::atomic<int> newRefused{0};
    std::atomic<int> newNotEnrolled{0};
    std::atomic<int> strict{0};
    workers.run(static_cast<int>(newcomers.size()), [&](int n, FpmBackend &backend) {
        const Outcome o = enrol(backend, newcomers[static_cast<std::size_t>(n)].captures, 0,
                                registrationLevel, list);
        if (o.index == kNotEnrolled) {
            ++newNotEnrolled;
            return;
        }
        ++newChecked;
        strict += o.strict ? 1 : 0;
        newRefused += o.index >= 0 ? 1 : 0;
    });

    std::atomic<int> againChecked{0};
    std::atomic<int> found{0};
    std::atomic<int> foundAsOther{0};
    std::atomic<int> againNotEnrolled{0};
    workers.run(static_cast<int>(enrolled.size()), [&](int u, FpmBackend &backend) {
        const Outcome o = enrol(backend, enrolled[static_cast<std::size_t>(u)].captures, 2,
                                registrationLevel, list);
        if (o.index == kNotEnrolled) {
            ++againNotEnrolled;
            return;
        }
        ++againChecked;
        found += o.index == u ? 1 : 0;
        // Checked users in neither count were not found at all.
        foundAsOther += o.index >= 0 && o.index != u ? 1 : 0;
    });

    std::printf("enrolment duplicate check over %zu enrolled users (registration level %d, "
                "identification at level 7 or %d):\n",
                enrolled.size(), registrationLevel, std::min(registrationLevel + 1, 9));
    std::printf("  new users: %zu, %d reached the check (%d at level 7), %d had no two captures "
                "matching; false refusals \"already registered\": %d (%.2f%% of those checked; "
                "goal <= 0.5%%)\n",
                newcomers.size(), newChecked.load(), strict.load(), newNotEnrolled.load(),
                newRefused.load(), percent(newRefused, newChecked));
    std::printf("  enrolled users again: %zu, %d reached the check, %d had no two captures "
                "matching; found: %d (%.2f%% of those checked; goal >= 99%%), taken for another "
                "user: %d\n",
                enrolled.size(), againChecked.load(), againNotEnrolled.load(), found.load(),
                percent(found, againChecked), foundAsOther.load());
}
