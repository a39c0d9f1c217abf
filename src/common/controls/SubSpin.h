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
// In a layout the pair keeps its width and the height of its box.
#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
class QToolButton;

class CSubSpin : public QWidget
{
    Q_OBJECT

public:
    explicit CSubSpin(QWidget* parent = nullptr);
    ~CSubSpin() override = default;

    // The edit the spin writes to; may be changed at any time (or null).
    void SetBuddy(QLineEdit* buddy);
    QLineEdit* FetchBuddy() const;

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

private:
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
    QPointer<QWidget> m_pHeightOf;
    int m_nListCount = 0;
    std::vector<std::u16string> m_strList;

    QToolButton* m_pUp = nullptr;
    QToolButton* m_pDown = nullptr;
};
