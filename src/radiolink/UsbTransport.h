#pragma once
// The Linux radio transport: each block is one SG_IO request on the radio
// disk's SCSI generic node.
#include <string>

#include "platform/ScsiGeneric.h"
#include "radiolink/RadioTransport.h"

class CUsbTransport : public IRadioTransport
{
public:
    // sysfsRoot / devRoot: where the disk of a drive path is looked up;
    // empty sysfsRoot: the scan root setting (RadioScanRoot()) at each Open.
    explicit CUsbTransport(std::string sysfsRoot = {}, std::string devRoot = "/dev");

    // drivePath names the radio disk ("/dev/sdb") or directly its generic
    // node ("/dev/sg2"). The generic node is opened read-write.
    RadioHandle Open(const std::string& drivePath) override;
    void Close(RadioHandle handle) override;
    int WriteBlock(RadioHandle handle, const std::uint8_t* data, std::size_t length) override;
    int ReadBlock(RadioHandle handle, std::uint8_t* data, std::size_t length) override;

    // The function that issues one SCSI request (PlatformScsiRequest unless
    // replaced, so the requests can be examined without a device).
    using RequestFunction = SCSI_IO_RESULT (*)(int fd, const std::uint8_t* cdb, std::size_t cdbLength,
                                               ScsiDirection direction, void* data, std::size_t length,
                                               unsigned timeoutMs);
    void SetRequestFunction(RequestFunction function);

private:
    std::string m_SysfsRoot;
    std::string m_DevRoot;
    RequestFunction m_Request = &PlatformScsiRequest;
};
