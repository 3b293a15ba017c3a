/*
 * Answers usbdevfs ioctls from a script, with every request entering through onIoctl and being
 * dispatched by handle. A submitted URB is played against the scripted lock at once, then queued
 * with its result until a reap hands it back, oldest first. One mutex covers the script, the log,
 * the lock and the queue; handle, setScript and log take it, and the private helpers rely on
 * handle already holding it.
 */
#include "EmulatedUsbLock.h"

#include <cerrno>
#include <cstring>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <umockdev.h>

namespace
{

constexpr std::uint8_t kQueryRequestType = 0xC1;
constexpr std::uint8_t kQueryRequest = 0x60;
constexpr int kSetupSize = 8;
// The top bit of an endpoint address marks the IN direction, so this and kWriteEndpoint are both
// endpoint number 2.
constexpr std::uint8_t kReadEndpoint = 0x82;
constexpr std::uint8_t kWriteEndpoint = 0x02;

} // namespace

EmulatedUsbLock::EmulatedUsbLock() : m_handler(umockdev_ioctl_base_new())
{
    // The raw this pointer becomes the callback's self argument, so the object must stay at one
    // address while connected.
    g_signal_connect_after(m_handler, "handle-ioctl", G_CALLBACK(&EmulatedUsbLock::onIoctl), this);
}

EmulatedUsbLock::~EmulatedUsbLock()
{
    // Disconnects first, because someone else may still hold a reference to the handler, and a
    // later ioctl would then call into a destroyed object.
    g_signal_handlers_disconnect_by_data(m_handler, this);
    // URBs that were submitted but never reaped still carry the reference taken in submit.
    for (UMockdevIoctlData *urb : m_reapable)
        g_object_unref(urb);
    g_object_unref(m_handler);
}

// Replaces the behaviour and restarts the lock, but keeps the log, the queued URBs and m_submits,
// so unplugAtSubmit counts from construction and not from this call.
void EmulatedUsbLock::setScript(const Script &script)
{
    const std::lock_guard lock(m_mutex);
    m_script = script;
    m_lock.setBehaviour(script);
    m_lock.restart();
}

// Returns a snapshot. Requests and control packets are recorded by the lock, so they are filled
// into the copy here and stay empty in m_log.
EmulatedUsbLock::Log EmulatedUsbLock::log() const
{
    const std::lock_guard lock(m_mutex);
    Log log = m_log;
    log.requests = m_lock.requests();
    log.controlPackets = m_lock.controlPackets();
    return log;
}

int EmulatedUsbLock::onIoctl(UMockdevIoctlBase *, UMockdevIoctlClient *client, void *self)
{
    return static_cast<EmulatedUsbLock *>(self)->handle(client) ? TRUE : FALSE;
}

// Each branch must complete the client exactly once, directly or through submit or reap, before
// reporting the ioctl as handled.
bool EmulatedUsbLock::handle(UMockdevIoctlClient *client)
{
    const std::lock_guard lock(m_mutex);
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
        UMockdevIoctlData *caps = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client),
                                                              0, sizeof(std::uint32_t), nullptr);
        // libusb sizes its bulk URBs by these flags; with them it need not cut a large transfer
        // into 16 KiB pieces, which affects the lengths seen in readLengths.
        const std::uint32_t value = USBDEVFS_CAP_BULK_SCATTER_GATHER |
                                    USBDEVFS_CAP_BULK_CONTINUATION |
                                    USBDEVFS_CAP_NO_PACKET_SIZE_LIM | USBDEVFS_CAP_ZERO_PACKET |
                                    USBDEVFS_CAP_REAP_AFTER_DISCONNECT;
        std::memcpy(caps->data, &value, sizeof value);
        umockdev_ioctl_client_complete(client, 0, 0);
        g_object_unref(caps);
        return true;
    }
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_DISCONNECT_CLAIM: // starts with the interface number
        m_log.claimed.push_back(argumentWord(client));
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    case USBDEVFS_RELEASEINTERFACE:
        m_log.released.push_back(argumentWord(client));
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    case USBDEVFS_GETDRIVER: // no kernel driver on the lock's interface
    case USBDEVFS_IOCTL:     // so none to disconnect or connect
        umockdev_ioctl_client_complete(client, -1, ENODATA);
        return true;
    case USBDEVFS_CLEAR_HALT:
    case USBDEVFS_RESETEP:
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    case USBDEVFS_SUBMITURB:
        submit(client);
        return true;
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY:
        reap(client);
        return true;
    default:
        // Logged as well as refused, so a test can tell that libusb asked for something not
        // emulated here.
        m_log.unknownRequests.push_back(request);
        umockdev_ioctl_client_complete(client, -1, ENOTTY);
        return true;
    }
}

