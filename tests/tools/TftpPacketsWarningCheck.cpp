// Built by the test TftpPacketsBuildWithoutWarnings with warnings as errors:
// the TFTP packets of the server and of the test client, made as the loader
// tests make them, at the optimisation the program is built with (some of
// GCC's warnings show only once the code is inlined).
#include "support/TftpTestClient.h"

#include "repeater/TftpServer.h"

std::size_t TftpPacketSizes()
{
    const std::uint8_t payload[3] = {1, 2, 3};
    return tftp::BuildAck(7).size() + tftp::BuildData(8, payload, sizeof payload).size() +
           tftp::BuildData(9, nullptr, 0).size() + tftp::BuildError(1, "File not found").size() +
           tftp::BuildError(0, "").size() + TftpTestClient::Request(1, "u-boot.bin").size() +
           TftpTestClient::Request(2, "").size() + TftpTestClient::Data(1, payload, sizeof payload).size() +
           TftpTestClient::Data(2, nullptr, 0).size();
}
