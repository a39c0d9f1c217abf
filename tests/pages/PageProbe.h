#pragma once
// What the page suite's generic tests share (PageSuiteTest.cpp and
// PageValueSweepTest.cpp): the configurations of the visit matrix and their
// files (defaults, filled to capacity, random records), a page's life
// without an edit, the pages the commands offer, and the probe of what every
// control shows against what a store writes (the form rows read before a
// store and compared with the records after it, controls entered again,
// the row editor dialogs, the limits of the rows).
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/EntryList.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ModelGroups.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "pages/base/FormPage.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridNamedFields.h"
#include "pages/base/ListPair.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/base/PageForm.h"
#include "pages/base/RecordPager.h"
#include "pages/base/RowEditDialog.h"
#include "pages/channels/ListPairPage.h"
#include "pages/contacts/DigitalRxGroupListFrm.h"
#include "pages/menus/AlertSetUpFrm.h"
#include "pages/pdt/PdtListSelectPage.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
#include "pages/pdt/PdtPageBase.h"
#include "shell/Navigation.h"
#include "shell/PageBase.h"
#include "shell/PageRegistry.h"
#include "support/GridCellWalk.h"
#include "support/MainFrameScope.h"
#include "support/ModelSupport.h"
#include "support/PageCommandModes.h"
#include "support/RandomisedFile.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace page_probe {

using saved_file_fixtures::FixtureCase;

using saved_file_fixtures::VisitConfigurations;

enum class DataSet
{
    Defaults,
    Filled,
    Random,
};

inline const char* DataSetName(DataSet set)
{
    switch (set) {
    case DataSet::Defaults: return "Defaults";
    case DataSet::Filled: return "Filled";
    case DataSet::Random: return "Random";
    }
    return "";
}

// The saved file of a case filled to capacity, made once per case.
inline const std::vector<std::uint8_t>& FilledFile(const FixtureCase& c)
{
    static std::map<std::string, std::vector<std::uint8_t>> files;
    std::vector<std::uint8_t>& bytes = files[saved_file_fixtures::CaseName(c)];
    if (bytes.empty())
        bytes = saved_file_fixtures::SaveFilled(c);
    return bytes;
}

// What the random file of each case holds (families and fields drawn).
inline std::map<std::string, randomised_file::RANDOMISED_COUNTS>& RandomFileCounts()
{
    static std::map<std::string, randomised_file::RANDOMISED_COUNTS> counts;
    return counts;
}

// The filled file of a case with its records randomised where the loader
// repairs them, made once per case.
inline const std::vector<std::uint8_t>& RandomFile(const FixtureCase& c, std::uint32_t seed, bool fieldByField)
{
    static std::map<std::string, std::vector<std::uint8_t>> files;
    std::vector<std::uint8_t>& bytes =
        files[saved_file_fixtures::CaseName(c) + (fieldByField ? " fields" : "") + " " + std::to_string(seed)];
    if (bytes.empty()) {
        randomised_file::RANDOMISED_COUNTS counts;
        bytes = randomised_file::RandomiseDataNodes(
            FilledFile(c), seed,
            [](const std::vector<std::uint8_t>& file) {
                CTreeFile image(file);
                auto scratch = std::make_unique<CMachineData>();
                return scratch->LoadImage(image);
            },
            &counts, fieldByField);
        if (!fieldByField)
            EXPECT_GE(counts.families, 20) << "too few record families take random data";
        if (fieldByField) {
            EXPECT_GE(counts.fieldFamilies, 30) << "too few families drawn field by field";
            RandomFileCounts()[saved_file_fixtures::CaseName(c)] = counts;
        }
    }
    return bytes;
}

inline std::vector<std::uint8_t> SavedBytes(CMachineData& data)
{
    CTreeFile image;
    if (!data.SaveImage(image))
        return {};
    return image.Bytes();
}

// Loads a saved file as the configuration (data, g_pMachineData); false,
// with the configuration as it was, when it does not load.
inline bool LoadSavedAs(std::unique_ptr<CMachineData>& data, const std::vector<std::uint8_t>& bytes)
{
    auto fresh = std::make_unique<CMachineData>();
    g_pMachineData = fresh.get();
    CTreeFile image(bytes);
    if (!fresh->LoadImage(image)) {
        g_pMachineData = data.get();
        return false;
    }
    data = std::move(fresh);
    g_bConfigModified = false;
    return true;
}

// A page made, opened, shown and activated as the shell opens it; and left
// and closed.
inline std::unique_ptr<CPageBase> OpenPage(const PageFactory& factory)
{
    std::unique_ptr<CPageBase> page(factory());
    if (page) {
        page->InitialUpdate();
        page->show();
        page->PageActivated();
        QCoreApplication::processEvents();
    }
    return page;
}

inline void ClosePage(std::unique_ptr<CPageBase>& page)
{
    page->PageDeactivated();
    page->PageClosing();
    page.reset();
    QCoreApplication::processEvents();
}

// Clicks into every editable, shown cell of the first three rows of every
// shown grid of the page and leaves it without typing.
inline int ClickGridCells(CPageBase& page)
{
    int opened = 0;
    ForEachOpenedGridCell(page, [&](CMSHFlexGrid&, int, int) {
        bool anyOpen = false;
        for (CGridCellEditors* editors : page.findChildren<CGridCellEditors*>()) {
            anyOpen = anyOpen || editors->IsOpen();
            editors->CommitOpen();
        }
        opened += anyOpen ? 1 : 0;
        page.CommitPendingEdit();
        QCoreApplication::processEvents();
        return true;
    });
    return opened;
}

