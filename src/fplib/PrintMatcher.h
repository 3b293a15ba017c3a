#pragma once

// Our minutiae matcher. Two prints are aligned by pairs of minutiae that
// look alike in both (a rotation of at most some tens of degrees and a
// shift, voted for); the best alignments are refined on the minutiae they
// lay onto each other, with a tolerance that leaves room for the skin's
// stretch. The score weighs the paired minutiae against the minutiae of
// both prints that lie where the two overlap, so a large print does not
// gather chance pairs and a partial one is not held to a fixed count.
// Levels 1 (most lenient) to 9 (strictest) are operating points of that
// one score; identification against a list raises the point with the
// number of comparisons so that chance matches do not grow with the list.
// Pure computation; one matcher per thread (it keeps a vote buffer).

#include "fplib/PreparedPrint.h"

#include <vector>

class PrintMatcher
{
  public:
    PrintMatcher();

    // Similarity of `a` and `b` under their best alignment, 0 .. 1000:
    // twenty times the natural logarithm of how much likelier the pairing
    // is for one finger than for two, 0 when it is not likelier at all.
    int score(const PreparedPrint &a, const PreparedPrint &b);

    // Score needed to call two prints one finger; level clamped to 1..9.
    static int threshold(int level);
    // Score needed to call a print one of `comparisons` stored templates
    // at `level`: threshold(level) for a single comparison, higher as the
    // comparisons grow, so that the chance of any false match stays near
    // that of one comparison at the level.
    static int identifyThreshold(int level, long comparisons);

  private:
    struct Alignment {
        float rotation;
        float shiftX;
        float shiftY;
    };
    struct Pairing {
        int paired = 0;
        int overlapA = 0;
        int overlapB = 0;
        int sameKind = 0;  // paired minutiae of one kind in both prints
        int otherKind = 0; // paired minutiae of known but different kinds
        int senseless = 0; // paired minutiae compared on the half turn
    };

    static int evidence(const Pairing &p, std::size_t smallerPrint);
    void vote(const PreparedPrint &a, const PreparedPrint &b);
    void addVote(const PreparedPrint &a, const PreparedPrint &b, const PreparedPrint::Pair &p,
                 const PreparedPrint::Pair &q);
    // Votes of `bin` and its neighbours; their alignments summed into `sum`.
    int neighbourhoodVotes(int bin, Alignment *sum) const;
    Pairing pairUnder(const PreparedPrint &a, const PreparedPrint &b, Alignment &t);

    std::vector<int> m_votes;
    std::vector<Alignment> m_sums;
    std::vector<int> m_touched;
    // Two minutiae near enough to pair, `from` of the moved print.
    struct Candidate {
        float distance;
        unsigned char from;
        unsigned char to;
    };

    std::vector<PreparedPrint::Point> m_moved;
    std::vector<Candidate> m_candidates;
};
