/*
 * Builds a single-line label in the program's language under a fixed object name; the parent given
 * owns it.
 */
#include "pages/base/MemoryOnlyNotice.h"

#include "common/TextIdsPageBase.h"
#include "pages/base/FormHelpers.h"

#include <QLabel>

namespace PageHelpers {

QLabel* MakeMemoryOnlyNotice(QWidget* parent)
{
    auto* label = new QLabel(Form::Lang(TextId::MemoryOnlyNotice), parent);
    label->setObjectName(QString::fromLatin1(kMemoryOnlyNoticeName));
    label->setWordWrap(false);
    return label;
}

} // namespace PageHelpers
