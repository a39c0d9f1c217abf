/*
 * Sends radio blocks to a disk as SCSI requests and holds the transport in use for the whole
 * program. Open turns a drive path into its generic node and returns a descriptor, which
 * WriteBlock and ReadBlock pass to one shared helper that builds the command and reduces the
 * outcome to a single int. Callers reach the transport through an atomic pointer, with a built-in
 * one used while none is installed.
 */
#include "radiolink/UsbTransport.h"

#include <atomic>

#include "platform/ScsiGeneric.h"
#include "radiolink/RadioDrives.h"

namespace {

std::atomic<IRadioTransport*> g_InstalledTransport{nullptr};

IRadioTransport& DefaultTransport()
{
    static CUsbTransport transport;
    return transport;
}

// A write gives kUsbOk and a read gives the bytes transferred, so a reader learns of a short block
// only from that count. A request that failed is told apart from a device that answered with a
// nonzero SCSI status.
int Request(CUsbTransport::RequestFunction request, RadioHandle handle, std::uint8_t opcode,
            ScsiDirection direction, void* data, std::size_t length)
{
    if (handle < 0)
        return kUsbRequestFailed;
    std::uint8_t cdb[kScsiCommandLength] = {};
    cdb[0] = opcode;
    const SCSI_IO_RESULT result = request(handle, cdb, sizeof cdb, direction, data, length,
                                                      kScsiTimeoutSeconds * 1000u);
    if (result.requestFailed)
        return kUsbRequestFailed;
    if (result.scsiStatus != 0)
        return kUsbDeviceStatus;
    return direction == ScsiDirection::ToDevice ? kUsbOk : static_cast<int>(result.transferred);
}

}  // namespace

IRadioTransport& CurrentRadioTransport()
{
    IRadioTransport* installed = g_InstalledTransport.load();
    return installed != nullptr ? *installed : DefaultTransport();
}

IRadioTransport* SetRadioTransport(IRadioTransport* transport)
{
    // The previous pointer goes back to the caller, who can restore it later; nothing here deletes
    // either object.
    return g_InstalledTransport.exchange(transport);
}

CUsbTransport::CUsbTransport(std::string sysfsRoot, std::string devRoot)
    : m_SysfsRoot(std::move(sysfsRoot)), m_DevRoot(std::move(devRoot))
{
}

RadioHandle CUsbTransport::Open(const std::string& drivePath)
{
    if (drivePath.empty())
        return kInvalidRadioHandle;
    // The scan already knows the generic node of the drives it found.
    std::string generic;
    for (const RADIO_DRIVE_DATA& drive : CurrentRadioDrives()->drives)
        if (drive.devicePath == drivePath && !drive.genericPath.empty())
            generic = drive.genericPath;
    if (generic.empty())
        generic = PlatformGenericNodeOf(drivePath, m_SysfsRoot.empty() ? RadioScanRoot() : m_SysfsRoot,
                                        m_DevRoot);
    if (generic.empty())
        return kInvalidRadioHandle;
    const int fd = PlatformScsiOpen(generic);
    return fd >= 0 ? fd : kInvalidRadioHandle;
}

void CUsbTransport::SetRequestFunction(RequestFunction function)
{
    m_Request = function != nullptr ? function : &PlatformScsiRequest;
}

void CUsbTransport::Close(RadioHandle handle)
{
    if (handle >= 0)
        PlatformScsiClose(handle);
}

int CUsbTransport::WriteBlock(RadioHandle handle, const std::uint8_t* data, std::size_t length)
{
    // The cast is needed because one request signature with a plain void pointer serves both
    // directions.
    return Request(m_Request, handle, kScsiOpWriteBlock, ScsiDirection::ToDevice, const_cast<std::uint8_t*>(data), length);
}

int CUsbTransport::ReadBlock(RadioHandle handle, std::uint8_t* data, std::size_t length)
{
    return Request(m_Request, handle, kScsiOpReadBlock, ScsiDirection::FromDevice, data, length);
}
