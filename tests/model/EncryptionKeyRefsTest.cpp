// Encryption key reference upkeep without widgets: what deleting a key and
// switching encryption off do to the digital channels and the PDT contacts
// that name keys (one table of cases, operation x reference kind), and the
// tables each operation reports.
#include <gtest/gtest.h>

#include <memory>

#include "model/EncryptionKeyRefs.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "support/RecordBytes.h"

namespace {

// Keys 2, 3 and 5 in use (key 1 free); digital channels 1..3 and analog
// channel 4 on slots 0..3; PDT contacts on slots 0..2.
class EncryptionKeyRefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        md = std::make_unique<CMachineData>();
        ENCRYPTION_KEY_TABLE_DATA& t = md->m_EncryptionKeys;
        FillFF(t);
        t.encryption_on = 1;
        for (int k : {2, 3, 5})
            t.keys[k - 1].key_number = static_cast<std::uint8_t>(k);
        for (CHANNEL_DATA& c : md->m_Channels)
            FillFF(c);
        for (int i = 0; i < 4; ++i) {
            CHANNEL_DATA& c = md->m_Channels[static_cast<std::size_t>(i)];
            c.mode = i < 3 ? 0 : 1;
            c.number = static_cast<std::uint16_t>(i + 1);
            c.encryption = 1;
        }
        for (PDT_CONTACT_DATA& c : md->m_PdtContacts)
            FillFF(c);
    }
    CHANNEL_DATA& Channel(int i) { return md->m_Channels[static_cast<std::size_t>(i)]; }
    PDT_CONTACT_DATA& Contact(int i) { return md->m_PdtContacts[static_cast<std::size_t>(i)]; }

    std::unique_ptr<CMachineData> md;
};

struct KEY_CASE
{
    const char* what;
    bool switchOff;      // else key 3 is deleted (freed first, as the page does)
    int channelKey;      // key of digital channel 1 (encryption on)
    int analogKey;       // key of analog channel 4 (encryption on)
    int contactKey;      // key of PDT contact 1
    int wantChannelKey;
    int wantChannelEncryption;
    int wantAnalogEncryption;
    int wantContactKey;
    TableSet wantTables;
};

const KEY_CASE kCases[] = {
    {"delete: a channel of the key takes the first key left, encryption off", false, 3, 0, 0, 2, 0, 1, 0,
     {ModelTable::EncryptionKeys, ModelTable::DigitalChannels}},
    {"delete: a channel of another key keeps it", false, 5, 0, 0, 5, 1, 1, 0, {ModelTable::EncryptionKeys}},
    {"delete: an analog channel is no digital channel", false, 5, 3, 0, 5, 1, 1, 0, {ModelTable::EncryptionKeys}},
    {"delete: a contact of the key takes none", false, 5, 0, 3, 5, 1, 1, 0,
     {ModelTable::EncryptionKeys, ModelTable::PdtContacts}},
    {"delete: a contact of another key keeps it", false, 5, 0, 2, 5, 1, 1, 2, {ModelTable::EncryptionKeys}},
    {"delete: both kinds at once", false, 3, 0, 3, 2, 0, 1, 0,
     {ModelTable::EncryptionKeys, ModelTable::DigitalChannels, ModelTable::PdtContacts}},
    {"off: digital channels lose encryption, keep their key", true, 5, 0, 0, 5, 0, 1, 0,
     {ModelTable::EncryptionKeys, ModelTable::DigitalChannels}},
    {"off: every contact key goes", true, 5, 0, 2, 5, 0, 1, 0,
     {ModelTable::EncryptionKeys, ModelTable::DigitalChannels, ModelTable::PdtContacts}},
};

TEST_F(EncryptionKeyRefsTest, EveryOperationOnEveryReferenceKind)
{
    for (const KEY_CASE& c : kCases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Channel(0).keyIndex = static_cast<std::uint8_t>(c.channelKey);
        Channel(3).keyIndex = static_cast<std::uint8_t>(c.analogKey);
        Contact(0).key_number = static_cast<std::uint8_t>(c.contactKey);
        TableSet tables;
        if (c.switchOff) {
            md->m_EncryptionKeys.encryption_on = 0;
            tables = EncryptionKeyRefs::SwitchOffReferences(*md);
        } else {
            FillFF(md->m_EncryptionKeys.keys[2]);
            tables = EncryptionKeyRefs::DeleteKeyReferences(*md, 3);
        }
        EXPECT_EQ(Channel(0).keyIndex, c.wantChannelKey);
        EXPECT_EQ(Channel(0).encryption, c.wantChannelEncryption);
        EXPECT_EQ(Channel(3).keyIndex, c.analogKey);
        EXPECT_EQ(Channel(3).encryption, c.wantAnalogEncryption);
        EXPECT_EQ(Contact(0).key_number, c.wantContactKey);
        for (unsigned t = 0; t < static_cast<unsigned>(ModelTable::Count); ++t)
            EXPECT_EQ(tables.Has(static_cast<ModelTable>(t)), c.wantTables.Has(static_cast<ModelTable>(t)))
                << "table " << t;
    }
}

TEST_F(EncryptionKeyRefsTest, TheLastKeyDeletedLeavesItsChannelsWithNone)
{
    ENCRYPTION_KEY_TABLE_DATA& t = md->m_EncryptionKeys;
    FillFF(t.keys[1]);
    FillFF(t.keys[4]);
    Channel(1).keyIndex = 3;
    FillFF(t.keys[2]);
    EXPECT_EQ(EncryptionKeyRefs::FirstKeyInUse(t), 0);
    EncryptionKeyRefs::DeleteKeyReferences(*md, 3);
    EXPECT_EQ(Channel(1).keyIndex, 0);
    EXPECT_EQ(Channel(1).encryption, 0);
}

TEST_F(EncryptionKeyRefsTest, FreeRecordsAreLeftAlone)
{
    // Channel and contact slots not in use keep their bytes, whatever they
    // hold, on both operations.
    CHANNEL_DATA& unused = Channel(10);
    PDT_CONTACT_DATA& freeContact = Contact(5);
    unused.keyIndex = 3;
    unused.encryption = 1;
    const CHANNEL_DATA channelBefore = unused;
    const PDT_CONTACT_DATA contactBefore = freeContact;
    EncryptionKeyRefs::DeleteKeyReferences(*md, 3);
    EncryptionKeyRefs::SwitchOffReferences(*md);
    EXPECT_TRUE(SameBytes(unused, channelBefore));
    EXPECT_TRUE(SameBytes(freeContact, contactBefore));
}

} // namespace
