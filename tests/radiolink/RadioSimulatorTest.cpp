// The radio simulator's own behaviour: the radio side of the sessions, its
// checks on a written image, fault injection and the wire record, driven
// through the real framing.
#include "support/RadioSimulator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/TreeFile.h"
#include "radiolink/RadioComm.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Owns a copy of the payload, so a test can keep several replies while further messages are
// received.
struct Reply
{
    std::uint16_t command = 0;
    Bytes payload;
};

// One request and its reply on the session's volume; nullopt when the
// receive fails (the send must succeed).
std::optional<Reply> Exchange(std::uint16_t command, const Bytes& payload = {})
{
    // An EXPECT is used because an ASSERT cannot return from a function that has a result. The
    // length travels in 16 bits, so a payload must stay below 65536 bytes.
    EXPECT_EQ(SendRadioMessage(command, static_cast<std::uint16_t>(payload.size()), payload.data()), 0);
    Reply reply;
    std::uint16_t length = 0;
    const std::uint8_t* data = nullptr;
    if (ReceiveRadioMessage(&reply.command, &length, &data) != 0)
        return std::nullopt;
    // If no payload pointer was set, the reply keeps its empty vector.
    if (data != nullptr)
        reply.payload.assign(data, data + length);
    return reply;
}

// Builds the request that answers a password prompt: the mode byte followed by the 16-byte
// password field, 17 bytes in all.
Bytes PasswordPayload(std::uint8_t mode, std::u16string_view password)
{
    Bytes payload{mode};
    const Bytes field = CSimulatedRadio::PasswordField(password);
    payload.insert(payload.end(), field.begin(), field.end());
    return payload;
}

class RadioSimulatorTest : public ::testing::Test
{
protected:
    // The simulator member exists before this body runs, so the open call reaches it and not real
    // hardware. The second argument is the retry delay in milliseconds, kept short for the tests.
    RadioSimulatorTest() : sim("/dev/sdb", 1) { EXPECT_TRUE(OpenRadioDevice("/dev/sdb")); }
    // Runs before the sim member is destroyed, so the handle is closed while its transport still
    // exists.
    ~RadioSimulatorTest() override { CloseRadioDevice(); }

    CSimulatedRadio& radio() { return sim.Radio(); }

    CScopedRadioSimulator sim;
};

}  // namespace

// ---------------------------------------------------------------------------
// Header checks of a written image

TEST(RadioSimulatorChecks, TransferSumMatchesTheConfigurationFiles)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // 28 and 280 are the sizes of the two header parts: the head takes bytes 0 to 27 and the
    // information node 28 to 307.
    for (std::size_t size : {1u, 9u, 16u, 28u, 280u, 1000u}) {
        SCOPED_TRACE(size);
        Bytes bytes(size);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        EXPECT_EQ(CSimulatedRadio::TransferSum(bytes), ComputeTransferSum(bytes.data(), bytes.size()));
    }
    // The temporary vector lives until the whole statement is done, so its data pointer stays
    // valid during the call.
    EXPECT_EQ(CSimulatedRadio::TransferSum(Bytes(28, 0)), ComputeTransferSum(Bytes(28, 0).data(), 28));
}

