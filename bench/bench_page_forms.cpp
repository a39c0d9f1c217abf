// A form page of 150 fields (the size of the general settings pages) against
// a hand-written page of the same widgets, in the same run: opening (build
// the controls and load a record), storing the record back. The two are run
// in turn, several times each, and the figures are medians in milliseconds.
// One "name: value" line per figure; form_vs_hand_ratio (the median over the
// runs of open and store of the form over those of the hand-written page)
// has the goal <= 1.2, and form_open_ms the goal < 50.
#include "BenchMode.h"
#include "BenchProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The four counts add up to the 150 fields that main insists on and prints as form_fields, so a
// change to one of them has to be carried there as well.
constexpr int kChecks = 60;
constexpr int kNumbers = 40;
constexpr int kLists = 30;
constexpr int kTexts = 20;
constexpr int kListEntries = 8;
// Ids run on from 2000 without gaps. Number fields take two each, so checks get 2000 to 2059,
// numbers 2060 to 2139, lists 2140 to 2169 and texts 2170 to 2189.
constexpr int kFirstId = 2000;

// main compares whole records with memcmp, so there must be no padding bytes between the members.
// With two-byte char16_t the sizes are 60 + 80 + 30 + 360 = 530 bytes, and each 16-bit array
// starts at an even offset. A new member has to keep this.
struct BENCH_RECORD
{
    std::uint8_t checks[kChecks];
    std::uint16_t numbers[kNumbers];  // even ones plain 0..1000, odd ones 0.25 s steps 0..250 (0..62.50 s)
    std::uint8_t lists[kLists];       // item data 0..7
    // Eight characters and the terminating zero.
    char16_t texts[kTexts][9];
};

// Builds the record that both pages load and must give back byte for byte. Each value has to lie
// within its field's range, because StoreHand skips a number outside it and the comparison in main
// would then fail.
BENCH_RECORD Sample()
{
    BENCH_RECORD r{};
    for (int i = 0; i < kChecks; ++i)
        r.checks[i] = static_cast<std::uint8_t>(i % 3 == 0);
    // The largest even entry is 17 * 38 = 646, below 1000. The largest odd one is 3 * 39 = 117
    // steps, shown as 29.25 and below the 250 allowed.
    for (int i = 0; i < kNumbers; ++i)
        r.numbers[i] = static_cast<std::uint16_t>(i % 2 == 0 ? 17 * i : 3 * i);
    for (int i = 0; i < kLists; ++i)
        r.lists[i] = static_cast<std::uint8_t>(i % kListEntries);
    // The texts run from "TA" to "TT". The units after the terminator keep the zeros of r{}, which
    // the comparison needs, since storing a text copies no further than its terminator.
    for (int i = 0; i < kTexts; ++i) {
        const std::u16string t = u"T" + std::u16string(1, static_cast<char16_t>(u'A' + i));
        std::memcpy(r.texts[i], t.c_str(), (t.size() + 1) * sizeof(char16_t));
    }
    return r;
}

// The item data of each entry equals its position, 0 to 7, which is the range Sample draws its
// list values from.
std::vector<FORM_OPTION> ListEntries()
{
    static const char* const kTextsOfEntries[kListEntries] = {"Off", "One", "Two", "Three",
                                                             "Four", "Five", "Six", "Seven"};
    std::vector<FORM_OPTION> options;
    for (int k = 0; k < kListEntries; ++k)
        options.push_back({0, kTextsOfEntries[k], k});
    return options;
}

