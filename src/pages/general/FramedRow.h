#pragma once
// Puts a built form row (its label and control) into a titled frame of its
// own, in the row's place of the form's grid. The frame is the row's
// parent from then on, so hiding it hides the row.
#include <QString>

class CPageFormBase;
class QGroupBox;

QGroupBox* PutRowInFrame(CPageFormBase& form, int rowId, int frameId, const QString& title);