TEST(RadioSimulatorChecks, ImageHeaderRows)
{
    struct Row
    {
        const char* what;
        std::size_t offset;
        // XORed into the byte at offset, so 0 leaves the image as it was made.
        std::uint8_t flip;
        bool ok;
    };
    // The information node repeats the layout of the head from byte 28 on: its sum sits 8 bytes
    // in, at 28 + 8 = 36, and the byte its sum skips is 12 bytes in, at 40.
    const Row rows[] = {
        {"untouched", 0, 0, true},
        {"length field", 24, 0x01, false},
        {"sum of the head", 8, 0x01, false},
        {"sum of the head, high byte", 9, 0x01, false},
        {"a byte the head sum covers", 3, 0x10, false},
        {"a head byte the sum skips", 13, 0x10, true},
        {"sum of the information node", 36, 0x01, false},
        {"a byte the information sum covers", 200, 0x10, false},
        {"a byte in the information node the sum skips", 28 + 12, 0x10, true},
        {"the last byte the information sum covers", 307, 0x01, false},
        {"a byte after the header", 308, 0xFF, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new image for each row, so the flipped bits do not add up.
        Bytes image = CSimulatedRadio::MakeImage(2500);
        image[row.offset] ^= row.flip;
        const SIM_IMAGE_CHECK_DATA check = CSimulatedRadio::CheckImageHeader(image);
        // checked says that a check took place and stays true when it fails; Ok gives the result.
        EXPECT_TRUE(check.checked);
        EXPECT_EQ(check.Ok(), row.ok);
    }
    // 300 bytes cannot hold the 308-byte header.
    EXPECT_FALSE(CSimulatedRadio::CheckImageHeader(Bytes(300, 1)).Ok());
    Bytes longer = CSimulatedRadio::MakeImage(2500);
    longer.push_back(0);  // length field now short by one
    EXPECT_FALSE(CSimulatedRadio::CheckImageHeader(longer).Ok());
}

// The field holds eight UTF-16 units, low byte first, and unused places are filled with 0xFF.
// U+4E2D becomes 2D 4E, and of the nine characters in the second case the final 9 is cut off.
TEST(RadioSimulatorChecks, PasswordField)
{
    EXPECT_EQ(CSimulatedRadio::PasswordField(u"12"),
              (Bytes{'1', 0, '2', 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(CSimulatedRadio::PasswordField(u"\u4E2D23456789"),
              (Bytes{0x2D, 0x4E, '2', 0, '3', 0, '4', 0, '5', 0, '6', 0, '7', 0, '8', 0}));
    EXPECT_EQ(CSimulatedRadio::PasswordField(u""), Bytes(16, 0xFF));
}

// ---------------------------------------------------------------------------
// Sessions

TEST_F(RadioSimulatorTest, WriteSessionStoresACheckedImage)
{
    // Set before the session opens, because the reply to the open request carries the identity.
    radio().SetIdentity(u"QL625", 2);
    const Bytes image = CSimulatedRadio::MakeImage(2500, 9);
    auto open = Exchange(RADIO_CMD_OPEN, {RADIO_SESSION_WRITE});
    ASSERT_TRUE(open);
    // A reply normally repeats the request's code with the top bit set, so 0x45 is answered by
    // 0x8045.
    EXPECT_EQ(open->command, 0x8045);
    // One status byte and a two-byte length field come before the identity.
    ASSERT_EQ(open->payload.size(), 3 + sizeof(RADIO_IDENTITY_DATA));
    EXPECT_EQ(open->payload[0], 0);
    RADIO_IDENTITY_DATA identity;
    // Copied out because the identity starts at byte 3, which is not aligned for a struct.
    std::memcpy(&identity, open->payload.data() + 3, sizeof identity);
    EXPECT_EQ(identity.model_name[0], 'Q');
    // The name is kept as bytes of UTF-16, low byte first, so the fifth character of QL625 is
    // found at index 8.
    EXPECT_EQ(identity.model_name[8], '5');
    EXPECT_EQ(identity.sub_type, 2);

    // A block request carries no offset, so the radio can place the pieces only by the order in
    // which they arrive. 2500 bytes go out as 1024, 1024 and 452.
    for (std::size_t offset = 0; offset < image.size(); offset += 1024) {
        const Bytes piece(image.begin() + static_cast<std::ptrdiff_t>(offset),
                          image.begin() + static_cast<std::ptrdiff_t>(std::min(image.size(), offset + 1024)));
        auto reply = Exchange(RADIO_CMD_WRITE_BLOCK, piece);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->command, 0x804C);
    }
    auto close = Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_NORMAL});
    ASSERT_TRUE(close);
    EXPECT_EQ(close->command, 0x8046);
    // Status 0 on closing means that the image passed its checks and was stored; the test with bad
    // sums gets 1 here.
    EXPECT_EQ(close->payload, Bytes{0});

    EXPECT_TRUE(radio().LastImageCheck().Ok());
    // This is what arrived, while Configuration is what the radio keeps. The two agree only after
    // a write that was accepted.
    EXPECT_EQ(radio().LastWrittenImage(), image);
    EXPECT_EQ(radio().Configuration(), image);
    EXPECT_FALSE(radio().SessionOpen());
    EXPECT_TRUE(radio().ProtocolErrors().empty());
    EXPECT_EQ(radio().Requests(), (std::vector<std::uint16_t>{0x45, 0x4C, 0x4C, 0x4C, 0x46}));
    std::vector<std::size_t> sizes;
    for (const Bytes& piece : radio().RequestPayloads(RADIO_CMD_WRITE_BLOCK))
        sizes.push_back(piece.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1024, 1024, 452}));
    // Three pieces of three, three and one block, plus open and close.
    EXPECT_EQ(radio().BlocksWritten().size(), 1u + 3 + 3 + 1 + 1);
}

