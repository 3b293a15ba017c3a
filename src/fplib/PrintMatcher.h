#pragma once

// Our minutiae matcher. Two prints are aligned by pairs of minutiae that
// look alike in both (a rotation of at most some tens of degrees and a
// shift, voted for), and the score is the number of minutiae that the
// best alignment lays onto each other within a small distance and angle.
// The thresholds make level 1 the most lenient and level 9 the strictest.
// Pure computation; one matcher per thread (it keeps a vote buffer).

#include "fplib/PreparedPrint.h"

#include <vector>

class PrintMatcher
{
  public:
    PrintMatcher();

    // Number of paired minutiae under the best alignment of `a` onto `b`.
    int score(const PreparedPrint &a, const PreparedPrint &b);

    // Paired minutiae needed to call two prints one finger; level clamped
    // to 1..9.
    static int threshold(int level);

  private:
    struct Alignment {
        float rotation;
        float shiftX;
        float shiftY;
    };

    int pairedCount(const PreparedPrint &a, const PreparedPrint &b, const Alignment &t) const;

    std::vector<int> m_votes;
    std::vector<Alignment> m_sums;
    std::vector<int> m_touched;
};
