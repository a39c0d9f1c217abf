#pragma once
// The one way a widget gets a numbered interface text: the text of an id in
// the interface language as a Qt string. Shell, read/write dialogs and page
// forms all use it (FormHelpers.h offers it to pages as Form::Lang).
#include "common/LangText.h"

#include <QString>

inline QString LangQString(int textId)
{
    return QString::fromStdU16String(CLangText::GetLangString(textId));
}
