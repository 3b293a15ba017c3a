#include "fplib/CaptureJudgement.h"

#include "fplib/FpLib.h"
#include "fplib/ImageFitting.h"
#include "fplib/RidgeAnalysis.h"

#include <array>
#include <vector>

namespace
{
// A capture covers too little of the sensor below this (the operator is
// told "below 70% fingerprint region" or where to move).
constexpr double kMinCoverage = 0.70;
// Below this there is no finger on the sensor at all.
constexpr double kMinFinger = 0.10;
// Ridges on a print have this contrast at least; a flatter print is wet
// (dark) or dry (light).
constexpr double kMinContrast = 28.0;
constexpr double kWetMean = 110.0;
constexpr double kDryMean = 160.0;
// A print reaches an edge of the sensor when at least this share of the
// blocks along that edge hold print; a stray block does not.
constexpr double kMinEdgeShare = 0.25;

// The status for a move left (-1), none (0) or right (+1) and up (-1),
// none or down (+1); no move at all leaves a print that is just small.
constexpr std::array<std::array<int, 3>, 3> kMoves = {{
    {kFpmMoveLeftUp, kFpmMoveUp, kFpmMoveRightUp},
    {kFpmMoveLeft, kFpmSmallPrint, kFpmMoveRight},
    {kFpmMoveLeftDown, kFpmMoveDown, kFpmMoveRightDown},
}};

// Whether the print reaches the edge that the `count` blocks from
// block (column, row) on in steps of (stepColumn, stepRow) run along.
bool reachesEdge(const RidgeAnalysis &ridges, int column, int row, int stepColumn, int stepRow,
                 int count)
{
    int print = 0;
    for (int i = 0; i < count; ++i) {
        const int x = (column + i * stepColumn) * RidgeAnalysis::kBlock + RidgeAnalysis::kBlock / 2;
        const int y = (row + i * stepRow) * RidgeAnalysis::kBlock + RidgeAnalysis::kBlock / 2;
        print += ridges.printAt(x, y) ? 1 : 0;
    }
    return count > 0 && print >= kMinEdgeShare * count;
}

// -1, 0 or +1: away from the one of two opposite edges the print reaches.
int awayFrom(bool lowEdge, bool highEdge)
{
    return lowEdge == highEdge ? 0 : (lowEdge ? 1 : -1);
}

// Where a print that covers too little of the sensor should go.
int positionStatus(const RidgeAnalysis &ridges, int width, int height)
{
    const int columns = width / RidgeAnalysis::kBlock;
    const int rows = height / RidgeAnalysis::kBlock;
    const int horizontal = awayFrom(reachesEdge(ridges, 0, 0, 0, 1, rows),
                                    reachesEdge(ridges, columns - 1, 0, 0, 1, rows));
    const int vertical = awayFrom(reachesEdge(ridges, 0, 0, 1, 0, columns),
                                  reachesEdge(ridges, 0, rows - 1, 1, 0, columns));
    return kMoves[static_cast<std::size_t>(vertical + 1)][static_cast<std::size_t>(horizontal + 1)];
}
} // namespace

int judgeCapture(const std::uint8_t *image, int width, int height, const ImageArea &area)
{
    const ImageArea part = clipArea(area, width, height);
    const std::vector<std::uint8_t> crop = cropImage(image, width, part);
    const RidgeAnalysis ridges(crop.data(), part.width, part.height);
    if (ridges.foregroundFraction() < kMinFinger)
        return kFpmNoFinger;
    if (ridges.foregroundContrast() < kMinContrast) {
        if (ridges.foregroundMean() < kWetMean)
            return kFpmTooWet;
        if (ridges.foregroundMean() > kDryMean)
            return kFpmTooDry;
    }
    if (ridges.foregroundFraction() < kMinCoverage)
        return positionStatus(ridges, part.width, part.height);
    return kFpmOk;
}
