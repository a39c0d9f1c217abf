#pragma once
// CSaveAssistDlg: never seen. Running it takes the keyboard focus from the
// active page for a moment, so the page's focus-loss handling stores the edit
// still pending; Save runs it before writing the file.
#include <QDialog>

class CSaveAssistDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSaveAssistDlg(QWidget* parent = nullptr);

    // Takes the focus from the focused control and gives it back; the dialog
    // ends with the OK result without being shown.
    int exec() override;
};