// One page through its whole life without an edit: made, opened, shown,
// activated, (with clickGrid) every editable cell of its grids' first
// rows clicked into and left, deactivated and closed. True when it is a
// grid page.
inline bool VisitPage(const PageFactory& factory, bool clickGrid)
{
    std::unique_ptr<CPageBase> page(factory());
    if (!page) {
        ADD_FAILURE() << "the factory made no page";
        return false;
    }
    page->InitialUpdate();
    page->show();
    page->PageActivated();
    QCoreApplication::processEvents();
    const bool isGridPage = !page->findChildren<CMSHFlexGrid*>().isEmpty();
    if (clickGrid && isGridPage)
        ClickGridCells(*page);
    page->PageDeactivated();
    page->PageClosing();
    page.reset();
    QCoreApplication::processEvents();
    return isGridPage;
}

struct VisitParam
{
    FixtureCase configuration;
    DataSet dataSet;
};

inline void PrintTo(const VisitParam& param, std::ostream* out)
{
    *out << saved_file_fixtures::CaseName(param.configuration) << " " << DataSetName(param.dataSet);
}

inline std::string VisitParamName(const ::testing::TestParamInfo<VisitParam>& info)
{
    return saved_file_fixtures::CaseName(info.param.configuration) + "_" + DataSetName(info.param.dataSet);
}

inline std::vector<VisitParam> VisitParams()
{
    std::vector<VisitParam> params;
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RADIO_PAGE_SUITE_SAMPLE 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(RADIO_PAGE_SUITE_SAMPLE)
    // Under the sanitizers a sample keeps the run short: a portable and a
    // mobile model, the railway model, the second region and a trunking
    // sub-type, each on the file of random records, and defaults once.
    for (const FixtureCase& c : VisitConfigurations()) {
        const std::string name = saved_file_fixtures::CaseName(c);
        if (name == "QV005_4" || name == "QL665_4" || name == "QV435_4" || name == "QV465_2" || name == "QV005_20")
            params.push_back({c, DataSet::Random});
        if (name == "QV445_4")
            params.push_back({c, DataSet::Defaults});
        if (name == "ZN395Q_52")
            params.push_back({c, DataSet::Filled});
    }
#else
    for (const FixtureCase& c : VisitConfigurations())
        for (DataSet set : {DataSet::Defaults, DataSet::Filled, DataSet::Random})
            params.push_back({c, set});
    // A new configuration of every other model changes nothing either.
    for (std::u16string_view model : kKnownModels) {
        const auto cases = VisitConfigurations();
        if (std::none_of(cases.begin(), cases.end(), [&](const FixtureCase& c) { return c.model == model; }))
            params.push_back({{model, 4}, DataSet::Defaults});
    }
#endif
    return params;
}

// The pages the page commands open for the current selection (the variant
// rules applied), the radio information page among them: a list page once
// per list mode its commands set, made in that mode as the shell makes it.
inline std::vector<PAGE_OPENING_DATA> OfferedPages()
{
    return PageOpenings({NavCommand::kRadioInfo});
}

// The factory of an opening: the page made in the opening's list mode.
inline PageFactory FactoryOf(const PAGE_OPENING_DATA& opening)
{
    return [&opening] { return opening.Make(); };
}

// The seed of a case's random file: it follows the case, so a failure comes
// back on every run. PAGE_RANDOM_SEED set: that number is added, to draw
// other files of the same cases by hand.
inline std::uint32_t RandomSeed(const FixtureCase& c)
{
    std::uint32_t seed = c.subType;
    for (char16_t unit : c.model)
        seed = seed * 31 + unit;
    if (const char* extra = std::getenv("PAGE_RANDOM_SEED"))
        seed += static_cast<std::uint32_t>(std::strtoul(extra, nullptr, 10));
    return seed;
}

// Makes the configuration of a case's data set in data (the current
// configuration); false when it cannot be made. With fieldByField the file
// of random records draws field by field the families the loader refuses
// whole (else they stay as saved).
inline bool PrepareCase(const VisitParam& param, std::unique_ptr<CMachineData>& data, bool fieldByField = false)
{
    const FixtureCase& c = param.configuration;
    // The pages are visited as in a running program: a main frame an
    // earlier test shut down must not keep them from storing.
    g_MainFrameClosing = false;
    data = std::make_unique<CMachineData>();
    g_pMachineData = data.get();
    switch (param.dataSet) {
    case DataSet::Defaults:
        SelectRadio({std::u16string(c.model), c.subType, (c.subType & 0x0F) == 2 ? 2 : 4, 0, 136.0, 174.0,
                     RadioKindForModel(c.model)});
        data->SetDefaults();
        break;
    case DataSet::Filled: {
        CTreeFile image(FilledFile(c));
        if (!data->LoadImage(image))
            return false;
        break;
    }
    case DataSet::Random: {
        CTreeFile image(RandomFile(c, RandomSeed(c), fieldByField));
        if (!data->LoadImage(image))
            return false;
        break;
    }
    }
    g_bConfigModified = false;
    return true;
}