TEST_F(RadioSimulatorTest, ImageWithBadSumsIsNotStored)
{
    const Bytes before = radio().Configuration();
    Bytes image = CSimulatedRadio::MakeImage(1500, 3);
    // Changes the stored sum of the information node only, so the sum of the head must still match
    // below.
    image[36] ^= 0x01;
    ASSERT_TRUE(Exchange(RADIO_CMD_OPEN, {RADIO_SESSION_WRITE}));
    ASSERT_TRUE(Exchange(RADIO_CMD_WRITE_BLOCK, Bytes(image.begin(), image.begin() + 1024)));
    ASSERT_TRUE(Exchange(RADIO_CMD_WRITE_BLOCK, Bytes(image.begin() + 1024, image.end())));
    auto close = Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_NORMAL});
    ASSERT_TRUE(close);
    // The radio still answers the close request, and reports the refusal in the status byte.
    EXPECT_EQ(close->payload, Bytes{1});
    const SIM_IMAGE_CHECK_DATA check = radio().LastImageCheck();
    EXPECT_TRUE(check.checked);
    EXPECT_NE(check.infoSum, check.infoSumExpected);
    EXPECT_EQ(check.headSum, check.headSumExpected);
    EXPECT_FALSE(check.Ok());
    // A rejected image must not replace the earlier configuration, not even partly.
    EXPECT_EQ(radio().Configuration(), before);
}

TEST_F(RadioSimulatorTest, AbortCloseDiscardsTheImage)
{
    const Bytes before = radio().Configuration();
    ASSERT_TRUE(Exchange(RADIO_CMD_OPEN, {RADIO_SESSION_WRITE}));
    // The content is no proper image, which does not matter here because an abort ends the session
    // before any check.
    ASSERT_TRUE(Exchange(RADIO_CMD_WRITE_BLOCK, Bytes(1024, 1)));
    ASSERT_TRUE(Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_ABORT}));
    // False shows that the check was skipped, not that it was run and failed.
    EXPECT_FALSE(radio().LastImageCheck().checked);
    EXPECT_EQ(radio().Configuration(), before);
    EXPECT_EQ(radio().RequestPayloads(RADIO_CMD_CLOSE), std::vector<Bytes>{Bytes{1}});
}

