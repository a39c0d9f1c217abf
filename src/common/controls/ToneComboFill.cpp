/*
 * Builds the complete list of texts before it touches the combo, so a repeated call replaces the
 * old entries instead of adding to them.
 */
#include "common/controls/ToneComboFill.h"

#include "common/TextCodec.h"
#include "common/UfApp.h"

#include <QComboBox>
#include <QStringList>

void FillToneCombo(QComboBox* combo, int mode)
{
    if (combo == nullptr)
        return;
    QStringList items;
    items << QString::fromStdU16String(CLangText::GetLangString(kTextToneOff));
    for (const std::string& text : g_UfApp.ToneComboTexts(mode))
        items << QString::fromStdU16String(AnsiToWide(text));
    combo->clear();
    combo->addItems(items);
}
