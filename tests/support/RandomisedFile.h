#pragma once
// A configuration file whose records hold random values: the written data
// nodes of a saved image (all but the root and the radio information node
// /1, which names the model) get values of their own length and a fresh
// checksum, so the file passes the checksum test and the loader has to
// repair what the records hold. The same seed gives the same file.
//
// The nodes are randomised a family at a time (the children of one parent
// together): every byte at random, a family whose random bytes the loader
// refuses as a whole (a record number out of its range, say) left as saved;
// or, field by field, every family drawn so: each field of its records (the
// rows of the record layout where only one layout has the node's size, else
// runs of one or two bytes) takes a value drawn from 0, all bits set, the
// saved value, one above or below it, a small number and a random one, so
// values in range, at the limits and out of range all come. The fields the
// loader takes are kept, found by halving the refused set of fields (within
// a budget of loads per family); a field the loader refuses keeps its saved
// value. So every field of every family gets values, even where a whole
// random record would be refused. MarkTextFields gives, the same way, every
// text field a text of its own of the field's full length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/RecordLayout.h"
#include "model/TreeFile.h"

namespace randomised_file {

// True when the loader takes the image.
using LoadCheck = std::function<bool(const std::vector<std::uint8_t>&)>;

// What a randomised file holds: how many families took random bytes whole,
// how many were drawn field by field, and how many fields got a value of
// their own that way.
struct RANDOMISED_COUNTS
{
    int families = 0;       // families randomised whole
    int fieldFamilies = 0;  // families drawn field by field
    int fields = 0;         // fields drawn (field by field) and kept
    int refusedFields = 0;  // fields the loader refused, left as saved
};

namespace detail {

// Bytes [offset, offset + width) of a node's data.
struct FIELD_SPAN
{
    std::uint32_t node;
    std::size_t offset;
    std::size_t width;
    bool text = false;  // a text row's UTF-16 units
};

inline std::vector<std::uint32_t> Children(CTreeFile& image, std::uint32_t parent)
{
    std::vector<std::uint32_t> nodes;
    for (std::uint32_t node = TreeFileFirstChild(&image, parent, kTreeStateAny); node != 0;
         node = TreeFileNextSibling(&image, node, kTreeStateAny))
        nodes.push_back(node);
    return nodes;
}

// The fields of one record of the layout at base, nested records included;
// constant fills are left out (they hold no value of their own).
inline void LayoutFields(const record_layout::Layout& layout, std::uint32_t node, std::size_t base,
                         std::vector<FIELD_SPAN>& spans)
{
    using record_layout::RowKind;
    for (const record_layout::Row& row : layout.Rows()) {
        const std::size_t at = base + row.offset;
        switch (row.kind) {
        case RowKind::Number:
            for (std::size_t k = 0; k < row.count; ++k)
                spans.push_back({node, at + k * row.width, row.width});
            break;
        case RowKind::Bits:
            spans.push_back({node, at, 1});
            break;
        case RowKind::Text:
            spans.push_back({node, at, row.FileBytes(), true});
            break;
        case RowKind::Raw:
            spans.push_back({node, at, row.FileBytes()});
            break;
        case RowKind::Records:
            if (row.nested != nullptr)
                for (std::size_t k = 0; k < row.count; ++k)
                    LayoutFields(*row.nested, node, at + k * row.argument, spans);
            break;
        case RowKind::Fill:
        case RowKind::FillBits:
            break;
        }
    }
}

// The one layout whose records a node of `length` bytes holds: a layout of
// exactly that size, else one whose size divides it (several records back to
// back); null when no layout, or more than one, fits: a size many records
// share (48 bytes: the GPS block, the emergency systems, the PDT call keys
// and more) says nothing about which of them the node holds.
inline const record_layout::Layout* OnlyLayoutOf(std::size_t length)
{
    static const std::vector<const record_layout::Layout*> layouts = record_layout::AllLayouts();
    const auto only = [&](auto fits) -> const record_layout::Layout* {
        const record_layout::Layout* found = nullptr;
        int count = 0;
        for (const record_layout::Layout* layout : layouts)
            if (fits(*layout)) {
                found = layout;
                ++count;
            }
        return count == 1 ? found : nullptr;
    };
    bool anyExact = false;
    for (const record_layout::Layout* layout : layouts)
        anyExact = anyExact || layout->fileSize == length;
    if (anyExact)
        return only([&](const record_layout::Layout& l) { return l.fileSize == length; });
    return only([&](const record_layout::Layout& l) { return l.fileSize >= 8 && length % l.fileSize == 0; });
}

// The fields of a node of `length` bytes: the rows of its layout where only
// one fits (OnlyLayoutOf), else runs of one or two bytes (the width drawn
// for the node), so that byte fields and 16-bit numbers both take values
// near their saved ones.
inline std::vector<FIELD_SPAN> NodeFields(std::uint32_t node, std::size_t length, std::mt19937& random)
{
    std::vector<FIELD_SPAN> spans;
    if (const record_layout::Layout* match = OnlyLayoutOf(length)) {
        for (std::size_t base = 0; base + match->fileSize <= length; base += match->fileSize)
            LayoutFields(*match, node, base, spans);
        return spans;
    }
    const std::size_t width = 1 + random() % 2;
    for (std::size_t i = 0; i < length; i += width)
        spans.push_back({node, i, std::min(width, length - i)});
    return spans;
}

// A value for a field: 0, all bits set, the saved value, one above or below
// it, a small number or a random one (texts and runs of bytes: random bytes,
// all 0xFF or the saved bytes).
inline void DrawField(std::uint8_t* bytes, std::size_t width, std::mt19937& random)
{
    const unsigned kind = random() % 7;
    if (width > 8) {
        for (std::size_t i = 0; i < width; ++i)
            bytes[i] = kind < 2 ? 0xFF : kind < 4 ? bytes[i] : static_cast<std::uint8_t>(random());
        return;
    }
    std::uint64_t saved = 0;
    for (std::size_t i = 0; i < width; ++i)
        saved |= std::uint64_t{bytes[i]} << (8 * i);
    const std::uint64_t all = width >= 8 ? ~0ULL : (1ULL << (8 * width)) - 1;
    std::uint64_t value = 0;
    switch (kind) {
    case 0: value = 0; break;
    case 1: value = all; break;
    case 2: value = saved; break;
    case 3: value = saved + 1; break;
    case 4: value = saved - 1; break;
    case 5: value = 1 + random() % 3; break;
    default: value = (std::uint64_t{random()} << 32) | random(); break;
    }
    value &= all;
    for (std::size_t i = 0; i < width; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The node data of every node a set of fields reaches.
class CFamilyData
{
public:
    CFamilyData(CTreeFile& image, const std::vector<std::uint32_t>& nodes) : m_Image(&image)
    {
        for (std::uint32_t node : nodes) {
            const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
            std::vector<std::uint8_t> data(header.length);
            TreeFileReadNodeData(&image, node, data.data(), data.size());
            m_Nodes.push_back(node);
            m_Data.push_back(std::move(data));
        }
    }
    std::vector<std::uint8_t>& Of(std::uint32_t node)
    {
        return m_Data[static_cast<std::size_t>(std::find(m_Nodes.begin(), m_Nodes.end(), node) - m_Nodes.begin())];
    }
    void Write()
    {
        for (std::size_t i = 0; i < m_Nodes.size(); ++i)
            TreeFileWriteNodeData(m_Image, m_Nodes[i], m_Data[i].data(), m_Data[i].size());
    }

private:
    CTreeFile* m_Image;
    std::vector<std::uint32_t> m_Nodes;
    std::vector<std::vector<std::uint8_t>> m_Data;
};

// How fields take values other than DrawField's: which fields take one, and
// the value (written over the field's saved bytes).
struct FIELD_DRAW
{
    std::function<bool(const FIELD_SPAN& field)> takes;
    std::function<void(const FIELD_SPAN& field, std::uint8_t* bytes)> draw;
    // The fields of a node holding `data`, when not NodeFields'.
    std::function<std::vector<FIELD_SPAN>(std::uint32_t node, const std::vector<std::uint8_t>& data)> fields;
};

// The text fields of a node of `length` bytes whose data is `data`: those
// of the one layout that fits it (OnlyLayoutOf), else the text rows of the
// layouts of exactly that size whose saved bytes read as a text (units of
// printable characters, an end mark, unused units): several records share
// a size (the channel records of each kind, say).
inline std::vector<FIELD_SPAN> TextFieldsOf(std::uint32_t node, const std::vector<std::uint8_t>& data)
{
    const std::size_t length = data.size();
    std::vector<FIELD_SPAN> spans;
    if (const record_layout::Layout* match = OnlyLayoutOf(length)) {
        for (std::size_t base = 0; base + match->fileSize <= length; base += match->fileSize)
            LayoutFields(*match, node, base, spans);
    } else {
        static const std::vector<const record_layout::Layout*> layouts = record_layout::AllLayouts();
        const auto readsAsText = [&data](const FIELD_SPAN& f) {
            bool printable = false;
            for (std::size_t i = f.offset; i + 1 < f.offset + f.width; i += 2) {
                const unsigned unit = data[i] | (data[i + 1] << 8);
                if (unit == 0 || unit == 0xFFFF)
                    continue;
                if (unit < 0x20 || (unit > 0x7E && unit < 0x4E00))
                    return false;
                printable = true;
            }
            return printable;
        };
        for (const record_layout::Layout* layout : layouts) {
            if (layout->fileSize != length)
                continue;
            std::vector<FIELD_SPAN> own;
            LayoutFields(*layout, node, 0, own);
            for (const FIELD_SPAN& f : own)
                if (f.text && readsAsText(f)
                    && std::none_of(spans.begin(), spans.end(), [&](const FIELD_SPAN& g) {
                           return f.offset < g.offset + g.width && g.offset < f.offset + f.width;
                       }))
                    spans.push_back(f);
        }
    }
    spans.erase(std::remove_if(spans.begin(), spans.end(), [](const FIELD_SPAN& f) { return !f.text; }),
                spans.end());
    return spans;
}

// Draws every field of the family's nodes and keeps what the loader takes:
// the drawn fields go in together; a refused set is halved and each half
// tried, until a refused field stands alone (it keeps its saved value) or
// the family's budget of loads is spent (what is left untried keeps its
// saved values). own, when given, says which fields take a value and gives
// it (else every field takes one of DrawField's).
inline void DrawFieldByField(CTreeFile& image, const std::vector<std::uint32_t>& nodes, std::mt19937& random,
                             const LoadCheck& loads, RANDOMISED_COUNTS& counts, const FIELD_DRAW* own = nullptr)
{
    std::vector<FIELD_SPAN> fields;
    for (std::uint32_t node : nodes) {
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
        std::vector<FIELD_SPAN> spans;
        if (own != nullptr && own->fields) {
            std::vector<std::uint8_t> data(header.length);
            TreeFileReadNodeData(&image, node, data.data(), data.size());
            spans = own->fields(node, data);
        } else {
            spans = NodeFields(node, header.length, random);
        }
        if (own != nullptr)
            spans.erase(std::remove_if(spans.begin(), spans.end(),
                                       [own](const FIELD_SPAN& span) { return !own->takes(span); }),
                        spans.end());
        fields.insert(fields.end(), spans.begin(), spans.end());
    }
    if (fields.empty())
        return;
    CFamilyData kept(image, nodes);
    // The drawn value of every field.
    std::vector<std::vector<std::uint8_t>> drawn(fields.size());
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const std::vector<std::uint8_t>& data = kept.Of(fields[f].node);
        drawn[f].assign(data.begin() + static_cast<std::ptrdiff_t>(fields[f].offset),
                        data.begin() + static_cast<std::ptrdiff_t>(fields[f].offset + fields[f].width));
        if (own != nullptr)
            own->draw(fields[f], drawn[f].data());
        else
            DrawField(drawn[f].data(), fields[f].width, random);
    }
    int budget = 40;
    int taken = 0;
    // Tries fields [from, to) over what is kept so far.
    std::function<void(std::size_t, std::size_t)> tryFields = [&](std::size_t from, std::size_t to) {
        if (from >= to || budget <= 0)
            return;
        CFamilyData trial = kept;
        bool differs = false;
        for (std::size_t f = from; f < to; ++f) {
            std::vector<std::uint8_t>& data = trial.Of(fields[f].node);
            differs = differs || !std::equal(drawn[f].begin(), drawn[f].end(),
                                             data.begin() + static_cast<std::ptrdiff_t>(fields[f].offset));
            std::copy(drawn[f].begin(), drawn[f].end(), data.begin() + static_cast<std::ptrdiff_t>(fields[f].offset));
        }
        if (!differs)
            return;
        trial.Write();
        --budget;
        if (loads(image.Bytes())) {
            kept = trial;
            taken += static_cast<int>(to - from);
            return;
        }
        kept.Write();
        if (to - from == 1) {
            ++counts.refusedFields;
            return;
        }
        const std::size_t middle = from + (to - from) / 2;
        tryFields(from, middle);
        tryFields(middle, to);
    };
    tryFields(0, fields.size());
    kept.Write();
    if (taken > 0) {
        ++counts.fieldFamilies;
        counts.fields += taken;
    }
}

inline void RandomiseFamilies(CTreeFile& image, std::uint32_t parent, bool top, std::mt19937& random,
                              const LoadCheck& loads, bool fieldByField, RANDOMISED_COUNTS& counts)
{
    const std::vector<std::uint32_t> children = Children(image, parent);
    const std::vector<std::uint8_t> saved = image.Bytes();
    std::vector<std::uint32_t> written;
    for (std::uint32_t node : children) {
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
        if ((top && header.id == 1) || (header.flags & kTreeNodeDataValid) == 0 || header.length == 0)
            continue;
        std::vector<std::uint8_t> data(header.length);
        for (std::uint8_t& byte : data)
            byte = static_cast<std::uint8_t>(random());
        TreeFileWriteNodeData(&image, node, data.data(), data.size());
        written.push_back(node);
    }
    if (!written.empty()) {
        if (fieldByField) {
            // Every field drawn, whether or not the loader would take the
            // family's random bytes whole.
            image.Assign(saved);
            DrawFieldByField(image, written, random, loads, counts);
        } else if (loads(image.Bytes())) {
            ++counts.families;
        } else {
            image.Assign(saved);
        }
    }
    for (std::uint32_t node : children) {
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
        if (!(top && header.id == 1))
            RandomiseFamilies(image, node, false, random, loads, fieldByField, counts);
    }
}

// Gives every text field of every family of nodes under parent its own
// text, keeping what the loader takes (DrawFieldByField).
inline void MarkFamilies(CTreeFile& image, std::uint32_t parent, bool top, std::mt19937& random,
                         const LoadCheck& loads, const FIELD_DRAW& own, RANDOMISED_COUNTS& counts)
{
    const std::vector<std::uint32_t> children = Children(image, parent);
    std::vector<std::uint32_t> written;
    for (std::uint32_t node : children) {
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
        if (!(top && header.id == 1) && (header.flags & kTreeNodeDataValid) != 0 && header.length != 0)
            written.push_back(node);
    }
    if (!written.empty())
        DrawFieldByField(image, written, random, loads, counts, &own);
    for (std::uint32_t node : children) {
        const TREE_NODE_HEADER_DATA header = TreeNodeHeaderFromBytes(image.Bytes().data() + node);
        if (!(top && header.id == 1))
            MarkFamilies(image, node, false, random, loads, own, counts);
    }
}

} // namespace detail

// The saved file with every family of data nodes randomised as far as the
// loader takes it (see above; without fieldByField a family the loader
// refuses whole is left as saved); *counts, when given, says how much was
// drawn.
inline std::vector<std::uint8_t> RandomiseDataNodes(const std::vector<std::uint8_t>& saved, std::uint32_t seed,
                                                    const LoadCheck& loads, RANDOMISED_COUNTS* counts = nullptr,
                                                    bool fieldByField = true)
{
    CTreeFile image(saved);
    std::mt19937 random(seed);
    RANDOMISED_COUNTS drawn;
    detail::RandomiseFamilies(image, kTreeRootHandle, true, random, loads, fieldByField, drawn);
    if (counts != nullptr)
        *counts = drawn;
    return image.Bytes();
}

// The saved file with every text field of every record (TextFieldsOf)
// holding a text of its own of the field's full length: text(serial, units)
// gives the serial-th field's text of `units` UTF-16 units. A field the
// loader refuses so keeps its saved text.
inline std::vector<std::uint8_t> MarkTextFields(const std::vector<std::uint8_t>& saved,
                                                const std::function<std::u16string(int serial, std::size_t units)>& text,
                                                const LoadCheck& loads, RANDOMISED_COUNTS* counts = nullptr)
{
    CTreeFile image(saved);
    std::mt19937 random(1);
    int serial = 0;
    detail::FIELD_DRAW own;
    own.takes = [](const detail::FIELD_SPAN& field) { return field.text; };
    own.fields = detail::TextFieldsOf;
    own.draw = [&](const detail::FIELD_SPAN& field, std::uint8_t* bytes) {
        const std::size_t units = field.width / 2;
        const std::u16string t = text(serial++, units);
        for (std::size_t i = 0; i < units; ++i) {
            const char16_t unit = i < t.size() ? t[i] : char16_t{0};
            bytes[2 * i] = static_cast<std::uint8_t>(unit & 0xFF);
            bytes[2 * i + 1] = static_cast<std::uint8_t>(unit >> 8);
        }
    };
    RANDOMISED_COUNTS drawn;
    detail::MarkFamilies(image, kTreeRootHandle, true, random, loads, own, drawn);
    if (counts != nullptr)
        *counts = drawn;
    return image.Bytes();
}

} // namespace randomised_file