TEST_F(RadioSimulatorTest, ReadSessionServesTheConfigurationInPieces)
{
    const Bytes image = CSimulatedRadio::MakeImage(2300, 5);
    radio().SetConfiguration(image);
    // With 1000 bytes per reply, the 2300 bytes take three requests: 1000, 1000 and 300.
    radio().SetReadPieceSize(1000);
    ASSERT_TRUE(Exchange(RADIO_CMD_OPEN, {RADIO_SESSION_READ}));
    Bytes received;
    std::uint32_t total = 0;
    while (received.size() < 2300) {
        auto piece = Exchange(RADIO_CMD_READ_BLOCK);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->command, 0x804B);
        // Only the first piece holds the head, whose total length stands in the four bytes from
        // offset 24. That is why at least 28 bytes are required.
        if (received.empty()) {
            ASSERT_GE(piece->payload.size(), 28u);
            std::memcpy(&total, piece->payload.data() + 24, 4);
        }
        received.insert(received.end(), piece->payload.begin(), piece->payload.end());
    }
    EXPECT_EQ(total, 2300u);
    EXPECT_EQ(received, image);
    ASSERT_TRUE(Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_NORMAL}));
    EXPECT_TRUE(radio().ProtocolErrors().empty());
    // Exactly three block requests: the loop stops as soon as the full size has arrived and does
    // not ask for an empty last piece.
    EXPECT_EQ(radio().Requests(), (std::vector<std::uint16_t>{0x45, 0x4B, 0x4B, 0x4B, 0x46}));
}

TEST_F(RadioSimulatorTest, PasswordExchange)
{
    radio().SetPassword(u"1234");
    auto open = Exchange(RADIO_CMD_OPEN, {RADIO_SESSION_READ});
    ASSERT_TRUE(open);
    // Status 2 asks for a password before a read.
    EXPECT_EQ(open->payload[0], 2);

    // Pieces before the password are refused.
    auto early = Exchange(RADIO_CMD_READ_BLOCK);
    ASSERT_TRUE(early);
    // The refused request is answered, with an empty payload, and also noted as a protocol error.
    EXPECT_TRUE(early->payload.empty());
    EXPECT_EQ(radio().ProtocolErrors().size(), 1u);

    // The password goes out in another open request, whose first byte is a password mode and not a
    // session type.
    auto wrong = Exchange(RADIO_CMD_OPEN, PasswordPayload(1, u"1235"));
    ASSERT_TRUE(wrong);
    // Status 5 reports a wrong password and leaves room for another attempt, as the next request
    // shows.
    EXPECT_EQ(wrong->payload[0], 5);
    EXPECT_EQ(radio().WrongPasswords(), 1);
    auto right = Exchange(RADIO_CMD_OPEN, PasswordPayload(1, u"1234"));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->payload[0], 0);
    auto piece = Exchange(RADIO_CMD_READ_BLOCK);
    ASSERT_TRUE(piece);
    // Without SetReadPieceSize the radio serves 1024 bytes at a time.
    EXPECT_EQ(piece->payload.size(), 1024u);
    EXPECT_EQ(radio().PasswordModes(), (Bytes{1, 1}));

    // A write asks with status 3, or 4 when set so.
    ASSERT_TRUE(Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_ABORT}));
    EXPECT_EQ(Exchange(RADIO_CMD_OPEN, {RADIO_SESSION_WRITE})->payload[0], 3);
    radio().SetOpenStatus(RADIO_SESSION_WRITE, 4);
    EXPECT_EQ(Exchange(RADIO_CMD_OPEN, {RADIO_SESSION_WRITE})->payload[0], 4);
    // For a write the password is sent with mode 7, where the read above used 1.
    EXPECT_EQ(Exchange(RADIO_CMD_OPEN, PasswordPayload(7, u"1234"))->payload[0], 0);
    // The only error is still the early block request; a wrong password is counted separately.
    EXPECT_EQ(radio().ProtocolErrors().size(), 1u);
}

