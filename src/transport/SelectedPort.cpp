/*
 * Forwards device port calls to a concrete port that exists only from a successful device open
 * until that device is closed. Opening the device reads the environment variable and builds the
 * port; pipe opens, queries and transfers then pass through it unchanged, so the device must be
 * opened first.
 */
#include "transport/SelectedPort.h"

#include "transport/DeviceChoice.h"
#include "transport/DeviceNames.h"
#include "transport/LockLinkPort.h"
#include "transport/UsbPort.h"

#include <cstdlib>

namespace talon
{

namespace
{

// The port for a choice; null for none.
std::unique_ptr<DevicePort> makePort(const DeviceChoice &choice)
{
    switch (choice.kind) {
    case DeviceChoice::Kind::Usb:
        return std::make_unique<UsbPort>(choice.ids);
    case DeviceChoice::Kind::LockLink:
        return std::make_unique<LockLinkPort>(choice.socketPath);
    case DeviceChoice::Kind::None:
        break;
    }
    return nullptr;
}

} // namespace

std::optional<DevicePort::Handle> SelectedPort::open(std::string_view name)
{
    if (isPipeName(name))
        return m_port ? m_port->open(name) : std::nullopt;

    // The device opens without sharing.
    if (m_port)
        return std::nullopt;
    m_port = makePort(parseDeviceChoice(std::getenv(kDeviceVariable)));
    const auto device = m_port ? m_port->open(name) : std::nullopt;
    // A port whose device did not open is dropped, or the check above would refuse the next
    // attempt.
    if (!device) {
        m_port.reset();
        return std::nullopt;
    }
    m_device = *device;
    return device;
}

bool SelectedPort::query(Handle device, std::span<std::uint8_t, kQueryRecordSize> record)
{
    return m_port && m_port->query(device, record);
}

bool SelectedPort::read(Handle pipe, std::span<std::uint8_t> buffer)
{
    return m_port && m_port->read(pipe, buffer);
}

bool SelectedPort::write(Handle pipe, std::span<const std::uint8_t> bytes)
{
    return m_port && m_port->write(pipe, bytes);
}

void SelectedPort::close(Handle handle)
{
    if (!m_port)
        return;
    m_port->close(handle);
    // Closing a pipe keeps the port, which relies on pipe handles differing from the device's
    // handle.
    if (handle == m_device)
        m_port.reset();
}

} // namespace talon
