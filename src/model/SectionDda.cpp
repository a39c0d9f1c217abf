// DDA templates (node /24): up to ten template files chosen on the DDA
// template page, carried whole in the configuration file.
//
// /24/1 (84 bytes, kDdaTemplateLayout): the template count, the selection
// (0 none, k template k) and an entry per stored template; the entries of no
// stored template are 0xFF.
// /24/(i + 2): the whole contents of stored template i, the bytes of the
// template file as they stand (no record: the file's own bytes, of the
// file's own length).
//
// Saving reads every template file again from its path; a template whose
// file has gone or changed its length is left out. Loading re-creates the
// templates as files in the program folder, each named after the name held
// at bytes 8-23 of its contents; the files are written only once the whole
// load has succeeded (CommitLoadedFiles).
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/RecordLayout.h"
#include "model/SectionFileBytes.h"

namespace {

constexpr char kRecordPath[] = "/24/1";
constexpr std::uint16_t kRecordId = 1;
constexpr std::size_t kRecordSize = 84;
// The record holds ten templates; a node holds at most 65535 bytes.
constexpr int kMaxTemplates = 10;

// The /24/1 record as stored: the templates that were stored, in order.
struct DDA_TEMPLATE_ENTRY_DATA
{
    std::uint32_t head;     // the template's first four bytes
    std::uint32_t length;   // the template's length
};

struct DDA_TEMPLATE_RECORD_DATA
{
    std::uint16_t count;
    std::uint16_t selection;
    DDA_TEMPLATE_ENTRY_DATA entries[kMaxTemplates];
};

RECORD_LAYOUT(kDdaTemplateEntryLayout, DDA_TEMPLATE_ENTRY_DATA, 8,
              RL_NUM(0, 4, head),
              RL_NUM(4, 4, length));

RECORD_LAYOUT(kDdaTemplateLayout, DDA_TEMPLATE_RECORD_DATA, kRecordSize,
              RL_NUM(0, 2, count),
              RL_NUM(2, 2, selection),
              RL_RECORDS(4, entries, kDdaTemplateEntryLayout, DDA_TEMPLATE_ENTRY_DATA, 8));

constexpr const record_layout::Layout* kLayouts[] = {&kDdaTemplateEntryLayout, &kDdaTemplateLayout};
constexpr std::uint32_t kMaxTemplateLength = 65535;
// Where a template holds its name: 8 UTF-16 units.
constexpr std::size_t kNameOffset = 8;
constexpr std::size_t kNameBytes = 16;

std::uint16_t TemplateNodeId(int index)
{
    return static_cast<std::uint16_t>(index + 2);
}

std::string TemplateNodePath(int index)
{
    return "/24/" + std::to_string(TemplateNodeId(index));
}

// The selection as stored beside `count` templates: a selection beyond them
// becomes the first template, or none when there is none.
std::uint16_t SelectionWithin(std::uint16_t selection, int count)
{
    if (selection <= count)
        return selection;
    return count > 0 ? 1 : 0;
}

// The name a template file takes in the program folder: the name held in its
// contents reduced to a plain file name (nothing up to the last path
// separator or drive colon, and no parent or current folder).
std::u16string TemplateFileName(const std::vector<std::uint8_t>& contents)
{
    std::u16string name;
    if (contents.size() > kNameOffset)
        name = section_bytes::TextFromBytes(contents.data() + kNameOffset,
                                            std::min(kNameBytes, contents.size() - kNameOffset));
    const std::size_t cut = name.find_last_of(u"/\\:");
    if (cut != std::u16string::npos)
        name.erase(0, cut + 1);
    if (name == u"." || name == u"..")
        name.clear();
    return name + u".dda";
}

enum class TemplateRead
{
    Gone,     // no file any more, or its length changed: left out
    Failed,   // the file is there but cannot be read
    Complete,
};

// Whether a template's file is still there: Complete when it is, Gone when
// there is no such file, Failed when the file system cannot tell.
TemplateRead TemplateFilePresence(const std::u16string& path)
{
    if (path.empty())
        return TemplateRead::Gone;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(ToFsPath(path), ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return TemplateRead::Gone;
    if (ec)
        return TemplateRead::Failed;
    return std::filesystem::is_regular_file(status) ? TemplateRead::Complete : TemplateRead::Gone;
}

// The whole contents of a template file that must be exactly `length` bytes
// (at most kMaxTemplateLength).
TemplateRead ReadTemplateFile(const std::u16string& path, std::uint32_t length,
                              std::vector<std::uint8_t>& contents)
{
    // One byte more than expected tells a longer file.
    contents.assign(static_cast<std::size_t>(length) + 1, 0);
    const int got = CBaseUtil::ReadFileToBuffer(path, contents.data(), static_cast<int>(contents.size()));
    if (got < 0)
        return TemplateRead::Failed;
    if (static_cast<std::uint32_t>(got) != length)
        return TemplateRead::Gone;
    contents.resize(length);
    return TemplateRead::Complete;
}

} // namespace

std::span<const record_layout::Layout* const> record_layout::DdaLayouts()
{
    return kLayouts;
}

void CMachineData::SetDefaultDdaTemplates()
{
    DDA_TEMPLATE_DATA& dda = m_DdaTemplates;
    dda.template_count = 0;
    dda.template_selected = 0;
    std::fill(std::begin(dda.template_head), std::end(dda.template_head), 0u);
    std::fill(std::begin(dda.template_length), std::end(dda.template_length), 0u);
    for (std::u16string& path : dda.template_path)
        path.clear();
}

bool CMachineData::WriteDdaTemplates(std::uint32_t parent)
{
    const DDA_TEMPLATE_DATA& dda = m_DdaTemplates;
    const int count = std::min<int>(dda.template_count, kMaxTemplates);
    DDA_TEMPLATE_RECORD_DATA record;
    std::memset(&record, 0xFF, sizeof record);
    std::vector<std::vector<std::uint8_t>> stored;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t length = dda.template_length[i];
        const TemplateRead presence = TemplateFilePresence(dda.template_path[i]);
        if (presence == TemplateRead::Failed)
            return false;
        if (presence == TemplateRead::Gone)
            continue;
        // A template too long for its node cannot be stored: the save fails
        // rather than drop it.
        if (length > kMaxTemplateLength)
            return false;
        std::vector<std::uint8_t> contents;
        const TemplateRead read = ReadTemplateFile(dda.template_path[i], length, contents);
        if (read == TemplateRead::Failed)
            return false;
        if (read == TemplateRead::Gone)
            continue;
        record.entries[stored.size()] = DDA_TEMPLATE_ENTRY_DATA{dda.template_head[i], length};
        stored.push_back(std::move(contents));
    }
    const int storedCount = static_cast<int>(stored.size());
    record.count = static_cast<std::uint16_t>(storedCount);
    record.selection = SelectionWithin(dda.template_selected, storedCount);
    if (!record_layout::WriteItem(m_pFile, parent, kRecordId, kDdaTemplateLayout, record))
        return false;

