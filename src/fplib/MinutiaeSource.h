#pragma once

// Where a template's minutiae come from.

enum class MinutiaeSource {
    // libfprint's detector gives the places; the ridges around each give
    // its direction and kind (MinutiaShape.h).
    Libfprint,
    // Our own: ridges enhanced, thinned, and read off the skeleton
    // (RidgeEnhancement.h, RidgeSkeleton.h, SkeletonMinutiae.h,
    // MinutiaeCleanup.h).
    Skeleton
};

// Our own matches a second capture of a finger more often, at about the
// false matches of libfprint's, in half the time.
inline constexpr MinutiaeSource kDefaultMinutiaeSource = MinutiaeSource::Skeleton;