TEST_F(RadioSimulatorTest, ReadRefusedWithStatusFour)
{
    radio().SetOpenStatus(RADIO_SESSION_READ, 4);
    auto open = Exchange(RADIO_CMD_OPEN, {RADIO_SESSION_READ});
    ASSERT_TRUE(open);
    EXPECT_EQ(open->payload[0], 4);
    // For a read, status 4 is a refusal and no session is opened, whereas for a write the same
    // status asks for the password.
    EXPECT_FALSE(radio().SessionOpen());
}

TEST_F(RadioSimulatorTest, FirmwareQueryAndAddedCommands)
{
    auto query = Exchange(RADIO_CMD_FIRMWARE_QUERY, {0, 0});
    ASSERT_TRUE(query);
    EXPECT_EQ(query->command, 0x80C1);
    EXPECT_EQ(query->payload.size(), 3 + sizeof(RADIO_IDENTITY_DATA));

    // The bytes returned by the handler become the reply's payload, while the reply code is still
    // formed from the request's. The second byte echoes the request size, which is 0 here.
    radio().SetCommandHandler(RADIO_CMD_STRING_QUERY, [](std::span<const std::uint8_t> request) {
        return Bytes{0, static_cast<std::uint8_t>(request.size())};
    });
    auto strings = Exchange(RADIO_CMD_STRING_QUERY);
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->command, 0x8053);
    EXPECT_EQ(strings->payload, (Bytes{0, 0}));
    EXPECT_TRUE(radio().ProtocolErrors().empty());

    // A command the radio does not know (0x0101..0x0114 are its test
    // commands) is a protocol error.
    ASSERT_TRUE(Exchange(0x0211));
    // The unknown command was answered all the same, so the error list is the only place where it
    // shows.
    EXPECT_EQ(radio().ProtocolErrors().size(), 1u);
}

TEST_F(RadioSimulatorTest, WireRecordsRequestsAndReplies)
{
    ASSERT_TRUE(Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_NORMAL}));
    const std::vector<SIM_WIRE_DATA> wire = radio().Wire();
    // The record holds whole messages, not blocks: one entry for the request and one for the
    // reply.
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_FALSE(wire[0].fromRadio);
    EXPECT_EQ(wire[0].command, 0x0046);
    EXPECT_EQ(wire[0].payload, Bytes{0});
    EXPECT_TRUE(wire[1].fromRadio);
    EXPECT_EQ(wire[1].command, 0x8046);
    // Clears the messages and the raw blocks together.
    radio().ClearRecord();
    EXPECT_TRUE(radio().Wire().empty());
    EXPECT_TRUE(radio().BlocksWritten().empty());
}

// The blocks go straight to the USB layer, because the framing would not build one with a wrong
// checksum.
TEST_F(RadioSimulatorTest, MalformedBlocksAreReported)
{
    std::uint8_t block[512] = {0x5B, 0x10, 0x00, 0x30};
    block[12] = 0x13;
    // The write itself succeeds, since the transfer worked; the radio notes the problem in its own
    // error list.
    EXPECT_EQ(WriteUsbBlock(block, sizeof block), kUsbOk);  // XOR not 0
    EXPECT_EQ(WriteUsbBlock(block, 100), kUsbOk);           // short block
    const std::vector<std::string> errors = radio().ProtocolErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("checksum"), std::string::npos);
    // A good request after them is served.
    EXPECT_TRUE(Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_NORMAL}));
}

// ---------------------------------------------------------------------------
// Faults

