#include "shell/SaveAssistDlg.h"

#include <QApplication>
#include <QPointer>

CSaveAssistDlg::CSaveAssistDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("344"));
}

int CSaveAssistDlg::exec()
{
    // Losing the focus makes an edit commit its pending value, as it does
    // when a modal window comes up over it.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused) {
        focused->clearFocus();
        if (focused)
            focused->setFocus(Qt::OtherFocusReason);
    }
    setResult(QDialog::Accepted);
    return QDialog::Accepted;
}