// Describes the fields in the order OpenHand creates its widgets, with the same ids and three
// fields to a row, so that both pages do comparable work. The result is the same on each call,
// which lets main call it again just to get the ids.
std::vector<FORM_FIELD_DATA> Rows()
{
    using R = BENCH_RECORD;
    std::vector<FORM_FIELD_DATA> rows;
    int id = kFirstId;
    int n = 0;
    // Fields fill the grid row by row in the order they are placed: field 61, counted from 0,
    // lands in row 20, column 1, and field 149 closes row 49.
    auto place = [&](FORM_FIELD_DATA& f) {
        f.row = n / 3;
        f.col = n % 3;
        ++n;
    };
    for (int i = 0; i < kChecks; ++i) {
        FORM_FIELD_DATA f;
        f.id = id++;
        f.textId = TextId::ToneOff;
        f.kind = FormKind::Check;
        // The binding names an array member and an index instead of an address, so the rows are
        // not tied to one record.
        f.bind = FormElement(&R::checks, static_cast<std::size_t>(i));
        place(f);
        rows.push_back(std::move(f));
    }
    for (int i = 0; i < kNumbers; ++i) {
        FORM_FIELD_DATA f;
        f.id = id;
        // The second id is for the spin button, as on the hand-written page, where the edit gets
        // id and the spin id + 1.
        id += 2;
        f.textId = TextId::PhoneGateway;
        f.kind = FormKind::Spin;
        f.bind = FormElement(&R::numbers, static_cast<std::size_t>(i));
        // The odd fields keep quarter steps: the stored count times 25 gives hundredths, so 3
        // shows as 0.75 and 250 as 62.50. StoreHand divides by the same 25.
        if (i % 2 == 0)
            f.number = {0, 1000, 1};
        else
            f.number = {.minimum = 0, .maximum = 62.5, .step = 0.25, .scale = 25, .decimals = 2};
        place(f);
        rows.push_back(std::move(f));
    }
    const std::vector<FORM_OPTION> entries = ListEntries();
    for (int i = 0; i < kLists; ++i) {
        FORM_FIELD_DATA f;
        f.id = id++;
        f.textId = TextId::CsvChanColPowerLevel;
        f.kind = FormKind::List;
        f.bind = FormElement(&R::lists, static_cast<std::size_t>(i));
        f.options = entries;
        place(f);
        rows.push_back(std::move(f));
    }
    for (int i = 0; i < kTexts; ++i) {
        FORM_FIELD_DATA f;
        f.id = id++;
        f.textId = TextId::CsvChanColName;
        f.kind = FormKind::Edit;
        // Both lambdas hold i by value because they live on in the returned rows after the loop
        // has ended.
        f.bind = FormTextGetSet<R>(
            [i](const R& r) {
                // The limit of nine units keeps the scan inside the array even when a text has no
                // terminator.
                std::size_t len = 0;
                while (len < 9 && r.texts[i][len] != 0)
                    ++len;
                return QString::fromUtf16(r.texts[i], static_cast<qsizetype>(len));
            },
            [i](R& r, const QString& t) {
                // At most eight units and the terminator are copied, which just fills the nine of
                // the field. Without the cut a longer text would run into the next one.
                const std::u16string s = t.left(8).toStdU16String();
                std::memcpy(r.texts[i], s.c_str(), (s.size() + 1) * sizeof(char16_t));
            });
        f.maxLength = 8;
        place(f);
        rows.push_back(std::move(f));
    }
    return rows;
}

// ---- The form page ----

struct FormPage
{
    // Members are destroyed in reverse order, so the form goes first, while the widgets it was
    // built on still exist. Keep page declared ahead of it.
    std::unique_ptr<QWidget> page;
    std::unique_ptr<CPageForm<BENCH_RECORD>> form;
};

// The whole function is the timed open of the form side, so making the row descriptions counts as
// well as building the controls and loading the record.
FormPage OpenForm(const BENCH_RECORD& record)
{
    FormPage p;
    p.page = std::make_unique<QWidget>();
    p.form = std::make_unique<CPageForm<BENCH_RECORD>>(Rows());
    // A layout constructed with a widget belongs to that widget, so nothing else has to delete it.
    p.form->Build(p.page.get(), new QGridLayout(p.page.get()));
    p.form->SetChangeHandler([](int) {});
    p.form->Load(record);
    return p;
}

// ---- The same page written by hand ----

struct HandPage
{
    // The page owns the widgets as their Qt parent, and the pointers below are valid only as long
    // as it lives. The index in each vector is the index in the matching record array.
    std::unique_ptr<QWidget> page;
    std::vector<QCheckBox*> checks;
    std::vector<QLineEdit*> numbers;
    std::vector<QComboBox*> lists;
    std::vector<QLineEdit*> texts;
};

QString Lang(int id)
{
    return Form::Lang(id);
}