TEST_F(RadioSimulatorTest, ReplyFaultsFailTheReceive)
{
    struct Row
    {
        const char* what;
        SimFault kind;
        // Faults on a whole reply count replies, so 1 passes the first piece. Faults on a single
        // read count blocks, and the first piece of 1024 bytes takes three of them.
        int skip;   // the first piece: one reply, or its three blocks
    };
    const Row rows[] = {
        {"bad XOR", SimFault::BadXor, 1},
        {"wrong start byte", SimFault::WrongStartByte, 1},
        {"countdown jump", SimFault::CountdownJump, 1},
        {"too many blocks", SimFault::TooManyBlocks, 1},
        {"length beyond data", SimFault::LengthBeyondData, 1},
        {"short read", SimFault::ShortRead, 3},
        {"read request fails", SimFault::ReadFails, 3},
        {"read status", SimFault::ScsiStatusOnRead, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Removes what the previous row left, so that only this row's fault can act.
        radio().ClearFaults();
        ASSERT_TRUE(Exchange(RADIO_CMD_OPEN, {RADIO_SESSION_READ}));
        // Faults on the second piece only; the first comes through.
        radio().AddFault({row.kind, RADIO_CMD_READ_BLOCK, row.skip, 1, 0});
        auto first = Exchange(RADIO_CMD_READ_BLOCK);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->payload.size(), 1024u);
        if (row.kind == SimFault::ScsiStatusOnRead) {
            // A status is read again; the reply still arrives.
            EXPECT_TRUE(Exchange(RADIO_CMD_READ_BLOCK));
        } else {
            EXPECT_FALSE(Exchange(RADIO_CMD_READ_BLOCK));
        }
        // Ends the session so that the next row can open its own, and shows that messages get
        // through again after the failed receive.
        ASSERT_TRUE(Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_ABORT}));
    }
}

TEST_F(RadioSimulatorTest, TransferFaults)
{
    // Status on writes is retried by the framing: the request arrives once.
    radio().AddFault({SimFault::ScsiStatusOnWrite, RADIO_CMD_CLOSE, 0, 3, 2});
    EXPECT_TRUE(Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_NORMAL}));
    // Three failed writes in a row were repeated block by block; the radio must not see the
    // request a second time.
    EXPECT_EQ(radio().Requests(), std::vector<std::uint16_t>{0x46});

    // A slow radio: the reads wait for the reply.
    radio().AddFault({SimFault::Delay, RADIO_CMD_CLOSE, 0, 1, 30});
    // The steady clock cannot be set back while the test runs. Only a lower bound is checked
    // below, since a busy machine may take longer.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_NORMAL}));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));

    // Empty reads are read again.
    radio().AddFault({SimFault::ZeroRead, 0, 0, 2, 0});
    EXPECT_TRUE(Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_NORMAL}));

    // A swallowed request: the receive runs out of tries.
    radio().AddFault({SimFault::NoReply, RADIO_CMD_CLOSE, 0, 1, 0});
    EXPECT_FALSE(Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_NORMAL}));

    // A failed write request ends the send.
    radio().AddFault({SimFault::WriteFails, RADIO_CMD_CLOSE, 0, 1, 0});
    const std::uint8_t normal = 0;
    // Sent directly because Exchange expects the send to succeed and would report this intended
    // failure as an error.
    EXPECT_EQ(SendRadioMessage(RADIO_CMD_CLOSE, 1, &normal), -1);
}

TEST_F(RadioSimulatorTest, UnpluggedRadioFailsAtOnce)
{
    // The device is still open at this point, so the send below fails on a handle that worked
    // before.
    radio().Unplug();
    const std::uint8_t normal = 0;
    EXPECT_EQ(SendRadioMessage(RADIO_CMD_CLOSE, 1, &normal), -1);
    EXPECT_FALSE(OpenRadioDevice("/dev/sdb"));
    // The drive list is a published snapshot: plugging and unplugging reach it only when it is
    // published again.
    sim.PublishDrives();
    EXPECT_FALSE(CurrentRadioDrives()->Present());
    radio().Plug();
    sim.PublishDrives();
    EXPECT_EQ(CurrentRadioDrives()->DevicePath(), "/dev/sdb");
    // Plugging the radio back in is followed by a new open before any message is exchanged.
    ASSERT_TRUE(OpenRadioDevice("/dev/sdb"));
    EXPECT_TRUE(Exchange(RADIO_CMD_CLOSE, {RADIO_CLOSE_NORMAL}));
}

