/*
 * Builds one master ridge picture per finger and samples it for each capture. The constructor
 * derives separate random streams from the seed, evaluates ridge direction and spacing over the
 * master's pixels and hands both to RidgeGrowth. render walks the output image, maps each pixel
 * back through shift, rotation and skin stretch to finger coordinates and reads the ridge there
 * with ridgeAt. Contact shape and skin state turn that into grey, then blots and finally noise go
 * on top. The picture stays unchanged after construction, and render keeps its random state local.
 */
#include "fplib/synth/RealisticFinger.h"

#include "fplib/synth/OrientationField.h"
#include "fplib/synth/RidgeGrowth.h"
#include "fplib/synth/SmoothNoise.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
// The finger's outline, over which ridges are grown; every contact
// region lies inside it.
constexpr double kHalfWidth = 165.0;
constexpr double kHalfHeight = 210.0;
constexpr int kGrowthRounds = 8;
constexpr double kBackground = 245.0;
constexpr double kEdge = 5.0; // pixels over which the print fades out

// Gives each use of a seed its own stream number, so that drawing more values for one purpose
// leaves the others as they were. Two uses with the same number and seed would be correlated. The
// arithmetic wraps modulo 2^32 by design.
std::uint32_t mix(std::uint32_t seed, std::uint32_t stream)
{
    std::uint32_t h = seed * 2654435761u ^ (stream * 0x85ebca6bu + 0x27d4eb2fu);
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

struct Blot {
    double x;
    double y;
    double radius;
    double grey;
};
} // namespace

FingerClass RealisticFinger::classOf(std::uint32_t seed)
{
    // Loops and whorls are the common classes, arches the rare ones.
    std::mt19937 rng(mix(seed, 1));
    const double pick = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    // The limits are cumulative: 26% left loops, 26% right loops, 28% whorls, 10% tented arches
    // and 10% arches. A pick of 0.6 is a whorl.
    if (pick < 0.26)
        return FingerClass::LeftLoop;
    if (pick < 0.52)
        return FingerClass::RightLoop;
    if (pick < 0.80)
        return FingerClass::Whorl;
    if (pick < 0.90)
        return FingerClass::TentedArch;
    return FingerClass::Arch;
}

// The class has a stream of its own, so asking explicitly for the class that classOf returns gives
// the same finger.
RealisticFinger::RealisticFinger(std::uint32_t seed, RidgeSpacing spacing)
    : RealisticFinger(seed, classOf(seed), spacing)
{
}

RealisticFinger::RealisticFinger(std::uint32_t seed, FingerClass fingerClass, RidgeSpacing spacing)
    : m_class(fingerClass)
{
    std::mt19937 rng(mix(seed, 2));
    // Needs shortest <= longest. Inside the outline the spread adds up to 0.9 pixels either way
    // and the vertical ramp up to 0.6, so the default range of 8 to 10.5 stays within 6.5 to 12,
    // inside the 6 to 13 that RidgeGrowth has kernels for.
    const double meanPeriod =
        std::uniform_real_distribution<double>(spacing.shortest, spacing.longest)(rng);
    const OrientationField orientation(fingerClass, mix(seed, 3));
    const SmoothNoise spread(mix(seed, 4), 130.0);

    RidgeGrowth::Field field;
    field.width = kMasterWidth;
    field.height = kMasterHeight;
    const auto size = static_cast<std::size_t>(kMasterWidth * kMasterHeight);
    field.direction.resize(size);
    field.period.resize(size);
    field.grow.resize(size);
    for (int row = 0; row < kMasterHeight; ++row)
        for (int col = 0; col < kMasterWidth; ++col) {
            const double x = col - kMasterWidth / 2.0;
            const double y = row - kMasterHeight / 2.0;
            const auto i = static_cast<std::size_t>(row * kMasterWidth + col);
            field.grow[i] = std::hypot(x / kHalfWidth, y / kHalfHeight) < 1.0 ? 1 : 0;
            field.direction[i] = static_cast<float>(orientation.at(x, y));
            // Ridges lie closer towards the tip than towards the crease.
            field.period[i] =
                static_cast<float>(meanPeriod + 0.9 * spread.at(x, y) + 0.6 * y / kHalfHeight);
        }
    m_ridges = RidgeGrowth::grow(field, mix(seed, 5), kGrowthRounds);
}

// Interpolates between the four nearest master pixels: x = 0.25 gives u = 170.25, so column 170
// weighs 0.75 and column 171 weighs 0.25. Outside the picture the result is 0, midway between
// ridge and valley.
double RealisticFinger::ridgeAt(double x, double y) const
{
    const double u = x + kMasterWidth / 2.0;
    const double v = y + kMasterHeight / 2.0;
    // The last row and column are excluded because the code below also reads the right and lower
    // neighbours. Negative values must be caught before the casts, which would round -0.5 up to 0.
    if (u < 0.0 || v < 0.0 || u >= kMasterWidth - 1 || v >= kMasterHeight - 1)
        return 0.0;
    const int i = static_cast<int>(u);
    const int j = static_cast<int>(v);
    const double a = u - i;
    const double b = v - j;
    const float *p = m_ridges.data() + j * kMasterWidth + i;
    const double top = p[0] + a * (p[1] - p[0]);
    const double bottom = p[kMasterWidth] + a * (p[kMasterWidth + 1] - p[kMasterWidth]);
    return top + b * (bottom - top);
}