    for (int i = 0; i < storedCount; ++i) {
        // An empty template still gets its (empty, written) node.
        static const std::uint8_t kNoBytes = 0;
        const std::uint8_t* data = stored[i].empty() ? &kNoBytes : stored[i].data();
        if (!section_bytes::WriteDataNode(m_pFile, parent, TemplateNodeId(i), data, stored[i].size()))
            return false;
    }
    return true;
}

bool CMachineData::ReadDdaTemplates()
{
    SetDefaultDdaTemplates();
    m_LoadedFiles.clear();

    DDA_TEMPLATE_RECORD_DATA record;
    switch (record_layout::ReadItem(m_pFile, TreeFileFindNode(m_pFile, kRecordPath), kDdaTemplateLayout, record)) {
    case section_bytes::ItemRead::Missing:
        return true;
    case section_bytes::ItemRead::Short:
        return false;
    case section_bytes::ItemRead::Complete:
        break;
    }
    const std::uint16_t count = record.count;
    const std::uint16_t selection = record.selection;
    if (count == 0)
        return true;
    if (count > kMaxTemplates)
        return false;

    DDA_TEMPLATE_DATA loaded;
    std::vector<LOADED_FILE_DATA> files;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t head = record.entries[i].head;
        const std::uint32_t length = record.entries[i].length;
        if (length > kMaxTemplateLength)
            return false;
        const std::uint32_t node = TreeFileFindNode(m_pFile, TemplateNodePath(i));
        if (node == 0 || TreeFileNodeLength(m_pFile, node) != static_cast<std::int64_t>(length))
            return false;
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(m_pFile->Bytes().data() + node);
        if ((header.flags & kTreeNodeDataValid) == 0)
            return false;
        std::vector<std::uint8_t> contents(length);
        if (TreeFileReadNodeData(m_pFile, node, contents.data(), contents.size())
            != static_cast<std::int64_t>(length))
            return false;

        loaded.template_head[i] = head;
        loaded.template_length[i] = length;
        loaded.template_path[i] = AppFilePath(TemplateFileName(contents));
        files.push_back(LOADED_FILE_DATA{loaded.template_path[i], std::move(contents)});
    }

    DDA_TEMPLATE_DATA& dda = m_DdaTemplates;
    dda.template_count = count;
    dda.template_selected = SelectionWithin(selection, count);
    for (int i = 0; i < count; ++i) {
        dda.template_head[i] = loaded.template_head[i];
        dda.template_length[i] = loaded.template_length[i];
        dda.template_path[i] = std::move(loaded.template_path[i]);
    }
    m_LoadedFiles = std::move(files);
    return true;
}

bool CMachineData::CommitLoadedFiles()
{
    std::vector<LOADED_FILE_DATA> files;
    files.swap(m_LoadedFiles);
    for (const LOADED_FILE_DATA& file : files) {
        const int size = static_cast<int>(file.contents.size());
        if (CBaseUtil::WriteBufferToFile(file.path, file.contents.data(), size) != size)
            return false;
    }
    return true;
}
