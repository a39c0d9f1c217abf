#pragma once
// Filling a CTCSS/DCS tone combo box.

class QComboBox;

// Clears combo and adds the no-tone entry (numbered text 90025), the 51
// standard CTCSS tones ("67.0" ... "254.1", with the decimal separator of
// g_UfApp) and, in mode 9 only, the 83 DCS codes with "N" and then with "I".
// Any other mode lists the CTCSS tones only. No item data is set; items are
// found by their text. A null combo is ignored.
void FillToneCombo(QComboBox* combo, int mode);