void RealisticFinger::render(const RealisticImpression &impression, std::uint8_t *image, int width,
                             int height) const
{
    using Skin = RealisticImpression::Skin;
    std::mt19937 rng(impression.seed);
    auto uniform = [&rng](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng);
    };
    // A normal distribution needs a positive deviation; the 1.0 is never drawn from, as the pixel
    // loop skips the noise when it is 0.
    std::normal_distribution<double> noise(0.0, impression.noise > 0.0 ? impression.noise : 1.0);
    const SmoothNoise stretchX(mix(impression.seed, 11), 90.0);
    const SmoothNoise stretchY(mix(impression.seed, 12), 90.0);
    const SmoothNoise border(mix(impression.seed, 13), 25.0);
    const SmoothNoise cracks(mix(impression.seed, 14), 6.0);
    const SmoothNoise shade(mix(impression.seed, 15), 80.0);

    std::vector<Blot> blots;
    for (int s = 0; s < impression.smudges; ++s)
        blots.push_back({uniform(0.0, width), uniform(0.0, height), uniform(12.0, 40.0),
                         uniform(0.0, 1.0) < 0.5 ? 80.0 : 215.0});

    double mean = 135.0;
    double amplitude = 95.0;
    // A ridge value above -bias comes out darker than the mean, so a higher bias widens the dark
    // lines. At zero pressure wet skin darkens everything above -0.55, dry skin only what is above
    // 0.45.
    double bias = 0.3 * impression.pressure;
    if (impression.skin == Skin::Wet) {
        mean = 95.0;
        amplitude = 60.0;
        bias += 0.55;
    } else if (impression.skin == Skin::Dry) {
        mean = 185.0;
        amplitude = 55.0;
        bias -= 0.45;
    }

    // The angle is negated because the loop goes from image to finger and has to undo the
    // rotation.
    const double cosR = std::cos(-impression.rotation);
    const double sinR = std::sin(-impression.rotation);
    const double cutX = std::cos(impression.cutAngle);
    const double cutY = std::sin(impression.cutAngle);
    const double a = impression.contactHalfWidth;
    const double b = impression.contactHalfHeight;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const double u = col - width / 2.0 - impression.shiftX;
            const double v = row - height / 2.0 - impression.shiftY;
            double x = u * cosR - v * sinR;
            double y = u * sinR + v * cosR;

            // The skin stretches more away from where it is pressed hardest.
            const double cx = x - impression.contactX;
            const double cy = y - impression.contactY;
            const double ramp = 0.35 + 0.65 * std::min(1.0, std::hypot(cx, cy) / 150.0);
            // The ramp grows from 0.35 at the contact centre to 1 at 150 pixels. With a distortion
            // of 4 the shift is at most 1.82 pixels at the centre and 5.2 further out. The y step
            // below samples its noise at the x already moved here.
            x += 1.3 * impression.distortion * ramp * stretchX.at(x, y);
            y += 1.3 * impression.distortion * ramp * stretchY.at(x, y);

            // Roughly the distance to the ellipse in pixels, positive inside; both half axes must
            // be above 0. With a = 140 and b = 180, a point 70 pixels to the side gives 0.5 * 140
            // = 70.
            double inside = (1.0 - std::hypot(cx / a, cy / b)) * std::min(a, b);
            // The smaller of the two distances keeps only what lies inside both the ellipse and
            // the straight edge. With cutAngle 0 and cutDistance 50, a point at cx = 60 gets -10
            // and is outside.
            if (impression.cut)
                inside = std::min(inside, impression.cutDistance - (cx * cutX + cy * cutY));
            inside += 4.0 * border.at(x, y);
            const double touch = std::clamp(inside / kEdge, 0.0, 1.0);

            double grey = kBackground;
            if (touch > 0.0) {
                double ridge = std::tanh(2.2 * (ridgeAt(x, y) + bias));
                // Cracks erase ridges but leave valleys alone: noise below 0.05 keeps the ridge
                // whole, noise above 0.3 takes it to the mean grey.
                if (impression.skin == Skin::Dry && ridge > 0.0)
                    ridge *= std::clamp((0.3 - cracks.at(x, y)) / 0.25, 0.0, 1.0);
                // The shading is sampled by image position, so it does not turn or stretch with
                // the finger.
                grey = mean - amplitude * ridge + 10.0 * shade.at(col, row);
                grey = touch * grey + (1.0 - touch) * kBackground;
            }
            // Blots also cover bare background. In the middle of a dark one, 245 becomes 0.25 *
            // 245 + 0.75 * 80 = 121.
            for (const Blot &blot : blots) {
                const double d2 = (col - blot.x) * (col - blot.x) + (row - blot.y) * (row - blot.y);
                const double weight = 0.75 * std::exp(-d2 / (2.0 * blot.radius * blot.radius));
                grey = (1.0 - weight) * grey + weight * blot.grey;
            }
            if (impression.noise > 0.0)
                grey += noise(rng);
            image[row * width + col] =
                static_cast<std::uint8_t>(std::clamp(std::lround(grey), 0L, 255L));
        }
}
