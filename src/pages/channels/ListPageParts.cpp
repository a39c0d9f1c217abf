#include "pages/channels/ListPageParts.h"

#include "pages/base/FormHelpers.h"

#include <QLineEdit>
#include <QPushButton>

namespace ListPageParts {

QPushButton* MakeButton(QWidget* parent, int id, int textId)
{
    auto* b = new QPushButton(Form::Lang(textId), parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    return b;
}

bool CheckLeftName(const RECORD_NAMES& names, QLineEdit* box, int rememberedIndex, const QString& remembered,
                   bool shown, const std::function<void()>& storeShown)
{
    const std::u16string name = box->text().toStdU16String();
    if (!ReportNameCheck(CheckRecordNameEmpty(name, names.blanks), {}, names.emptyTextId)) {
        box->setText(remembered);
        return false;
    }
    if (shown && storeShown)
        storeShown();
    const DuplicateNamePair pair = FindDuplicateNames(
        names.count, names.inUse, [&names](int i) { return names.nameOf(i).toStdU16String(); });
    if (!pair.Found())
        return true;
    if (names.inUse(rememberedIndex))
        names.setName(rememberedIndex, remembered);
    if (shown)
        box->setText(remembered);
    ReportNameCheck(NameCheck::Duplicate, DuplicateRecordMessage(pair.later + 1, names.wordTextId));
    return false;
}

} // namespace ListPageParts
