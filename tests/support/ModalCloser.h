#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Closes any dialog a page opens modally while a test drives it: every 20 ms
// the active modal widget is rejected (a dialog) or closed. A test that
// answers some dialogs itself passes answer, which sees each modal widget
// first and returns true when it dealt with it.
class ModalCloser
{
public:
    explicit ModalCloser(std::function<bool(QWidget*)> answer = {}) : m_answer(std::move(answer))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || (m_answer && m_answer(modal)))
                return;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        m_timer.start(20);
    }

private:
    std::function<bool(QWidget*)> m_answer;
    QTimer m_timer;
};