// Creates the widgets in the order of Rows, connects their signals and only then loads the values,
// as OpenForm sets its change handler before Load.
HandPage OpenHand(const BENCH_RECORD& r)
{
    HandPage p;
    p.page = std::make_unique<QWidget>();
    QWidget* parent = p.page.get();
    auto* grid = new QGridLayout(parent);
    int id = kFirstId;
    int n = 0;
    // Each field has two grid columns, the label in the even one and the widget in the odd one:
    // field 61 goes to row 20, columns 2 and 3. A check box carries its own text, passes no label
    // and leaves the label column empty.
    auto cell = [&](QLabel* label, QWidget* w) {
        if (label)
            grid->addWidget(label, n / 3, (n % 3) * 2);
        grid->addWidget(w, n / 3, (n % 3) * 2 + 1);
        ++n;
    };
    for (int i = 0; i < kChecks; ++i) {
        auto* box = new QCheckBox(Lang(TextId::ToneOff), parent);
        box->setObjectName(QString::number(id++));
        // The slot does nothing; it is there so that the cost of connecting is part of the
        // measured open.
        QObject::connect(box, &QCheckBox::clicked, box, [] {});
        cell(nullptr, box);
        p.checks.push_back(box);
    }
    for (int i = 0; i < kNumbers; ++i) {
        auto* label = new QLabel(Lang(TextId::PhoneGateway), parent);
        // The edit and its spin button share a container, so the pair takes one grid cell.
        auto* box = new QWidget(parent);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QString::number(id));
        auto* spin = new CSubSpin(box);
        spin->setObjectName(QString::number(id + 1));
        id += 2;
        if (i % 2 == 0)
            spin->SetRange(0, 1000, 1);
        else
            spin->SetRange(0, 62.5, 0.25);
        spin->SetBuddy(edit);
        h->addWidget(edit);
        h->addWidget(spin);
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, spin] { ValidateSpinBuddy(edit, spin, 0); });
        cell(label, box);
        p.numbers.push_back(edit);
    }
    for (int i = 0; i < kLists; ++i) {
        auto* label = new QLabel(Lang(TextId::CsvChanColPowerLevel), parent);
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QString::number(id++));
        for (const FORM_OPTION& o : ListEntries())
            combo->addItem(QString::fromUtf8(o.text), o.data);
        // Connected after the entries are added, because adding the first one already changes the
        // current index. Selecting the loaded value below can still run the slot.
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [] {});
        cell(label, combo);
        p.lists.push_back(combo);
    }
    for (int i = 0; i < kTexts; ++i) {
        auto* label = new QLabel(Lang(TextId::CsvChanColName), parent);
        auto* edit = new CSubEdit(parent);
        edit->setObjectName(QString::number(id++));
        edit->setMaxLength(8);
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [] {});
        cell(label, edit);
        p.texts.push_back(edit);
    }
    // Load.
    for (int i = 0; i < kChecks; ++i)
        p.checks[static_cast<std::size_t>(i)]->setChecked(r.checks[i] != 0);
    for (int i = 0; i < kNumbers; ++i) {
        // An odd entry of 15 becomes 375 hundredths and is shown with two decimals, as 3.75.
        const QString shown = i % 2 == 0 ? QString::number(r.numbers[i]) : NumberText::FormatUnits(r.numbers[i] * 25, 2);
        p.numbers[static_cast<std::size_t>(i)]->setText(shown);
    }
    for (int i = 0; i < kLists; ++i)
        ComboSelectByData(p.lists[static_cast<std::size_t>(i)], r.lists[i]);
    for (int i = 0; i < kTexts; ++i) {
        std::size_t len = 0;
        while (len < 9 && r.texts[i][len] != 0)
            ++len;
        p.texts[static_cast<std::size_t>(i)]->setText(QString::fromUtf16(r.texts[i], static_cast<qsizetype>(len)));
    }
    return p;
}