// The lists whose field the file keeps in fewer bits than the record's
// byte. Showing none, such a list may leave a stored value that the file
// holds as the list's none value: the two read back as one. Nothing else is
// excused: the value must be the one stored, and the list must show none.
struct FILE_BITS_DATA
{
    const char* pageClass;
    int listId;
    std::int64_t bits;  // the bits of the field the file keeps
    const char* why;
};
inline const FILE_BITS_DATA kFileBits[] = {
    {"CAlertSetUpFrm", CAlertSetUpFrm::kIdChoice, 0x03,
     "the alert choice is two bits of the file: none (0xFF), which the page shows while the tones are off, comes "
     "back from a file as 3, and the page leaves a 3 as it is"},
};

// Whether a list showing its none value (shown) may leave `after`: the file
// keeps the field in fewer bits, and within them the two are the same.
inline bool SameInTheFile(const std::string& pageClass, const FORM_FIELD_DATA& row, std::int64_t shown, std::int64_t stored,
                   std::int64_t after)
{
    for (const FILE_BITS_DATA& f : kFileBits)
        if (pageClass == f.pageClass && row.id == f.listId)
            return row.noSelection >= 0 && shown == row.noSelection && after == stored
                   && (after & f.bits) == (shown & f.bits);
    return false;
}

struct PROBE_FIGURES
{
    int pages = 0;
    int formControls = 0;   // form rows compared (pages, editor dialogs, repeater pages)
    int otherControls = 0;  // other controls entered again
    int rowsEntered = 0;    // form rows entered again (pages, editor dialogs, repeater pages)
    int editors = 0;        // row editor dialogs probed
    int limitRows = 0;      // rows entered at their limits
    int values = 0;         // shown values compared with what was stored
    int grids = 0;          // shown grids
    int namedGrids = 0;     // grids with columns naming a value
    int gridCells = 0;      // grid cells compared with their records' values
    std::set<std::string> editorClasses;  // the row editor dialogs probed
};

// Whether w is, or lies inside, one of the widgets.
inline bool InsideAny(const QWidget* w, const std::set<const QWidget*>& roots)
{
    for (const QWidget* p = w; p != nullptr; p = p->parentWidget())
        if (roots.count(p) != 0)
            return true;
    return false;
}

// Whether w lies inside a grid (its cell editors and filter row are probed
// through the grid pass), a list or a spin box (the box of their own).
inline bool InsideGrid(const QWidget* w)
{
    for (const QObject* p = w->parent(); p != nullptr; p = p->parent())
        if (qobject_cast<const CMSHFlexGrid*>(p) != nullptr || qobject_cast<const QComboBox*>(p) != nullptr
            || qobject_cast<const QAbstractSpinBox*>(p) != nullptr)
            return true;
    return false;
}

// Every cell of every shown grid's columns that name a value (the page's
// IGridNamedFields) shows its record's value by the column's names, or the
// kept entry of a value the names lack; hidden rows and rows showing no such
// value are left out. The expected text is made here, not by the page.
inline void CheckGridCells(QWidget& root, const std::string& where, PROBE_FIGURES& figures)
{
    const auto* named = dynamic_cast<const IGridNamedFields*>(&root);
    const QString kept = QString::fromStdU16String(CLangText::GetLangString(TextId::FormKeptEntry));
    for (CMSHFlexGrid* grid : root.findChildren<CMSHFlexGrid*>()) {
        if (!grid->isVisibleTo(&root))
            continue;
        ++figures.grids;
        const std::vector<GRID_NAMED_FIELD> fields =
            named != nullptr ? named->NamedFields(grid) : std::vector<GRID_NAMED_FIELD>{};
        if (!fields.empty())
            ++figures.namedGrids;
        for (const GRID_NAMED_FIELD& f : fields) {
            for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
                if (grid->isRowHidden(row))
                    continue;
                // A column of texts shows its record's text.
                if (f.textOfRow) {
                    const std::optional<QString> text = f.textOfRow(row);
                    if (!text)
                        continue;
                    ++figures.gridCells;
                    ++figures.values;
                    if (grid->TextMatrix(row, f.col) != *text)
                        ADD_FAILURE() << where << " grid " << grid->objectName().toStdString() << " cell (" << row
                                      << ", " << f.col << ") shows \"" << grid->TextMatrix(row, f.col).toStdString()
                                      << "\" for its record's text \"" << text->toStdString() << "\"";
                    continue;
                }
                if (!f.valueOfRow)
                    continue;
                const std::optional<std::int64_t> value = f.valueOfRow(row);
                if (!value)
                    continue;
                ++figures.gridCells;
                ++figures.values;
                qsizetype index = -1;
                if (f.values.empty())
                    index = *value >= 0 && *value < f.names.size() ? static_cast<qsizetype>(*value) : -1;
                else
                    for (std::size_t i = 0; i < f.values.size() && index < 0; ++i)
                        if (f.values[i] == *value && static_cast<qsizetype>(i) < f.names.size())
                            index = static_cast<qsizetype>(i);
                // A column of a declared number shows it in the field's unit.
                const bool number = f.names.isEmpty() && f.declared != nullptr;
                const QString expected = number       ? DeclaredNumberText(field_facts::Now(*f.declared), *value)
                                         : index >= 0 ? f.names[index]
                                         : f.keptText ? f.keptText(*value)
                                                      : kept.arg(*value);
                const QString shown = grid->TextMatrix(row, f.col);
                if (shown != expected)
                    ADD_FAILURE() << where << " grid " << grid->objectName().toStdString() << " cell (" << row << ", "
                                  << f.col << ") shows \"" << shown.toStdString() << "\" for the stored " << *value
                                  << ", which its names show as \"" << expected.toStdString() << "\"";
            }
        }
    }
}

