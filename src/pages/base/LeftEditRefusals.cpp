/*
 * Gathers refused cell edits as finished lines and shows them together in one box.
 */
#include "pages/base/LeftEditRefusals.h"

#include "common/TextIdsPageBase.h"
#include "common/controls/LangQString.h"
#include "common/controls/MessageBox.h"

void CLeftEditRefusals::Keep(int row, const QString& typed, const QString& why)
{
    // One arg call fills all three places, so a "%1" inside the typed text is left alone.
    m_Lines.push_back(LangQString(TextId::GridEditNotKept).arg(QString::number(row), typed, why));
}

void CLeftEditRefusals::Tell(QWidget* parent)
{
    if (m_Lines.isEmpty())
        return;
    const QString text = m_Lines.join(QLatin1Char('\n'));
    // Cleared before the box opens, so a Tell made while it is up does not repeat these lines.
    m_Lines.clear();
    AppMessageBox(text, PromptButtons::Ok, PromptIcon::Warning, parent);
}
