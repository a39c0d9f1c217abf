// Every place that reads a decimal number the user typed reads it the same
// way: "435.5" and "435,5", typed by a user whose decimal separator is ","
// and by one whose separator is ".", give 435.5 or are refused with a
// message; never 435 (a digit dropped without a word).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "common/BaseUtil.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/NumberEntry.h"
#include "pages/base/GridCellEditors.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "pages/channels/EditorFixture.h"
#include "pages/repeater/CommonSetRules.h"
#include "pages/repeater/FanCtrlRules.h"
#include "pages/repeater/RepeaterFieldRules.h"
#include "pages/repeater/RepeaterChnRules.h"
#include "pages/signalling/TwoToneRules.h"
#include "support/ScopedEnv.h"
#include "tuning/RepeaterTestRules.h"
#include "tuning/RepeaterTuningRules.h"
#include "tuning/TestFrequencyRules.h"
#include "tuning/TuningFixture.h"

namespace {

// The user's locale for the life of the object: the environment the
// platform reads, Qt's default locale and the separator the program took
// from it at start-up.
class UserLocale
{
public:
    explicit UserLocale(bool comma)
        : m_env("LC_ALL", comma ? FindCommaLocaleName() : "C.UTF-8"), m_separator(comma ? u',' : u'.')
    {
        QLocale::setDefault(comma ? QLocale(QLocale::German, QLocale::Germany)
                                  : QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~UserLocale() { QLocale::setDefault(m_savedQt); }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

private:
    QLocale m_savedQt;
    ScopedEnv m_env;
    tuning_test::DecimalSeparatorScope m_separator;
};

QChar UserSeparator()
{
    return QChar(CBaseUtil::GetDecimalSeparator());
}

// What a place made of a typed text: the number it took, or a refusal.
using Reading = std::optional<double>;

struct PLACE_DATA
{
    const char* name;
    std::function<Reading(const QString& typed)> read;
    double number = 435.5;  // typed as "435.5" and "435,5" (one the place can hold)
};

// The reading each place applies to the text typed into it.
const PLACE_DATA kPlaces[] = {
    {"test frequency page; tuning table, radio mode, frequency grid",
     [](const QString& t) { return TestFrequencyRules::ReadTypedMhz(t.toStdU16String()); }},
    {"tuning table, repeater mode, frequency rows",
     [](const QString& t) -> Reading {
         if (!NumberText::TypedDecimalText(t))  // the dialog's refusal (with its message)
             return std::nullopt;
         const auto hz = RepeaterTuning::MhzTextToHz(t.toStdU16String());
         return hz ? Reading(*hz / 1e6) : std::nullopt;
     }},
    {"repeater test dialog, frequency boxes",
     [](const QString& t) -> Reading {
         const auto hz = RepeaterTestRules::BoxTextToHz(t.toStdU16String());
         return hz ? Reading(static_cast<double>(*hz) / 1e6) : std::nullopt;
     }},
    {"channel editors, PDT and MPT frequency boxes and cells, forms, spin boxes",
     [](const QString& t) { return NumberText::TypedDecimal(t); }},
    {"channel list grids",
     [](const QString& t) { return NumberText::TypedDecimal(t, UserSeparator(), true); }},
    {"repeater channel editor",
     [](const QString& t) -> Reading {
         bool ok = false;
         const double v = RepeaterChnRules::ParseNumber(t, UserSeparator(), &ok);
         return ok ? Reading(v) : std::nullopt;
     }},
    {"repeater channel grid, typed frequency",
     [](const QString& t) -> Reading {
         const auto check = RepeaterChnRules::CheckTypedNumber(t, UserSeparator(), 470.0, false);
         if (check.invalid)  // the typing is taken back, with its message
             return std::nullopt;
         bool ok = false;
         const double v = RepeaterChnRules::ParseNumber(check.text, UserSeparator(), &ok);
         return ok ? Reading(v) : std::nullopt;
     }},
    {"repeater FSK deviation coefficient",
     [](const QString& t) -> Reading {
         if (!RepeaterFields::DigitsOrSeparator(t, UserSeparator()))  // refused at the store, with a message
             return std::nullopt;
         return CommonSetRules::CoefFromText(t, UserSeparator()) / 1000.0;
     }},
    {"repeater fan page, SWR",
     [](const QString& t) -> Reading {
         const auto check = FanCtrlRules::CheckSwr(t, UserSeparator());
         return check.refused ? std::nullopt : Reading(check.tenths / 10.0);
     },
     43.5},
    {"2-tone contacts, tone frequency",
     [](const QString& t) -> Reading {
         const QString sep = QLocale().decimalPoint();
         if (!NumberText::TypedDecimal(t, sep[0], true))  // the page's refusal (with its message)
             return std::nullopt;
         return TwoToneRules::ToneTenths(t) / 10.0;
     }},
};

TEST(TypedDecimals, EveryPlaceTakesTheFractionOrRefusesTheText)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    for (bool userComma : {true, false}) {
        const UserLocale locale(userComma);
        for (const PLACE_DATA& place : kPlaces) {
            const QString number = QString::number(place.number, 'f', 1);
            for (const QString typed : {number, QString(number).replace(u'.', u',')}) {
                SCOPED_TRACE(std::string(place.name) + ": " + typed.toStdString() + " typed by a user with \"" +
                             (userComma ? "," : ".") + "\"");
                const Reading r = place.read(typed);
                if (r)
                    EXPECT_NEAR(*r, place.number, 1e-9);  // never the whole part alone
                // Written with the user's own separator it is always taken.
                if (typed.contains(userComma ? u',' : u'.'))
                    EXPECT_TRUE(r.has_value()) << "refused";
            }
        }
    }
}

// The reader itself: the user's separator or "." takes the fraction; a text
// whose reading would drop a digit is refused; a message names the text and
// the separator to use.
TEST(TypedDecimals, TheReaderAndItsMessage)
{
    const tuning_test::DecimalSeparatorScope dot(u'.');
    const struct
    {
        const char* text;
        QChar separator;
        bool whole;
        std::optional<double> value;
    } cases[] = {
        {"435.5", u'.', false, 435.5},
        {"435,5", u'.', false, std::nullopt},
        {"435,5", u',', false, 435.5},
        {"435.5", u',', false, 435.5},
        {" 435.5 MHz", u'.', false, 435.5},
        {" 435.5 MHz", u'.', true, std::nullopt},
        {"435.5.1", u'.', false, std::nullopt},
        {"1.234,5", u',', false, std::nullopt},
        {"-12.25", u'.', true, -12.25},
        {"4.355e2", u'.', true, 435.5},
        {"", u'.', false, 0.0},
        {"", u'.', true, std::nullopt},
        {"abc", u'.', false, 0.0},
    };
    for (const auto& c : cases) {
        const auto v = NumberText::TypedDecimal(QString::fromLatin1(c.text), c.separator, c.whole);
        EXPECT_EQ(v, c.value) << c.text << " with " << QString(c.separator).toStdString() << (c.whole ? " whole" : "");
    }
    EXPECT_EQ(NumberText::TypedDecimalText(QStringLiteral("435,5"), u',', false), std::optional<std::string>("435.5"));
    LanguageScope language;
    EXPECT_EQ(NumberText::TypedDecimalRefusal(QStringLiteral(" 435,5 "), TextId::TypedFrequencyUnreadable),
              QString::fromStdU16String(CLangText::GetLangString(TextId::TypedFrequencyUnreadable)).arg("435,5", "."));
}

// The channel editor's frequency box, typed into through the keyboard:
// 435.5 kept, or the typing refused with its message and undone.
class ChannelEditorFrequency : public editor_test::EditorTest<CAnaChanEditDlg>
{
protected:
    ChannelEditorFrequency() : EditorTest(ChannelTable::Kind::Analog, {u"QV465", 0, 4, 400.0, 470.0}) {}
};

TEST_F(ChannelEditorFrequency, TakesTheFractionOrRefusesTheTyping)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    g_pMachineData->m_Channels[0].number = 1;
    g_pMachineData->m_Channels[0].mode = 1;
    g_pMachineData->m_Channels[0].rxFrequency = 401.0;
    g_pMachineData->m_Channels[0].txFrequency = 401.0;
    for (bool userComma : {true, false}) {
        const UserLocale locale(userComma);
        for (const QString typed : {QStringLiteral("435.5"), QStringLiteral("435,5")}) {
            SCOPED_TRACE(typed.toStdString() + (userComma ? " under ," : " under ."));
            prompts.Clear();
            auto dlg = Open(1);
            QLineEdit* rx = dlg->Ctl<QLineEdit>(ChanEdit::kIdRxFreq);
            const QString before = rx->text();
            Type(*dlg, ChanEdit::kIdRxFreq, typed);
            const bool refused = typed.contains(u',') && !userComma;
            if (refused) {
                EXPECT_EQ(rx->text(), before);
                ASSERT_EQ(prompts.MessageTexts().size(), 1);
                EXPECT_EQ(prompts.MessageTexts()[0],
                          NumberText::TypedDecimalRefusal(typed, TextId::TypedFrequencyUnreadable));
            } else {
                EXPECT_TRUE(prompts.MessageTexts().isEmpty());
                EXPECT_DOUBLE_EQ(NumberText::TypedDecimal(rx->text()).value_or(0), 435.5);
            }
        }
    }
}

}  // namespace