// One form row as its control showed it before the store.
struct SHOWN_ROW
{
    std::size_t form;     // the form's place among the bound forms
    std::size_t row;      // the row's place among its form's rows
    bool hidden;
    std::int64_t shown;   // what a store of the control writes
    std::int64_t stored;  // what the record held
    QString shownText;    // text rows: what a store of the control writes
    QString storedText;
    std::string text;     // what the control shows
    QString boxText;      // a box's text as it is (text kept whole, unlike the printable form)
    bool blank;           // no entry or choice shown, and a store keeps the record's value
    bool boxKeeps;        // a number box whose text no store takes
    // A row storing back the value the record holds: the other bytes its
    // store writes (what it derives from what it shows), each with its byte.
    std::vector<std::pair<std::size_t, std::uint8_t>> derived;
};

// What a store of each storable row's control writes and what the record
// holds, for every form bound to a record; the rows' change marks stay as
// they were.
inline std::vector<SHOWN_ROW> ReadShownRows(const std::vector<IFormPage::Bound>& bounds, const QWidget* root)
{
    std::vector<SHOWN_ROW> rows;
    for (std::size_t f = 0; f < bounds.size(); ++f) {
        CPageFormBase& form = *bounds[f].form;
        if (bounds[f].record == nullptr)
            continue;
        const auto* bytes = static_cast<const std::uint8_t*>(bounds[f].record);
        std::vector<int> marked;
        for (const FORM_FIELD_DATA& row : form.Rows())
            if (form.IsRowChanged(row.id))
                marked.push_back(row.id);
        for (std::size_t r = 0; r < form.Rows().size(); ++r) {
            const FORM_FIELD_DATA& row = form.Rows()[r];
            QWidget* control = form.Control(row.id);
            const bool isText = row.bind.IsText();
            if (control == nullptr || row.readOnly || row.kind == FormKind::ReadOnly
                || (isText ? !row.bind.getText || !row.bind.setText : !row.bind.get || !row.bind.set))
                continue;
            std::vector<std::uint8_t> copy(bytes, bytes + form.RecordSize());
            form.MarkRowChanged(row.id);
            form.StoreRowTo(row.id, copy.data());
            SHOWN_ROW s{f, r, !control->isVisibleTo(root), 0, 0, {}, {}, {}, {}, false, false, {}};
            if (isText) {
                s.shownText = row.bind.getText(copy.data());
                s.storedText = row.bind.getText(bounds[f].record);
            } else {
                s.shown = row.bind.get(copy.data());
                s.stored = row.bind.get(bounds[f].record);
            }
            switch (row.kind) {
            case FormKind::List:
            case FormKind::Tone: {
                auto* combo = qobject_cast<QComboBox*>(control);
                if (combo == nullptr)
                    continue;
                s.text = combo->currentText().toStdString() + " (index " + std::to_string(combo->currentIndex()) + ")";
                s.blank = row.kind == FormKind::List && combo->currentIndex() < 0 && combo->count() > 0
                          && row.noSelection < 0 && !row.noneAsPosition;
                break;
            }
            case FormKind::Check:
                s.text = qobject_cast<QCheckBox*>(control)->isChecked() ? "ticked" : "not ticked";
                break;
            case FormKind::RadioGroup: {
                const auto buttons = control->findChildren<QRadioButton*>();
                int checked = -1;
                for (int b = 0; b < buttons.size(); ++b)
                    if (buttons[b]->isChecked())
                        checked = b;
                s.text = checked < 0 ? "no choice" : "choice " + std::to_string(checked);
                s.blank = checked < 0 && !buttons.isEmpty();
                break;
            }
            case FormKind::Number:
            case FormKind::Spin:
            case FormKind::Edit: {
                const QString boxText = qobject_cast<QLineEdit*>(control)->text();
                s.text = "\"" + boxText.toStdString() + "\"";
                s.boxText = boxText;
                std::int64_t read = 0;
                if (row.kind != FormKind::Edit && !isText)
                    s.boxKeeps = !form.ReadNumber(row, &read) && !boxText.isEmpty();
                if (s.boxKeeps)
                    s.shownText = boxText;
                break;
            }
            case FormKind::Address:
                s.text = "address " + std::to_string(s.shown);
                break;
            case FormKind::ReadOnly:
                continue;
            }
            if (!s.blank && !s.boxKeeps && s.shown == s.stored && s.shownText == s.storedText)
                for (std::size_t b = 0; b < copy.size(); ++b)
                    if (copy[b] != bytes[b])
                        s.derived.emplace_back(b, copy[b]);
            rows.push_back(std::move(s));
        }
        form.MarkAllLoaded();
        for (int id : marked)
            form.MarkRowChanged(id);
    }
    return rows;
}

