/*
 * Drives the lock through synchronous libusb calls. Opening the device creates a context, scans
 * the bus and keeps one device handle; the first pipe opened claims the interface, and later pipes
 * share that claim. Reads and writes both end in transferBulk, which accepts a pipe only for the
 * endpoint it was opened on. Closing the last pipe releases the interface, while closing the
 * device tears down everything, open pipes included.
 */
#include "transport/UsbPort.h"

#include "transport/DeviceNames.h"
#include "transport/ReadWait.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <libusb.h>

namespace talon
{

namespace
{

constexpr DevicePort::Handle kDeviceHandle = 1;
// Pipe handles start above the device's, so close can tell the two apart by value alone.
constexpr DevicePort::Handle kFirstPipeHandle = 2;
// A silent lock fails the transfer instead of holding the link for good.
constexpr auto kTransferTimeout = static_cast<unsigned>(kReadWait.count());
// The query record holds eight bytes of request fields, followed by the data that the lock
// returns.
constexpr std::size_t kQueryDataOffset = 8;
constexpr std::uint16_t kQueryDataSize = 4;

std::uint16_t le16(const std::uint8_t *bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

bool hasBulkEndpoint(const libusb_interface_descriptor &setting, std::uint8_t address)
{
    // Both the address and the transfer type must match, so an interrupt endpoint at the same
    // address does not count.
    const auto *end = setting.endpoint + setting.bNumEndpoints;
    return std::any_of(setting.endpoint, end, [address](const libusb_endpoint_descriptor &ep) {
        return ep.bEndpointAddress == address &&
               (ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) == LIBUSB_TRANSFER_TYPE_BULK;
    });
}

// The number of the lock's interface, or -1 when the device has none.
int lockInterface(libusb_device *device)
{
    libusb_config_descriptor *config = nullptr;
    // A device that is not configured has no active descriptor, so its first configuration is
    // looked at instead.
    if (libusb_get_active_config_descriptor(device, &config) != 0 &&
        libusb_get_config_descriptor(device, 0, &config) != 0)
        return -1;
    int found = -1;
    // Both loops stop at the first match, and the descriptor is freed on the way out whether or
    // not one was found.
    for (int i = 0; i < config->bNumInterfaces && found < 0; ++i) {
        const libusb_interface &interface = config->interface[i];
        for (int a = 0; a < interface.num_altsetting && found < 0; ++a) {
            const libusb_interface_descriptor &setting = interface.altsetting[a];
            if (setting.bInterfaceClass == LIBUSB_CLASS_VENDOR_SPEC &&
                hasBulkEndpoint(setting, kReadEndpoint) && hasBulkEndpoint(setting, kWriteEndpoint))
                found = setting.bInterfaceNumber;
        }
    }
    libusb_free_config_descriptor(config);
    return found;
}

// The library shows nothing to the user; a desk without the udev rule gets
// one line on stderr so that the cause is not a mystery.
void reportPermissionDenied(const libusb_device_descriptor &descriptor)
{
    static std::atomic_bool reported{false};
    // exchange returns the earlier value, so the first caller prints and later ones return,
    // however often the open is retried.
    if (reported.exchange(true))
        return;
    std::fprintf(stderr,
                 "TALON4xxFP: permission denied opening USB device %04x:%04x; install the udev "
                 "rule\n",
                 descriptor.idVendor, descriptor.idProduct);
}

} // namespace

UsbPort::UsbPort(std::optional<UsbIds> ids) : m_ids(ids), m_nextPipe(kFirstPipeHandle) {}

UsbPort::~UsbPort()
{
    closeDevice();
}

std::optional<DevicePort::Handle> UsbPort::open(std::string_view name)
{
    return isPipeName(name) ? openPipe(name) : openDevice();
}

std::optional<DevicePort::Handle> UsbPort::openDevice()
{
    // One device open at a time: a second open fails and leaves the first untouched.
    if (m_device)
        return std::nullopt;
    if (libusb_init(&m_context) != 0) {
        m_context = nullptr;
        return std::nullopt;
    }
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    for (ssize_t i = 0; i < count && !m_device; ++i) {
        libusb_device_descriptor descriptor{};
        if (libusb_get_device_descriptor(list[i], &descriptor) != 0)
            continue;
        // Chosen IDs narrow the search but do not replace the interface check below; a device with
        // the right IDs and no matching interface is still passed over.
        if (m_ids &&
            (descriptor.idVendor != m_ids->vendor || descriptor.idProduct != m_ids->product))
            continue;
        const int interfaceNumber = lockInterface(list[i]);
        if (interfaceNumber < 0)
            continue;
        const int result = libusb_open(list[i], &m_device);
        if (result == LIBUSB_ERROR_ACCESS)
            reportPermissionDenied(descriptor);
        if (result != 0) {
            m_device = nullptr;
            break; // the lock is there but cannot be opened: do not take another device
        }
        m_interface = interfaceNumber;
    }
    // The list's own device references are dropped here; an opened handle holds its own reference,
    // so m_device outlives the list.
    if (list)
        libusb_free_device_list(list, 1);
    // closeDevice also ends the context made above, so a failed search leaves nothing behind and
    // the next open starts afresh.
    if (!m_device) {
        closeDevice();
        return std::nullopt;
    }
    // Has to come before the claim in openPipe, which is when libusb detaches a kernel driver that
    // holds the interface.
    libusb_set_auto_detach_kernel_driver(m_device, 1);
    return kDeviceHandle;
}

std::optional<DevicePort::Handle> UsbPort::openPipe(std::string_view name)
{
    const auto endpoint = pipeEndpoint(name);
    if (!m_device || !endpoint)
        return std::nullopt;
    if (!m_claimed) {
        if (libusb_claim_interface(m_device, m_interface) != 0)
            return std::nullopt;
        m_claimed = true;
    }
    // The counter is not reset when the device closes, so a handle kept from an earlier session
    // does not match a new pipe.
    const Handle handle = m_nextPipe++;
    m_pipes.emplace(handle, *endpoint);
    return handle;
}

bool UsbPort::query(Handle device, std::span<std::uint8_t, kQueryRecordSize> record)
{
    if (!m_device || device != kDeviceHandle)
        return false;
    // The length in the record is capped at the data area: a request for 64 bytes asks the lock
    // for 4.
    const std::uint16_t length = std::min(le16(record.data() + 6), kQueryDataSize);
    // Byte 1 is the request type and byte 0 the request; value and index follow at offsets 2 and
    // 4, least significant byte first.
    const int result = libusb_control_transfer(
        m_device, record[1], record[0], le16(record.data() + 2), le16(record.data() + 4),
        record.data() + kQueryDataOffset, length, kTransferTimeout);
    // A non-negative result is the number of bytes received, so an answer shorter than asked for
    // also counts as success.
    return result >= 0;
}

bool UsbPort::read(Handle pipe, std::span<std::uint8_t> buffer)
{
    return transferBulk(pipe, kReadEndpoint, buffer.data(), buffer.size());
}

bool UsbPort::write(Handle pipe, std::span<const std::uint8_t> bytes)
{
    // libusb takes a non-const buffer for both directions; an OUT transfer
    // only reads it.
    return transferBulk(pipe, kWriteEndpoint, const_cast<std::uint8_t *>(bytes.data()),
                        bytes.size());
}

void UsbPort::close(Handle handle)
{
    if (handle == kDeviceHandle) {
        closeDevice();
        return;
    }
    m_pipes.erase(handle);
    if (m_pipes.empty() && m_claimed) {
        libusb_release_interface(m_device, m_interface);
        m_claimed = false;
    }
}

// Shared by close, the destructor and a failed open, so it accepts any partly opened state. The
// order matters: the interface goes before the handle, and the handle before its context.
void UsbPort::closeDevice()
{
    if (m_device) {
        if (m_claimed)
            libusb_release_interface(m_device, m_interface);
        libusb_close(m_device);
    }
    if (m_context)
        libusb_exit(m_context);
    m_device = nullptr;
    m_context = nullptr;
    m_interface = -1;
    m_claimed = false;
    m_pipes.clear();
}

bool UsbPort::transferBulk(Handle pipe, std::uint8_t endpoint, std::uint8_t *data,
                           std::size_t length)
{
    const auto found = m_pipes.find(pipe);
    // libusb takes the length as an int, so a larger buffer is refused rather than narrowed.
    if (!m_device || found == m_pipes.end() || found->second != endpoint || length > INT_MAX)
        return false;
    int transferred = 0;
    return libusb_bulk_transfer(m_device, endpoint, data, static_cast<int>(length), &transferred,
                                kTransferTimeout) == 0;
}

} // namespace talon
