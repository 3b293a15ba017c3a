/*
 * Looks up the detection function in a separately loaded module once and calls it for each image.
 */
#include "fplib/MinutiaeDetector.h"

#include "devmodule/DeviceModule.h"
#include "fplib/ScannerDevice.h"

std::vector<DetectedPoint> detectMinutiae(const std::uint8_t *image, int width, int height)
{
    static DeviceModule module(kLibfprintModuleFile);
    static const auto detect =
        reinterpret_cast<DetectMinutiaeFn>(module.entry(kDetectMinutiaeEntry));
    std::vector<DetectedPoint> points;
    // A null entry leaves the list empty.
    if (detect)
        detect(image, width, height, &points);
    return points;
}
