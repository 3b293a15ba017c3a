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

// Our own finds more of a finger's minutiae again in a second capture, at
// the same false matches, and in less time.
inline constexpr MinutiaeSource kDefaultMinutiaeSource = MinutiaeSource::Skeleton;