// Compares each row with what the record of its form holds after the store
// (bounds: the forms over the records as stored; for a repeater page those
// of the page opened again). `where` names the page or dialog.
inline void CheckShownRows(const std::vector<SHOWN_ROW>& rows, const std::vector<IFormPage::Bound>& bounds,
                    const std::string& where, const std::string& pageClass, PROBE_FIGURES& figures)
{
    for (const SHOWN_ROW& s : rows) {
        if (s.form >= bounds.size() || bounds[s.form].record == nullptr || s.row >= bounds[s.form].form->Rows().size())
            continue;
        const FORM_FIELD_DATA& row = bounds[s.form].form->Rows()[s.row];
        const std::string at = where + " row " + std::to_string(row.id) + (s.hidden ? " (hidden)" : "");
        ++figures.values;
        // What the row derives from the value it shows (a length from a
        // code) is what the record holds after the store.
        if (!s.derived.empty()) {
            const auto* after = static_cast<const std::uint8_t*>(bounds[s.form].record);
            std::string stale;
            for (const auto& [offset, byte] : s.derived)
                if (offset < bounds[s.form].form->RecordSize() && after[offset] != byte)
                    stale += " byte " + std::to_string(offset) + ": " + std::to_string(after[offset]) + " where the row writes "
                             + std::to_string(byte) + ";";
            if (!stale.empty())
                ADD_FAILURE() << at << " shows " << s.text << " as stored, but a store of it writes other bytes than the "
                              << "record keeps:" << stale;
        }
        // A list or radio group showing no entry stores the value the row
        // names for none; one keeping the record's value would show nothing
        // for something the file holds.
        if (s.blank) {
            ADD_FAILURE() << at << " shows " << s.text << " for the stored " << s.stored << ", which a store keeps";
            continue;
        }
        const void* record = bounds[s.form].record;
        if (row.bind.IsText()) {
            // A box shows the text the record holds; another control stores
            // the text it shows.
            const QString after = row.bind.getText(record);
            const QString expected =
                row.kind == FormKind::Edit || row.kind == FormKind::Number || row.kind == FormKind::Spin
                    ? s.boxText
                    : s.shownText;
            EXPECT_EQ(after, expected) << at << " shows " << s.text << " for the stored \""
                                       << s.storedText.toStdString() << "\", which a store leaves as \""
                                       << after.toStdString() << "\"";
            continue;
        }
        const std::int64_t after = row.bind.get(record);
        if (s.boxKeeps) {
            // No store takes the box's text: it shows the stored value whole.
            EXPECT_EQ(CPageFormBase::ShownText(row, after), s.shownText)
                << at << " shows " << s.text << " for the stored " << s.stored << ", which a store leaves as " << after;
            continue;
        }
        if (row.kind == FormKind::Check) {
            EXPECT_EQ(after != 0, s.shown != 0)
                << at << " shows " << s.text << " for the stored " << s.stored << ", which a store leaves as " << after;
            continue;
        }
        if (s.shown == s.stored && after == s.stored)
            continue;
        if (row.kind == FormKind::List && SameInTheFile(pageClass, row, s.shown, s.stored, after))
            continue;
        EXPECT_EQ(after, s.shown) << at << " shows " << s.text << " for the stored " << s.stored
                                  << ", which a store leaves as " << after;
    }
}

// The controls of a page's or dialog's forms (a spin row: the box holding its
// edit and arrows).
inline std::set<const QWidget*> FormControlsOf(QWidget& root)
{
    std::set<const QWidget*> controls;
    if (auto* forms = dynamic_cast<IFormPage*>(&root))
        for (const IFormPage::Bound& b : forms->PageForms())
            for (const FORM_FIELD_DATA& row : b.form->Rows())
                if (QWidget* w = b.form->Control(row.id))
                    controls.insert(row.kind == FormKind::Spin && w->parentWidget() != &root ? w->parentWidget() : w);
    return controls;
}

// The numbers of a list's entries, in order.
inline std::vector<int> EntryNumbers(const CEntryList* list)
{
    std::vector<int> numbers;
    for (int i = 0; i < list->Count(); ++i)
        numbers.push_back(list->Data(i));
    return numbers;
}

// The list pairs' buttons: every list pair page names its add and take-out
// buttons so.
constexpr int kListPairAddId = CListPairPage::kIdAdd;
constexpr int kListPairTakeOutId = CListPairPage::kIdTakeOut;
static_assert(CDigitalRxGroupListFrm::kIdAdd == kListPairAddId && CDigitalRxGroupListFrm::kIdRemove == kListPairTakeOutId);
static_assert(CPdtMoniGroupListFrm::kIdAdd == kListPairAddId && CPdtMoniGroupListFrm::kIdDelete == kListPairTakeOutId);
static_assert(CPdtListSelectPage::kIdAdd == kListPairAddId && CPdtListSelectPage::kIdDelete == kListPairTakeOutId);

