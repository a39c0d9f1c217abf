#pragma once
// CSubSpin: the up-down arrow pair beside an edit (its buddy). Every click
// rewrites the buddy's text; the page sees only that change.
//  - List mode (a new spin): the buddy shows one entry of a list; up moves to
//    the next entry, down to the previous one, wrapping at both ends. A buddy
//    text that is no entry counts as the first entry.
//  - Number mode (SetRange with a step other than 0): up adds the step, down
//    subtracts it; past the maximum the value wraps to the minimum and below
//    the minimum to the maximum. The value is shown with the step's decimals
//    and the user's decimal separator. The spin does not round to the step;
//    ValidateSpinBuddy does that when the buddy loses the focus.
// The arrows take no focus, so the buddy keeps it while the user clicks.
// The Up and Down keys in the buddy and the mouse wheel over the buddy or
// the arrows click the arrows (one click per wheel notch), so they step the
// value exactly as the mouse does and whoever listens to the clicks hears
// them. In number mode the buddy takes only what can make a number of the
// range (GuardNumberEdit) unless it has a validator of its own.
// In a layout the pair keeps its width and the height of its box.
#include <QPointer>
#include <QValidator>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
class QToolButton;
class QWheelEvent;

class CSubSpin : public QWidget
{
    Q_OBJECT

public:
    explicit CSubSpin(QWidget* parent = nullptr);
    ~CSubSpin() override = default;

    // The edit the spin writes to; may be changed at any time (or null).
    // Its keys and wheel step the spin.
    void SetBuddy(QLineEdit* buddy);
    QLineEdit* FetchBuddy() const;
    // For arrows the page steps itself (no buddy): the edit beside them whose
    // Up and Down keys and wheel click the arrows.
    void SetKeyEdit(QLineEdit* edit);

    // Step 0: list mode, -1. Otherwise number mode; -1 and nothing else
    // changed when the minimum is above the maximum, the step is negative,
    // larger than maximum - minimum, has more than 9 decimals, or a value is
    // not finite. 0 on success: minimum, maximum and step stored, the shown
    // decimals are the step's significant decimals (0.1 gives 1, 0.025 gives 3).
    int SetRange(double minimum, double maximum, double step);
    // Appends an entry; its index. Does not change the mode.
    int AddListValue(std::u16string_view text);
    // Number mode: the buddy shows the text; -1. List mode: the first entry
    // equal to the text becomes current and its index is returned; without one
    // the current entry stays and -1 is returned. The buddy then shows the
    // current entry (nothing is shown while the list is empty).
    int SetText(std::u16string_view text);

    bool IsNumberMode() const { return m_bNumberMode; }
    double GetMin() const { return m_dMin; }
    double GetMax() const { return m_dMax; }
    double GetStep() const { return m_dStep; }
    double GetListCount() const { return static_cast<double>(m_nListCount); }
    // A copy of entry index; empty for an index outside the list.
    std::u16string GetListValue(int index) const;
    int GetListIndex() const { return m_nListIndex; }
    bool IsWholeNumbers() const { return m_bWholeNumbers; }
    int GetScale() const { return m_nScale; }
    int GetDecimals() const { return m_nDecimals; }

    // One click: a positive delta steps up, any other delta down.
    void OnDeltaPos(int delta);

    QToolButton* UpButton() const { return m_pUp; }
    QToolButton* DownButton() const { return m_pDown; }

    // The pair is as high as the box it steps (its buddy, else the widget
    // named here) and never wider than its arrows; a layout keeps it so.
    void MatchHeightOf(QWidget* box);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // One arrow click per wheel notch; false when the wheel moved too little
    // for a notch so far (smooth wheels and touch pads send parts).
    bool WheelClicks(const QWheelEvent* event);
    void GuardBuddy();
    void WatchEdit(QLineEdit* edit);

    void StepList(int delta, QLineEdit* buddy);
    void StepNumber(int delta, QLineEdit* buddy);

    int m_nListIndex = 0;
    bool m_bNumberMode = false;
    double m_dMin = 0;
    double m_dMax = 0;
    double m_dStep = 0;
    bool m_bWholeNumbers = true;
    int m_nScale = 1;
    int m_nDecimals = 0;
    QPointer<QLineEdit> m_pBuddy;
    QPointer<QValidator> m_pGuard;  // the number guard this spin gave its buddy
    QPointer<QLineEdit> m_pKeyEdit; // the edit whose keys and wheel step the arrows
    int m_nWheelRest = 0;          // wheel angle not yet turned into a click
    QPointer<QWidget> m_pHeightOf;
    int m_nListCount = 0;
    std::vector<std::u16string> m_strList;

    QToolButton* m_pUp = nullptr;
    QToolButton* m_pDown = nullptr;
};
