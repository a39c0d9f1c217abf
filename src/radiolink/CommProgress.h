#pragma once
// CCommProgress: a small progress window with one bar and, optionally, a
// caption text painted above it. Long-running work (the tuning grid in
// repeater mode, the repeater firmware loader) moves its bar and text; the
// window takes no input.
//
// SetRange, SetPos and Finish may be called from any thread: away from the
// window's thread they are queued to it.
#include <QDialog>
#include <QString>

class QProgressBar;

class CCommProgress : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kBarId = 1481;
    // Height of the bar, and where it starts when the caption band is shown.
    static constexpr int kBarHeight = 48;
    static constexpr int kTextBandHeight = 24;

    // closeOnFinish: Finish closes the window (else hides it). textArea: a
    // band above the bar holds the caption. The bar's range is 0..rangeEnd.
    CCommProgress(QWidget* parent, int closeOnFinish, int rangeEnd, int textArea, const QString& caption);
    ~CCommProgress() override;

    // Sets the range 0..rangeEnd; the caption becomes text, and the window is
    // repainted unless text is a single blank.
    void SetRange(int rangeEnd, const QString& text);
    // Moves the bar; unless text is a single blank the caption becomes text
    // and the window is repainted (a single blank keeps the caption).
    void SetPos(int position, const QString& text);
    // Closes the window (posted) with closeOnFinish set, else hides it.
    void Finish();

    QString Caption() const { return m_strCaption; }
    QProgressBar* Bar() const { return m_pBar; }
    // The band the caption is drawn in: the upper third of the window.
    QRect CaptionRect() const;
    // Repaints asked for by SetRange and SetPos (a diagnostic count).
    int RepaintRequests() const { return m_nRepaintRequests; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InitDialog();
    bool OnOwnThread() const;

    QProgressBar* m_pBar = nullptr;
    int m_nCloseOnFinish;
    int m_nTextArea;
    int m_nRangeEnd;
    QString m_strCaption;
    int m_nRepaintRequests = 0;
};