// Enters again what every control outside the forms shows, as a user does;
// answers how many controls it entered.
inline int EnterShownValuesAgain(QWidget& root, const std::set<const QWidget*>& formControls)
{
    int entered = 0;
    const auto shown = [&](const QWidget* w) {
        return w->isVisibleTo(&root) && w->isEnabled() && !InsideAny(w, formControls) && !InsideGrid(w);
    };
    auto* page = dynamic_cast<CPageBase*>(&root);
    for (QLineEdit* edit : root.findChildren<QLineEdit*>()) {
        if (!shown(edit) || edit->isReadOnly() || edit->text().isEmpty())
            continue;
        const QString text = edit->text();
        // Typed over the selection, as a user types: the box's limit and
        // its check of typed characters apply.
        edit->setFocus();
        edit->selectAll();
        edit->insert(text);
        QTest::keyClick(edit, Qt::Key_Return);
        ++entered;
    }
    for (QComboBox* combo : root.findChildren<QComboBox*>()) {
        if (!shown(combo) || combo->currentIndex() < 0 || combo->isEditable())
            continue;
        const int index = combo->currentIndex();
        emit combo->currentIndexChanged(index);
        emit combo->activated(index);
        ++entered;
    }
    for (QRadioButton* button : root.findChildren<QRadioButton*>()) {
        if (!shown(button) || !button->isChecked())
            continue;
        QTest::mouseClick(button, Qt::LeftButton);
        ++entered;
    }
    // A check box clicked twice shows what it showed; its store then writes
    // what it shows. A record pager's in-use box is no value of the record
    // (clearing it empties the record).
    std::set<const QWidget*> inUseBoxes;
    for (CRecordPager* pager : root.findChildren<CRecordPager*>())
        inUseBoxes.insert(pager->InUseCheck());
    for (QCheckBox* box : root.findChildren<QCheckBox*>()) {
        if (!shown(box) || inUseBoxes.count(box) != 0)
            continue;
        const bool was = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton);
        // A rule may take the box away after the first click (a talk-around
        // box a channel's frequencies tick and lock): the store check below
        // then finds what the rule wrote.
        const bool clickable = shown(box);
        if (box->isChecked() != was && clickable)
            QTest::mouseClick(box, Qt::LeftButton);
        if (box->isChecked() != was && clickable)
            ADD_FAILURE() << "the check box " << box->objectName().toStdString() << " clicked twice does not show "
                          << (was ? "ticked" : "cleared") << " again";
        ++entered;
    }
    // A list pair holding entries: the first entry offered added and taken
    // out again, which leaves the chosen entries as they were (an empty list
    // is left alone: a list that keeps at least one entry refuses to give
    // up the one just added).
    for (CListPair* pair : root.findChildren<CListPair*>()) {
        CEntryList* available = pair->Available();
        CEntryList* chosen = pair->Chosen();
        auto* add = root.findChild<QPushButton*>(QString::number(kListPairAddId));
        auto* takeOut = root.findChild<QPushButton*>(QString::number(kListPairTakeOutId));
        if (add == nullptr || takeOut == nullptr || !available->isVisibleTo(&root) || !chosen->isVisibleTo(&root)
            || available->Count() == 0 || chosen->Count() == 0 || !add->isVisibleTo(&root))
            continue;
        const std::vector<int> before = EntryNumbers(chosen);
        const int number = available->Data(0);
        available->SetCurrentRow(0);
        QTest::mouseClick(add, Qt::LeftButton);
        const int row = CListPair::FindData(chosen, number);
        if (row < 0 || static_cast<int>(before.size()) + 1 != chosen->Count())
            continue;  // the page took none: the list is full, the record not in use
        chosen->SetCurrentRow(row);
        QTest::mouseClick(takeOut, Qt::LeftButton);
        EXPECT_EQ(EntryNumbers(chosen), before) << "adding entry " << number
                                                << " to a list pair and taking it out changes the chosen list";
        ++entered;
    }
    ForEachOpenedGridCell(root, [&](CMSHFlexGrid&, int, int) {
        for (CGridCellEditors* editors : root.findChildren<CGridCellEditors*>()) {
            if (!editors->IsOpen())
                continue;
            auto* list = qobject_cast<QComboBox*>(editors->EditorWidget(CGridCellEditors::Editor::List));
            if (list != nullptr && list->isVisible() && list->currentIndex() >= 0) {
                emit list->activated(list->currentIndex());
                ++entered;
            }
            editors->CommitOpen();
        }
        if (page != nullptr)
            page->CommitPendingEdit();
        QCoreApplication::processEvents();
        return true;
    });
    return entered;
}