unsigned EmulatedUsbLock::argumentWord(UMockdevIoctlClient *client) const
{
    UMockdevIoctlData *word = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0,
                                                          sizeof(unsigned), nullptr);
    unsigned value = 0;
    std::memcpy(&value, word->data, sizeof value);
    g_object_unref(word);
    return value;
}

void EmulatedUsbLock::submit(UMockdevIoctlClient *client)
{
    ++m_submits;
    // The counter is raised first: with unplugAtSubmit 3, two submits pass and the third fails.
    // The default 0 never matches, as the count is then at least 1.
    if (m_submits == m_script.unplugAtSubmit) {
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return;
    }
    UMockdevIoctlData *urbData = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client),
                                                             0, sizeof(usbdevfs_urb), nullptr);
    auto *urb = reinterpret_cast<usbdevfs_urb *>(urbData->data);
    UMockdevIoctlData *buffer = nullptr;
    // A zero-length URB has no memory to resolve, so complete receives a null buffer.
    if (urb->buffer_length > 0)
        buffer = umockdev_ioctl_data_resolve(urbData, offsetof(usbdevfs_urb, buffer),
                                             static_cast<gsize>(urb->buffer_length), nullptr);
    urb = reinterpret_cast<usbdevfs_urb *>(urbData->data); // resolving rewrote the pointer
    // A failed transfer is reported in the URB's status while the submit ioctl itself still
    // succeeds; only the unplug case fails the ioctl.
    urb->status = complete(urb->type, urb->endpoint, buffer ? buffer->data : nullptr,
                           urb->buffer_length, urb->actual_length);
    if (buffer)
        g_object_unref(buffer);
    // The queue takes over this reference, which reap or the destructor releases.
    m_reapable.push_back(urbData);
    umockdev_ioctl_client_complete(client, 0, 0);
}

// Both reap requests land here, and an empty queue gives EAGAIN even for the blocking one.
void EmulatedUsbLock::reap(UMockdevIoctlClient *client)
{
    if (m_reapable.empty()) {
        umockdev_ioctl_client_complete(client, -1, EAGAIN);
        return;
    }
    UMockdevIoctlData *urbData = m_reapable.front();
    m_reapable.pop_front();
    UMockdevIoctlData *pointer = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client),
                                                             0, sizeof(void *), nullptr);
    // Stores the URB's address as the client knows it, so libusb gets back the pointer it
    // submitted.
    umockdev_ioctl_data_set_ptr(pointer, 0, urbData);
    umockdev_ioctl_client_complete(client, 0, 0);
    g_object_unref(pointer);
    g_object_unref(urbData);
}

int EmulatedUsbLock::complete(unsigned char type, unsigned char endpoint, std::uint8_t *buffer,
                              int length, int &actualLength)
{
    // Set before any return, so a failing URB reports no bytes.
    actualLength = 0;
    if (type == USBDEVFS_URB_TYPE_CONTROL) {
        // The length must be 12, setup packet plus four data bytes; testing it first also keeps a
        // null or short buffer from being read.
        const bool isQuery = length == kSetupSize + 4 && buffer[0] == kQueryRequestType &&
                             buffer[1] == kQueryRequest;
        if (!isQuery || m_script.stallQuery)
            return -EPIPE;
        ++m_log.queries;
        const std::uint32_t data = m_lock.behaviour().queryData;
        // Least significant byte first, after the setup packet: 0x11223344 is stored as 44 33 22
        // 11 in bytes 8 to 11. The actual length counts only these four.
        for (int i = 0; i < 4; ++i)
            buffer[kSetupSize + i] = static_cast<std::uint8_t>(data >> (8 * i));
        actualLength = 4;
        return 0;
    }
    if (type != USBDEVFS_URB_TYPE_BULK)
        return -EINVAL;
    if (endpoint == kWriteEndpoint) {
        m_lock.write({buffer, static_cast<std::size_t>(length)});
        actualLength = length;
        return 0;
    }
    if (endpoint == kReadEndpoint) {
        // Recorded before the availability check, so reads that fail are logged too.
        m_log.readLengths.push_back(length);
        if (m_lock.available() == 0)
            return -EPROTO;
        const Bytes taken = m_lock.take(static_cast<std::size_t>(length));
        std::copy(taken.begin(), taken.end(), buffer);
        actualLength = static_cast<int>(taken.size());
        return 0;
    }
    return -EPIPE;
}
