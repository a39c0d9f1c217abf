// The digits-only validator answers every text as the regular-expression
// validator of the same rule did: the same states for digits, lengths,
// signs, other characters and digits of other scripts.
#include "common/controls/DigitsValidator.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

TEST(DigitsValidator, AnswersAsTheRegularExpressionOfItsRule)
{
    struct RULE
    {
        const char* pattern;
        int maxDigits;
        CDigitsValidator::Sign sign;
    };
    const RULE rules[] = {
        {"[0-9]{0,3}", 3, CDigitsValidator::Sign::None},
        {"[0-9]{0,4}", 4, CDigitsValidator::Sign::None},
        {"[0-9]*", 0, CDigitsValidator::Sign::None},
        {"-?[0-9]*", 0, CDigitsValidator::Sign::Allowed},
    };
    const QString texts[] = {
        "", "0", "7", "123", "1234", "0000000000", "12a", "a", "-", "-1", "-123", "-1234", "--1", "1-", " 1",
        "1 ", "+1", "1.5",
        QString::fromUtf8("\xd9\xa3"),              // an Arabic-Indic three
        QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92"),  // full-width "12"
    };
    for (const RULE& rule : rules) {
        SCOPED_TRACE(rule.pattern);
        const QRegularExpressionValidator reference(QRegularExpression(QString::fromLatin1(rule.pattern)));
        const CDigitsValidator validator(rule.maxDigits, nullptr, rule.sign);
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            QString a = text;
            QString b = text;
            int pa = static_cast<int>(a.size());
            int pb = pa;
            EXPECT_EQ(validator.validate(a, pa), reference.validate(b, pb));
            EXPECT_EQ(a, text) << "the text is left as typed";
        }
    }
}

// In an edit: what the rule refuses is not typed, and a pager's go-to box
// given more digits takes them without a second validator.
TEST(DigitsValidator, KeepsAnEditToItsRuleAndChangesItsLength)
{
    QLineEdit edit;
    auto* validator = new CDigitsValidator(3, &edit);
    edit.setValidator(validator);
    edit.insert(QStringLiteral("12"));
    edit.insert(QStringLiteral("x"));
    edit.insert(QStringLiteral("3"));
    edit.insert(QStringLiteral("4"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    validator->SetMaxDigits(5);
    EXPECT_EQ(validator->MaxDigits(), 5);
    edit.insert(QStringLiteral("45"));
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));
    validator->SetMaxDigits(-2);
    EXPECT_EQ(validator->MaxDigits(), 0) << "no limit";
}

// A decimal edit takes one separator ('.' or the one given) among its
// digits; the sign stays as the rule says.
TEST(DigitsValidator, ADecimalEditTakesOneSeparator)
{
    struct Case
    {
        const char* text;
        CDigitsValidator::Sign sign;
        QChar separator;
        QValidator::State state;
    };
    const auto ok = QValidator::Acceptable;
    const auto no = QValidator::Invalid;
    using S = CDigitsValidator::Sign;
    const Case cases[] = {
        {"1.5", S::None, QLatin1Char('.'), ok},     {"1,5", S::None, QLatin1Char(','), ok},
        {"1.5", S::None, QLatin1Char(','), ok},     {"1,5", S::None, QLatin1Char('.'), no},
        {".", S::None, QLatin1Char('.'), ok},       {"1.2.3", S::None, QLatin1Char('.'), no},
        {"1.,2", S::None, QLatin1Char(','), no},    {"-1.5", S::None, QLatin1Char('.'), no},
        {"-1.5", S::Allowed, QLatin1Char('.'), ok}, {"1.5", S::None, QChar(), no},
        {"1e3", S::None, QLatin1Char('.'), no},     {"1.5a", S::Allowed, QLatin1Char('.'), no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " separator " + QString(c.separator).toStdString());
        CDigitsValidator validator(0, nullptr, c.sign);
        validator.SetDecimalPoint(c.separator);
        QString text = QString::fromLatin1(c.text);
        int pos = 0;
        EXPECT_EQ(validator.validate(text, pos), c.state);
    }
    // At most n digits: the separator is not counted.
    CDigitsValidator three(3);
    three.SetDecimalPoint(QLatin1Char('.'));
    QString text = QStringLiteral("1.23");
    int pos = 0;
    EXPECT_EQ(three.validate(text, pos), QValidator::Acceptable);
    text = QStringLiteral("12.34");
    EXPECT_EQ(three.validate(text, pos), QValidator::Invalid);
}