// Reads the widgets back into the record, undoing the load in OpenHand. A number out of range or a
// negative list value leaves the record's old entry as it is.
void StoreHand(const HandPage& p, BENCH_RECORD& r)
{
    for (int i = 0; i < kChecks; ++i)
        r.checks[i] = p.checks[static_cast<std::size_t>(i)]->isChecked() ? 1 : 0;
    for (int i = 0; i < kNumbers; ++i) {
        const QString text = p.numbers[static_cast<std::size_t>(i)]->text();
        if (i % 2 == 0) {
            const std::int64_t v = NumberText::LeadingInteger(text);
            if (v >= 0 && v <= 1000)
                r.numbers[i] = static_cast<std::uint16_t>(v);
        } else {
            // The text is scaled to hundredths before it is divided by the step: 3.75 gives 375
            // and is stored as 15. The division drops a remainder, so 3.80 is stored as 15 too.
            const std::int64_t units = NumberText::ScaleToUnits(NumberText::LeadingDecimal(text), 100);
            if (units >= 0 && units <= 6250)
                r.numbers[i] = static_cast<std::uint16_t>(units / 25);
        }
    }
    for (int i = 0; i < kLists; ++i) {
        const int data = ComboGetSelData(p.lists[static_cast<std::size_t>(i)]);
        if (data >= 0)
            r.lists[i] = static_cast<std::uint8_t>(data);
    }
    for (int i = 0; i < kTexts; ++i) {
        const std::u16string s = p.texts[static_cast<std::size_t>(i)]->text().left(8).toStdU16String();
        std::memcpy(r.texts[i], s.c_str(), (s.size() + 1) * sizeof(char16_t));
    }
}

// Sorts its own copy, so the caller's figures stay in run order. With an even count it takes the
// upper of the two middle values, and with none it gives 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double TimeMs(const std::function<void()>& step)
{
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when the application object is created, so it has to be set
    // before that. A platform already chosen in the environment is kept.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const auto programFolder = MakeBenchProgramFolder("bench_page_forms");
    if (!programFolder)
        return 1;

    const BENCH_RECORD sample = Sample();
    if (Rows().size() != 150) {
        std::cerr << "the form has " << Rows().size() << " fields, not 150\n";
        return 1;
    }
    // One warm-up of each, then the two in turn.
    { OpenForm(sample); OpenHand(sample); }
    const int kRuns = BenchRuns(31);
    std::vector<double> formOpen, formStore, handOpen, handStore, ratios;
    for (int run = 0; run < kRuns; ++run) {
        // Both pages are declared outside the timed lambdas, so they are torn down at the end of
        // the run, where no figure includes it.
        FormPage f;
        BENCH_RECORD fr{};
        const double fo = TimeMs([&] { f = OpenForm(sample); });
        // A form stores the rows the user changed; here every row is, as
        // on the hand-written page, which stores every field.
        for (const FORM_FIELD_DATA& row : Rows())
            f.form->MarkRowChanged(row.id);
        // Within the loop fs is this time and hides the namespace alias of the same name, which is
        // used again after the loop.
        const double fs = TimeMs([&] { f.form->Store(fr); });
        HandPage h;
        BENCH_RECORD hr{};
        const double ho = TimeMs([&] { h = OpenHand(sample); });
        const double hs = TimeMs([&] { StoreHand(h, hr); });
        // Checked before the figures are kept, so a page that skips a field cannot pass for a fast
        // one. Both targets start zeroed, so a field left unstored differs from the sample
        // wherever that is not zero.
        if (std::memcmp(&fr, &sample, sizeof fr) != 0 || std::memcmp(&hr, &sample, sizeof hr) != 0) {
            std::cerr << "a page did not give back the record it showed\n";
            return 1;
        }
        formOpen.push_back(fo);
        formStore.push_back(fs);
        handOpen.push_back(ho);
        handStore.push_back(hs);
        // Each run's pair is measured back to back, so a burst of load on the
        // shared machine touches both sides of its ratio alike.
        ratios.push_back((fo + fs) / std::max(1e-9, ho + hs));
    }
    // With an error code remove_all reports a failure there instead of throwing, and the results
    // are still printed.
    std::error_code ec;
    fs::remove_all(*programFolder, ec);

    std::cout << "form_fields: 150\n";
    std::cout << "form_open_ms: " << Median(formOpen) << "\n";
    std::cout << "form_store_ms: " << Median(formStore) << "\n";
    std::cout << "hand_open_ms: " << Median(handOpen) << "\n";
    std::cout << "hand_store_ms: " << Median(handStore) << "\n";
    // This is the median of the ratios of the single runs and can differ from the ratio of the
    // medians printed above.
    std::cout << "form_vs_hand_ratio: " << Median(ratios) << "\n";
    return 0;
}
