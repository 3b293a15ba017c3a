/*
 * Turns libfprint's asynchronous minutiae detection into a blocking call: the image is copied into
 * an FpImage, a private main context runs until the callback reports, and the coordinates are
 * appended to the caller's vector.
 */
#include "fplib/MinutiaeDetector.h"

#include <cstring>

#include <fprint.h>

namespace
{
struct Detection {
    bool done = false;
    bool ok = false;
};

void detectionFinished(GObject *source, GAsyncResult *result, gpointer data)
{
    auto *detection = static_cast<Detection *>(data);
    detection->ok = fp_image_detect_minutiae_finish(FP_IMAGE(source), result, nullptr);
    detection->done = true;
}
} // namespace

// The module's export behind detectMinutiae (MinutiaeDetector.h).
extern "C" __attribute__((visibility("default"))) void
vigiloDetectMinutiae(const std::uint8_t *image, int width, int height,
                     std::vector<DetectedPoint> *found)
{
    std::vector<DetectedPoint> &points = *found;
    if (width <= 0 || height <= 0)
        return;
    FpImage *fpImage = fp_image_new(width, height);
    gsize length = 0;
    // fp_image_new allocates the pixel buffer; its data is ours to fill.
    auto *pixels = const_cast<guchar *>(fp_image_get_data(fpImage, &length));
    // The copy takes one byte per pixel, so the buffer must be exactly width x height; otherwise
    // nothing is appended and only the image is released.
    if (pixels && length == static_cast<gsize>(width) * static_cast<gsize>(height)) {
        std::memcpy(pixels, image, length);
        GMainContext *context = g_main_context_new();
        // Must come before the detection starts: GLib delivers the finish callback to the context
        // that is the thread's default at that moment, and the loop below serves only this one.
        g_main_context_push_thread_default(context);
        Detection detection;
        fp_image_detect_minutiae(fpImage, nullptr, detectionFinished, &detection);
        // The callback writes into a Detection on this stack frame, so the function cannot return
        // before done is set.
        while (!detection.done)
            g_main_context_iteration(context, TRUE);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
        if (detection.ok) {
            GPtrArray *minutiae = fp_image_get_minutiae(fpImage);
            for (guint i = 0; minutiae && i < minutiae->len; ++i) {
                DetectedPoint p{};
                fp_minutia_get_coords(static_cast<FpMinutia *>(g_ptr_array_index(minutiae, i)),
                                      &p.x, &p.y);
                points.push_back(p);
            }
        }
    }
    g_object_unref(fpImage);
}