TEST(RadioSimulatorRadios, SeveralRadiosOnTheirOwnPaths)
{
    CScopedRadioSimulator sim("/dev/sdb", 1);
    CSimulatedRadio& second = sim.AddRadio("/dev/sdc");
    second.SetIdentity(u"QV005", 2);
    // The second radio was added after the simulator was set up, so the list has to be published
    // again to include it.
    sim.PublishDrives();
    EXPECT_EQ(CurrentRadioDrives()->DeviceList(), (std::vector<std::string>{"/dev/sdb", "/dev/sdc"}));
    EXPECT_EQ(sim.FindRadio("/dev/sdc"), &second);
    EXPECT_EQ(sim.FindRadio("/dev/sdx"), nullptr);

    // Opened on the simulator itself, because OpenRadioDevice works on the one global device and
    // this test needs two handles at once.
    const RadioHandle b = sim.Open("/dev/sdb");
    const RadioHandle c = sim.Open("/dev/sdc");
    ASSERT_NE(b, kInvalidRadioHandle);
    ASSERT_NE(c, kInvalidRadioHandle);
    EXPECT_NE(b, c);
    EXPECT_EQ(sim.Open("/dev/sdx"), kInvalidRadioHandle);

    const std::uint8_t read = RADIO_SESSION_READ;
    // This variant takes the handle explicitly, so the message goes to the second radio whatever
    // device is open globally.
    ASSERT_EQ(SendRadioMessageTo(c, RADIO_CMD_OPEN, 1, &read), 0);
    std::uint16_t command = 0, length = 0;
    const std::uint8_t* payload = nullptr;
    ASSERT_EQ(ReceiveRadioMessageFrom(c, &command, &length, &payload), 0);
    RADIO_IDENTITY_DATA identity;
    std::memcpy(&identity, payload + 3, sizeof identity);
    // Bytes 4 and 8 are the third and fifth characters of QV005, which shows that the reply comes
    // from the second radio.
    EXPECT_EQ(identity.model_name[4], '0');
    EXPECT_EQ(identity.model_name[8], '5');
    EXPECT_EQ(second.Requests(), std::vector<std::uint16_t>{0x45});
    // Each radio keeps its own record and session, so the first one must have noticed nothing.
    EXPECT_TRUE(sim.Radio(0).Requests().empty());
    EXPECT_TRUE(second.SessionOpen());
    EXPECT_FALSE(sim.Radio(0).SessionOpen());

    // No fixture closes these handles, and the count below must reach 0.
    sim.Close(b);
    sim.Close(c);
    EXPECT_EQ(sim.OpenHandles(), 0u);
    EXPECT_GT(sim.BusyTime().count(), 0);
}

TEST(RadioSimulatorRadios, ScopePutsTheProgramsStateBack)
{
    const RadioDriveSnapshotPtr drivesBefore = CurrentRadioDrives();
    IRadioTransport* const transportBefore = &CurrentRadioTransport();
    {
        CScopedRadioSimulator sim("/dev/sdk", 2);
        EXPECT_EQ(&CurrentRadioTransport(), &sim);
        EXPECT_EQ(g_UsbRetryDelayMs.load(), 2);
        // Left open when the scope ends, to show that the simulator's end also resets the global
        // handle.
        ASSERT_TRUE(OpenRadioDevice("/dev/sdk"));
        EXPECT_EQ(sim.OpenHandles(), 1u);
    }
    EXPECT_EQ(&CurrentRadioTransport(), transportBefore);
    // The very same snapshot has to be back, not just an equal list.
    EXPECT_EQ(CurrentRadioDrives(), drivesBefore);
    EXPECT_EQ(g_hRadioDevice.load(), kInvalidRadioHandle);
    // 5 is the delay in force outside a simulator. A test that changed it without putting it back
    // would make this line fail.
    EXPECT_EQ(g_UsbRetryDelayMs.load(), 5);
}