// Enters again what every shown, enabled form row of a page or dialog shows,
// as a user who changes a row and sets it back does: the row counts as
// changed, so its store writes what it shows together with whatever the row
// derives from it (a length from a code, a flag from a value); a list's and
// a radio group's change handling runs on the entry it shows. Rows the probe
// excuses are left alone. Answers the rows entered; ownValues, when given,
// gets for each number row over a record of the configuration what puts its
// own value back as the record held it (a value the row stores otherwise is
// the row check's: what is left to compare is what the rows derive).
inline int EnterFormRowsAgain(QWidget& root, const std::string& pageClass,
                       std::vector<std::function<void()>>* ownValues = nullptr)
{
    auto* forms = dynamic_cast<IFormPage*>(&root);
    if (forms == nullptr)
        return 0;
    // Only rows whose store writes back exactly the value the record holds:
    // a row showing another value is judged by the row check.
    const std::vector<IFormPage::Bound> bounds = forms->PageForms();
    std::set<std::pair<std::size_t, std::size_t>> exact;
    for (const SHOWN_ROW& s : ReadShownRows(bounds, &root))
        if (!s.blank && !s.boxKeeps && s.shown == s.stored && s.shownText == s.storedText)
            exact.insert({s.form, s.row});
    int entered = 0;
    for (std::size_t f = 0; f < bounds.size(); ++f) {
        if (bounds[f].record == nullptr)
            continue;
        CPageFormBase& form = *bounds[f].form;
        for (std::size_t r = 0; r < form.Rows().size(); ++r) {
            const FORM_FIELD_DATA& row = form.Rows()[r];
            QWidget* control = form.Control(row.id);
            if (control == nullptr || exact.count({f, r}) == 0 || !control->isVisibleTo(&root)
                || !control->isEnabled())
                continue;
            const auto* at = static_cast<const char*>(bounds[f].record);
            const auto* md = reinterpret_cast<const char*>(g_pMachineData);
            if (ownValues != nullptr && !row.bind.IsText() && md != nullptr && at >= md
                && at + form.RecordSize() <= md + sizeof(CMachineData))
                ownValues->push_back([record = bounds[f].record, set = row.bind.set,
                                      value = row.bind.get(bounds[f].record)] { set(record, value); });
            switch (row.kind) {
            case FormKind::List:
            case FormKind::Tone: {
                auto* combo = qobject_cast<QComboBox*>(control);
                if (combo == nullptr || combo->currentIndex() < 0)
                    continue;
                // The shown entry chosen again: a list reports only its
                // activation, the index stays.
                form.MarkRowChanged(row.id);
                emit combo->activated(combo->currentIndex());
                break;
            }
            case FormKind::Check: {
                // Not clicked: a box passes through the other state, which
                // rules may answer (a master switch sets its options).
                if (qobject_cast<QCheckBox*>(control) == nullptr)
                    continue;
                form.MarkRowChanged(row.id);
                break;
            }
            case FormKind::RadioGroup: {
                QRadioButton* checked = nullptr;
                for (QRadioButton* button : control->findChildren<QRadioButton*>())
                    if (button->isChecked())
                        checked = button;
                if (checked == nullptr)
                    continue;
                form.MarkRowChanged(row.id);
                QTest::mouseClick(checked, Qt::LeftButton);
                break;
            }
            case FormKind::Number:
            case FormKind::Spin:
            case FormKind::Edit: {
                auto* edit = qobject_cast<QLineEdit*>(control);
                if (edit == nullptr || edit->isReadOnly())
                    continue;
                // Counted as entered, not typed: a typed text meets the
                // box's check of typed input (a step snapped, a range
                // refused), which a look leaves to the user.
                form.MarkRowChanged(row.id);
                break;
            }
            default:
                continue;
            }
            ++entered;
        }
    }
    if (auto* page = dynamic_cast<CPageBase*>(&root))
        page->CommitPendingEdit();
    return entered;
}

// How many rows each row editor dialog steps through (PAGE_PROBE_EDITOR_ROWS,
// 3 unless set).
inline int EditorRows()
{
    const char* rows = std::getenv("PAGE_PROBE_EDITOR_ROWS");
    const int n = rows != nullptr ? std::atoi(rows) : 0;
    return n > 0 ? n : 3;
}

// Probes the row editor dialog a double click on the first data row of a
// page's shown grids opens: with Mode::Forms the rows of its forms, row by
// row as it steps through the first rows of the list (each step stores the
// row shown) and OK at the last; with Mode::EnterAgain its other controls
// entered again and OK. The test's modal closer hands it every modal widget
// while it runs.
class CRowEditorProbe
{
public:
    enum class Mode
    {
        Forms,
        EnterAgain,
        Look  // the look given to SetLook, then closed without a store
    };
    CRowEditorProbe(std::function<bool(QWidget*)>& answer, const std::string& where, const std::string& pageClass,
                    PROBE_FIGURES& figures)
        : m_answer(answer), m_where(where), m_pageClass(pageClass), m_figures(figures)
    {
    }
    ~CRowEditorProbe() { m_answer = {}; }

    // What Mode::Look does with each editor dialog (`where` names it).
    void SetLook(std::function<void(CRowEditDialog& editor, const std::string& where)> look)
    {
        m_look = std::move(look);
    }

    // Double-clicks each shown grid's first data row; answers how many editor
    // dialogs came up and were probed.
    int Run(QWidget& page, Mode mode)
    {
        m_mode = mode;
        m_answer = [this](QWidget* modal) { return Answer(modal); };
        int probed = 0;
        const auto* owner = dynamic_cast<const IRowListOwner*>(&page);
        for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
            if (!grid->isVisible() || grid->Rows() <= grid->FixedRows())
                continue;
            // The first data row; where rows open two editors, the first row
            // of the other kind too.
            std::vector<int> rows{grid->FixedRows()};
            if (owner != nullptr) {
                const bool firstKind = owner->IsRailwayRow(grid->FixedRows());
                for (int r = grid->FixedRows() + 1; r < grid->Rows(); ++r)
                    if (!grid->isRowHidden(r) && owner->IsRailwayRow(r) != firstKind) {
                        rows.push_back(r);
                        break;
                    }
            }
            for (int row : rows) {
                const QModelIndex cell = grid->model()->index(row, grid->FixedCols());
                grid->scrollTo(cell);
                QCoreApplication::processEvents();
                const QRect rect = grid->visualRect(cell);
                if (!rect.isValid())
                    continue;
                m_armed = true;
                m_probed = false;
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
                main_frame_test::Settle();
                m_armed = false;
                probed += m_probed ? 1 : 0;
            }
        }
        m_answer = {};
        return probed;
    }

