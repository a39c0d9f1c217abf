/*
 * Helpers shared by both network pages: they turn the system code bytes into text and back, and
 * build the group, its digit checks and the page layout.
 */
#include "pages/pdt/PdtNetPage.h"

#include "common/BaseUtil.h"
#include "common/TextIdsPdt.h"
#include "common/controls/DigitsValidator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

using Form::Lang;

namespace PdtNetPageParts {

QString CodeText(const std::uint8_t (&code)[7])
{
    return QString::fromStdU16String(CBaseUtil::BytesToHexTextUntilFF(code, 7));
}

void StoreCode(const QString& text, std::uint8_t (&code)[7])
{
    // The temporary string lives until the call returns, so the view into it stays valid. Bytes
    // 0x12 0x34 correspond to the text "1234".
    CBaseUtil::HexTextToBytes(std::u16string_view(text.toStdU16String()), code, 7);
}

std::vector<FORM_OPTION> ModelEntries()
{
    // The position in this list is the model number, 0 to 3, so the order must not change.
    return {{TextId::PdtNetModelTiny}, {TextId::PdtNetModelSmall}, {TextId::PdtNetModelLarge},
            {TextId::PdtNetModelHuge}};
}

QGroupBox* MakeGroup(QWidget* parent, QGridLayout** grid)
{
    auto* box = new QGroupBox(Lang(TextId::PdtNetGroup), parent);
    box->setObjectName(QString::number(kIdGroup));
    *grid = new QGridLayout(box);
    return box;
}

void DigitsOnly(QWidget* control)
{
    // A control that is no line edit is left alone.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setValidator(new CDigitsValidator(0, edit));
}

void LayOut(CPdtPageBase* page, QGroupBox* group, QHBoxLayout* buttons)
{
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

} // namespace PdtNetPageParts