namespace {

TEST_F(RadioSimulatorTest, TuningSessionReadsAndStoresTheRecord)
{
    // The last two arguments are the frequency limits, which the open reply carries low byte first
    // in bytes 151 to 154.
    radio().SetIdentity(u"QV465", 4, u"V1.00.110.00", u"SN001500ABCDEFGH", 136, 174);
    auto open = Exchange(RADIO_CMD_OPEN, {4});
    ASSERT_TRUE(open);
    ASSERT_GE(open->payload.size(), 155u);
    // In a tuning session the length field gives the size of the whole payload, including the
    // status byte and the field itself. The shift binds tighter than the OR, so no brackets are
    // needed.
    EXPECT_EQ(open->payload[1] | open->payload[2] << 8, static_cast<int>(open->payload.size()));
    EXPECT_EQ(open->payload[151] | open->payload[152] << 8, 136);
    EXPECT_EQ(open->payload[153] | open->payload[154] << 8, 174);

    Bytes record(730);
    // Steps of 7, cut to a byte, run through all 256 values before they repeat (index 37 gives
    // 259, stored as 3), so a shifted or lost byte would show.
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<std::uint8_t>(i * 7);
    auto write = Exchange(RADIO_CMD_WRITE_TUNING, record);
    ASSERT_TRUE(write);
    EXPECT_EQ(write->command, 0x8048);
    EXPECT_EQ(radio().TuningRecord(), record);
    auto read = Exchange(RADIO_CMD_READ_INFO);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->command, 0x8047);
    EXPECT_EQ(read->payload, record);
    EXPECT_TRUE(radio().ProtocolErrors().empty());

    // Makes the field disagree with the real payload size, and session type 5 is affected just
    // like 4.
    radio().SetTuningLengthField(150);
    open = Exchange(RADIO_CMD_OPEN, {5});
    ASSERT_TRUE(open);
    EXPECT_EQ(open->payload[1] | open->payload[2] << 8, 150);
    // Other sessions keep their reply as it was.
    open = Exchange(RADIO_CMD_OPEN, {RADIO_SESSION_READ});
    ASSERT_TRUE(open);
    EXPECT_EQ(open->payload[1] | open->payload[2] << 8, 0);
}

TEST_F(RadioSimulatorTest, TestCommandsAndTheirFaults)
{
    auto channels = Exchange(0x0102);
    ASSERT_TRUE(channels);
    ASSERT_EQ(channels->payload.size(), 1155u);
    // The field counts the complete reply: 1155 is sent as 0x83, 0x04, and 4 * 256 + 131 is 1155
    // again.
    EXPECT_EQ(channels->payload[1] | channels->payload[2] << 8, 1155);
    auto echo = Exchange(0x010E, {0x34, 0x12});
    ASSERT_TRUE(echo);
    // Status 0 comes first, followed by the request's bytes in unchanged order.
    EXPECT_EQ(echo->payload, (Bytes{0, 0x34, 0x12}));

    radio().SetTestStatus(0x0105, 3);
    radio().SetReplyCode(0x0106, 0x0106);
    radio().SetTestLengthField(0x0103, 66);
    EXPECT_EQ(Exchange(0x0105, {1})->payload, Bytes{3});
    // The override sends the request's own code back, without the top bit that marks a normal
    // reply.
    EXPECT_EQ(Exchange(0x0106, {1})->command, 0x0106);
    auto tones = Exchange(0x0103);
    ASSERT_TRUE(tones);
    EXPECT_EQ(tones->payload.size(), 67u);
    // The field says 66 while 67 bytes arrive, so a reader that trusts the field would miss the
    // last byte.
    EXPECT_EQ(tones->payload[1], 66);
    // Replies altered on the radio's side are no errors of the program, so the list stays empty.
    EXPECT_TRUE(radio().ProtocolErrors().empty());
}

} // namespace