private:
    bool Answer(QWidget* modal)
    {
        auto* editor = qobject_cast<CRowEditDialog*>(modal);
        if (editor == nullptr || !m_armed)
            return false;
        m_armed = false;
        m_probed = true;
        ++m_figures.editors;
        m_figures.editorClasses.insert(editor->metaObject()->className());
        const std::string dialog = m_where + " editor " + editor->metaObject()->className();
        if (m_mode == Mode::Look) {
            if (m_look)
                m_look(*editor, dialog + " (list row " + std::to_string(editor->CurrentRow()) + ")");
            editor->reject();
        } else if (m_mode == Mode::EnterAgain) {
            m_figures.otherControls += EnterShownValuesAgain(*editor, FormControlsOf(*editor));
            m_figures.rowsEntered += EnterFormRowsAgain(*editor, m_pageClass);
            QTest::mouseClick(editor->OkButton(), Qt::LeftButton);
        } else {
            auto* forms = dynamic_cast<IFormPage*>(editor);
            const int rows = std::min(EditorRows(), editor->Owner() != nullptr ? editor->Owner()->RowCount() : 1);
            for (int step = 0; step < rows && QApplication::activeModalWidget() == editor; ++step) {
                const std::vector<IFormPage::Bound> bounds =
                    forms != nullptr ? forms->PageForms() : std::vector<IFormPage::Bound>{};
                const std::vector<SHOWN_ROW> shown = ReadShownRows(bounds, editor);
                if (step == 0)
                    m_figures.formControls += static_cast<int>(shown.size());
                const int row = editor->CurrentRow();
                // Each step stores the row shown; OK stores the last.
                const bool stored = step + 1 < rows ? editor->StepRow(1) : (QTest::mouseClick(editor->OkButton(), Qt::LeftButton), QApplication::activeModalWidget() != editor);
                if (!stored) {
                    // The dialog refused what it shows (a name the file holds
                    // twice, say): nothing was stored.
                    break;
                }
                CheckShownRows(shown, bounds, dialog + " (list row " + std::to_string(row) + ")", m_pageClass,
                               m_figures);
            }
        }
        if (QApplication::activeModalWidget() == editor)
            editor->reject();  // refused: closed without a store
        return true;
    }

    std::function<bool(QWidget*)>& m_answer;
    std::string m_where;
    std::string m_pageClass;
    PROBE_FIGURES& m_figures;
    std::function<void(CRowEditDialog&, const std::string&)> m_look;
    Mode m_mode = Mode::Forms;
    bool m_armed = false;
    bool m_probed = false;
};

// Enters every shown, enabled form row of a page at a limit its control
// offers: a number box its range's maximum (or minimum), a list its last (or
// first) entry. Answers the rows entered.
inline int EnterLimits(CPageBase& page, bool top)
{
    int entered = 0;
    auto* forms = dynamic_cast<IFormPage*>(&page);
    // A page whose table the selection does not save stores nothing; nor
    // does a trunking page while the selection has no trunking tables, nor a
    // declared page whose declaration says it may not store now.
    const auto* memoryOnly = page.findChild<QWidget*>(QString::fromLatin1(PageHelpers::kMemoryOnlyNoticeName));
    const auto* declared = dynamic_cast<const CFormPage*>(&page);
    if (forms == nullptr || (memoryOnly != nullptr && memoryOnly->isVisibleTo(&page))
        || (dynamic_cast<CPdtPageBase*>(&page) != nullptr && !CPdtPageBase::HasTrunkingTables())
        || (declared != nullptr && !declared->MayStoreNow()))
        return 0;
    for (const IFormPage::Bound& b : forms->PageForms()) {
        if (b.record == nullptr)
            continue;
        for (const FORM_FIELD_DATA& row : b.form->Rows()) {
            QWidget* control = b.form->Control(row.id);
            if (control == nullptr || row.readOnly || !control->isVisibleTo(&page) || !control->isEnabled()
                || row.bind.IsText())
                continue;
            switch (row.kind) {
            case FormKind::Number:
            case FormKind::Spin: {
                auto* edit = qobject_cast<QLineEdit*>(control);
                if (edit == nullptr || edit->isReadOnly() || row.number.maximum <= row.number.minimum)
                    continue;
                const double limit = top ? row.number.maximum : row.number.minimum;
                edit->setFocus();
                edit->selectAll();
                edit->insert(QString::number(limit, 'f', row.number.decimals));
                QTest::keyClick(edit, Qt::Key_Return);
                ++entered;
                break;
            }
            case FormKind::List: {
                auto* combo = qobject_cast<QComboBox*>(control);
                if (combo == nullptr || combo->count() < 2)
                    continue;
                const int index = top ? combo->count() - 1 : 0;
                combo->setCurrentIndex(index);
                emit combo->activated(index);
                ++entered;
                break;
            }
            default:
                break;
            }
        }
    }
    page.CommitPendingEdit();
    return entered;
}

} // namespace page_probe
