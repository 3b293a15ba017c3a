/*
 * Finds, opens and reads a scanner through libfprint, whose asynchronous capture becomes a
 * blocking call here. capture() starts the request and a timer, then runs the default GLib main
 * context until the callback has filled a Capture on its stack. A time-out cancels the request and
 * comes back through that same callback. open() goes before capture(); when the device is lost,
 * capture() closes it, so that the next open() searches again.
 */
#include "fplib/libfprint/LibfprintDevice.h"

#include "fplib/FpLib.h"

#include <fprint.h>

namespace
{
// FPMGetLiveImageEx's time-out is in tenths of a second.
constexpr int kDefaultTimeout = 50;

struct Capture {
    bool done = false;
    FpImage *image = nullptr;
    GError *error = nullptr;
};

void captureFinished(GObject *device, GAsyncResult *result, gpointer data)
{
    auto *capture = static_cast<Capture *>(data);
    capture->image = fp_device_capture_finish(FP_DEVICE(device), result, &capture->error);
    capture->done = true;
}

gboolean cancelCapture(gpointer cancellable)
{
    g_cancellable_cancel(G_CANCELLABLE(cancellable));
    return G_SOURCE_REMOVE;
}

// Only the timer cancels a capture, so a cancelled one has timed out. A retry error leaves the
// device open, while kFpmDeviceGone makes capture() close it.
int statusOf(const GError *error)
{
    if (!error)
        return kFpmDeviceGone;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return kFpmTimeOut;
    if (error->domain == FP_DEVICE_RETRY)
        return kFpmNoFinger;
    return kFpmDeviceGone;
}
} // namespace

extern "C" __attribute__((visibility("default"))) ScannerDevice *vigiloMakeScannerDevice()
{
    return new LibfprintDevice;
}

LibfprintDevice::LibfprintDevice() : m_context(fp_context_new()) {}

LibfprintDevice::~LibfprintDevice()
{
    // The device is closed and released while the context is still held.
    close();
    if (m_context)
        g_object_unref(m_context);
}

FpDevice *LibfprintDevice::findDevice() const
{
    if (!m_context)
        return nullptr;
    // The array and its devices belong to the context, so nothing is freed here and open() takes a
    // reference of its own.
    GPtrArray *devices = fp_context_get_devices(m_context);
    for (guint i = 0; devices && i < devices->len; ++i) {
        auto *device = static_cast<FpDevice *>(g_ptr_array_index(devices, i));
        if (fp_device_has_feature(device, FP_DEVICE_FEATURE_CAPTURE))
            return device;
    }
    return nullptr;
}

bool LibfprintDevice::present()
{
    return m_device || findDevice();
}

int LibfprintDevice::open()
{
    if (m_device)
        return kFpmOk;
    FpDevice *device = findDevice();
    if (!device)
        return kFpmNoScanner;
    GError *error = nullptr;
    if (!fp_device_open_sync(device, nullptr, &error)) {
        g_error_free(error);
        return kFpmNoScanner;
    }
    m_device = FP_DEVICE(g_object_ref(device));
    return kFpmOk;
}

void LibfprintDevice::close()
{
    if (!m_device)
        return;
    fp_device_close_sync(m_device, nullptr, nullptr);
    g_object_unref(m_device);
    m_device = nullptr;
}

int LibfprintDevice::capture(int timeout, CapturedImage &image)
{
    GCancellable *cancellable = g_cancellable_new();
    // Tenths of a second become milliseconds: the default 50 gives 5000.
    const guint timer =
        g_timeout_add(static_cast<guint>(timeout > 0 ? timeout : kDefaultTimeout) * 100u,
                      cancelCapture, cancellable);
    Capture capture;
    fp_device_capture(m_device, TRUE, cancellable, captureFinished, &capture);
    // Goes on after a cancel too, because the callback still has to write to the Capture in this
    // frame.
    while (!capture.done)
        g_main_context_iteration(nullptr, TRUE);
    // A timer that fired has already removed itself. One still pending must go before the
    // cancellable is released, as it holds only a bare pointer to it.
    if (!g_cancellable_is_cancelled(cancellable))
        g_source_remove(timer);
    g_object_unref(cancellable);

    if (!capture.image) {
        const int status = statusOf(capture.error);
        g_clear_error(&capture.error);
        if (status == kFpmDeviceGone)
            close(); // the enrolment opens it again
        return status;
    }
    gsize length = 0;
    const guchar *pixels = fp_image_get_data(capture.image, &length);
    image.width = static_cast<int>(fp_image_get_width(capture.image));
    image.height = static_cast<int>(fp_image_get_height(capture.image));
    image.ppmm = fp_image_get_ppmm(capture.image);
    const gsize size = static_cast<gsize>(image.width) * static_cast<gsize>(image.height);
    int status = kFpmNoFinger;
    if (pixels && length >= size) {
        // Copied, since the pixels belong to the FpImage released below. With fewer bytes than
        // width times height nothing is copied and the status stays kFpmNoFinger.
        image.pixels.assign(pixels, pixels + size);
        status = kFpmOk;
    }
    g_object_unref(capture.image);
    return status;
}
