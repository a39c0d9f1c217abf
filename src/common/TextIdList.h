#pragma once
// The numbered interface texts are listed by library, one header per family
// (common/TextIds<Family>.h, each with its X-list RADIO_TEXT_IDS_<FAMILY>):
// a source includes the headers whose TextId names it uses, so a new text
// rebuilds only the sources of its family. scripts/split_text_ids.py places
// each id in the header of the libraries that name it.

#define RADIO_TEXT_ID_CONSTANT(name, id) inline constexpr int name = id;
