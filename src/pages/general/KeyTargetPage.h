#pragma once
// The one-touch call keys page (CKeySetCallKeyFrm, six keys) and the shortcut
// keys page (CKeySetShortCutFrm, nine keys): one implementation given the key
// count, the controls of each key and the page's fields. Each key has a kind,
// a mode, a target and a message box (a form over KEY_SETTINGS_DATA that
// stores mode 0xFF, target 0xFFFF and message 0 for a box without a
// selection) and a preview of the message text. The lists come from other
// tables (KeyTargetRules.h); RefreshTargetLists rebuilds them all and
// reselects the stored values (a value a list lacks shows its first entry,
// or none, and is stored so), UpdateMessagePreviews shows the messages'
// texts again. The page watches the tables its lists come from and its own
// row of keys: a change that leaves the list of messages as it is only
// shows the texts again; any other change rebuilds the lists.
#include "model/ModelChanges.h"
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/general/KeyTargetRules.h"
#include "shell/PageBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QAbstractItemModel;
class QPlainTextEdit;

// The control ids of one key.
struct KEY_TARGET_IDS
{
    int group, groupText, kind, mode, target, message, preview;
    int kindLabel, modeLabel, targetLabel, messageLabel;
};

class CKeyTargetPage : public CPageBase, public IFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdOk = 1894;
    static constexpr int kIdHelp = 1043;
    static const std::array<KEY_TARGET_IDS, 9> kKeyIds;

    ~CKeyTargetPage() override;

    void RefreshTargetLists();
    void UpdateMessagePreviews();
    // The tables the lists come from (and the page's own row of keys).
    TableSet WatchedTables() const;

    void StoreControls() override;
    std::vector<Bound> PageForms() override;
    int KeyCount() const { return m_nKeys; }
    QComboBox* Box(int id) const;
    QPlainTextEdit* Preview(int key) const;

protected:
    // The page's fields of the key record.
    struct FIELDS
    {
        std::uint8_t* type;
        std::uint8_t* mode;
        std::uint16_t* message;
        std::uint16_t* target;
    };
    CPageBase* Self() { return this; }
    CKeyTargetPage(QWidget* parent, int keys, bool shortcut, int captionId);
    void OnInitialUpdate() override;

private:
    struct KEY_BOXES
    {
        QComboBox* kind = nullptr;
        QComboBox* mode = nullptr;
        QComboBox* target = nullptr;
        QComboBox* message = nullptr;
        QPlainTextEdit* preview = nullptr;
    };
    std::vector<FORM_FIELD_DATA> Rows() const;
    void OnChanged(int id);
    void MarkKeyChanged(int key);
    void OnKindChanged(int key);
    void OnModeChanged(int key);
    void ShowSelectedMessageText(int key);
    void ApplyEnableRule(int key);
    void FillModes(int key);
    void FillMessages(int key);
    void ClearPreview(int key);
    // No kind: the key's mode, target and message lists show nothing and are
    // closed, the preview empty.
    void ClearKey(int key);
    void OnTablesChanged(TableSet changed);
    int Selected(const QComboBox* combo) const;
    std::uint8_t StoredType(int key) const;
    std::uint8_t StoredMode(int key) const;
    std::uint16_t StoredTarget(int key) const;
    std::uint16_t StoredMessage(int key) const;

    int m_nKeys;
    bool m_bShortcut;
    int m_nCaptionId;
    bool m_bUpdating = false;
    std::vector<KEY_BOXES> m_Keys;
    std::unique_ptr<CPageForm<KEY_SETTINGS_DATA>> m_pForm;
    std::vector<KeyTargetRules::TARGET_ENTRY> m_Messages;  // the message list shown
    // The target lists keys share (a key the user changes takes a list of
    // its own); replaced at each refresh.
    std::vector<QAbstractItemModel*> m_TargetLists;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
