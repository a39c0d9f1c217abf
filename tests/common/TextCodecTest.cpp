// 8-bit text told by its bytes: UTF-8 when valid UTF-8 holds a character
// outside ASCII, else GBK when every byte reads so, else neither (with the
// first byte GBK does not read and its line).
#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Utf8(const std::u16string& text)
{
    return WideToUtf8(text);
}

const char* FormName(NarrowTextForm form)
{
    switch (form) {
    case NarrowTextForm::Gbk:
        return "GBK";
    case NarrowTextForm::Utf8:
        return "UTF-8";
    case NarrowTextForm::Neither:
        return "neither";
    }
    return "?";
}

TEST(NarrowTextTest, TheBytesTellTheirEncoding)
{
    const struct
    {
        const char* what;
        std::string bytes;
        NarrowTextForm form;
        std::u16string text;  // Gbk and Utf8 only
        std::size_t unreadAt;
        std::size_t unreadLine;
        unsigned char unreadByte;
        bool cutAtEnd;
    } cases[] = {
        {"ASCII", "name=A1\r\n", NarrowTextForm::Gbk, u"name=A1\r\n", 0, 0, 0, false},
        {"GBK", "n=\xC3\xFB\xD7\xD6\r\n", NarrowTextForm::Gbk, u"n=\u540D\u5B57\r\n", 0, 0, 0, false},
        {"UTF-8 without a mark", "n=\xE5\x90\x8D\xE5\xAD\x97 \xE4\xBA\x8C\r\n", NarrowTextForm::Utf8,
         u"n=\u540D\u5B57 \u4E8C\r\n", 0, 0, 0, false},
        {"UTF-8 with its mark, ASCII only", "\xEF\xBB\xBFn=A\r\n", NarrowTextForm::Utf8, u"n=A\r\n", 0, 0, 0,
         false},
        {"UTF-8 two-byte letters", "n=Caf\xC3\xA9\r\n", NarrowTextForm::Utf8, u"n=Caf\u00E9\r\n", 0, 0, 0, false},
        // Windows-1252: the e acute before a line end is neither.
        {"Windows-1252", "a=1\nn=Caf\xE9\r\n", NarrowTextForm::Neither, u"", 9, 2, 0xE9, false},
        // 0xFF starts no character of either.
        {"a byte 0xFF", "\n\n\nn=\xFF\n", NarrowTextForm::Neither, u"", 5, 4, 0xFF, false},
        // A mark before bytes that are no UTF-8.
        {"a UTF-8 mark before Windows-1252", "\xEF\xBB\xBFn=Caf\xE9\n", NarrowTextForm::Neither, u"", 8, 1, 0xE9,
         false},
        // Cut inside the last character: the text before it, and said so.
        {"UTF-8 cut inside its last character", "n=\xE5\x90\x8D\xE5\xAD", NarrowTextForm::Utf8, u"n=\u540D", 0, 0, 0,
         true},
        {"GBK cut inside its last character", "n=\xC3\xFB\xD7", NarrowTextForm::Gbk, u"n=\u540D", 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const NarrowTextReading reading = ReadNarrowText(c.bytes);
        EXPECT_EQ(FormName(reading.form), std::string(FormName(c.form)));
        EXPECT_EQ(reading.cutAtEnd, c.cutAtEnd);
        if (c.form == NarrowTextForm::Neither) {
            EXPECT_EQ(reading.unreadAt, c.unreadAt);
            EXPECT_EQ(reading.unreadLine, c.unreadLine);
            EXPECT_EQ(reading.unreadByte, c.unreadByte);
            // The ASCII words stand in the text read.
            EXPECT_NE(reading.text.find(u"n="), std::u16string::npos) << Utf8(reading.text);
        } else {
            EXPECT_EQ(Utf8(reading.text), Utf8(c.text));
            EXPECT_EQ(reading.text.find(u'\uFFFD'), std::u16string::npos);
        }
    }
}

// Bytes UTF-8 forbids (a surrogate's form, an overlong form, a code point
// past U+10FFFF) make no UTF-8 text, though each stands as a sequence would.
TEST(NarrowTextTest, FormsUtf8ForbidsAreNoUtf8)
{
    for (const std::string& bytes : {std::string("n=\xED\xA0\x80\n"), std::string("n=\xC1\xBF\n"),
                                     std::string("n=\xE0\x9F\xBF\n"), std::string("n=\xF4\x90\x80\x80\n")}) {
        SCOPED_TRACE(bytes);
        EXPECT_NE(ReadNarrowText(bytes).form, NarrowTextForm::Utf8);
        // One byte shorter at its end, each is no character cut short but
        // a form UTF-8 forbids all the same.
        EXPECT_NE(ReadNarrowText(bytes.substr(0, bytes.size() - 2)).form, NarrowTextForm::Utf8);
    }
    // The nearest allowed forms are UTF-8.
    for (const std::string& bytes : {std::string("n=\xED\x9F\xBF\n"), std::string("n=\xC2\x80\n"),
                                     std::string("n=\xE0\xA0\x80\n"), std::string("n=\xF4\x8F\xBF\xBF\n")}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(ReadNarrowText(bytes).form, NarrowTextForm::Utf8);
    }
}

// Every character GBK holds that UTF-8 cannot be mistaken for reads as GBK,
// every UTF-8 text of characters outside ASCII as UTF-8: what the program
// writes as either reads back.
TEST(NarrowTextTest, TextWrittenInEitherReadsBack)
{
    const std::u16string texts[] = {u"\u540D\u5B57 \u4E8C", u"\u4E2D\u7EE7\u53F0 1", u"Tower \u00B7 \u4E00"};
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(Utf8(text));
        const NarrowTextReading asGbk = ReadNarrowText(WideToAnsi(text));
        EXPECT_EQ(asGbk.form, NarrowTextForm::Gbk);
        EXPECT_EQ(Utf8(asGbk.text), Utf8(text));
        const NarrowTextReading asUtf8 = ReadNarrowText(WideToUtf8(text));
        EXPECT_EQ(asUtf8.form, NarrowTextForm::Utf8);
        EXPECT_EQ(Utf8(asUtf8.text), Utf8(text));
    }
}

} // namespace
