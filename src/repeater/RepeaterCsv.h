#pragma once
// The repeater CSV file and the template copy; the operations themselves are
// RepeaterData::ExportCsv, ImportCsv, SaveCopyAs and ImportTemplate
// (RepeaterData.h).
//
// The CSV file is UTF-16LE text starting with FF FE, lines ending in CR LF,
// every field followed by a comma except the block end words COMMON_END and
// NET_END. A value that holds a comma or a quote mark is quoted as a
// spreadsheet quotes it; a line break cannot stand in a value, so the export
// writes a blank in its place. The import reads lines that end in LF alone
// as well.
//
//   line 1    text 90055, model, lower band MHz, upper band MHz, band index,
//             program version
//   line 3    captions (labels only)
//   line 4    COMMON_BEGIN, sn, workmode, 5 hang times, COMMON_END
//   line 6    captions
//   line 7    NET_BEGIN, use_dhcp, local_ip, mask_ip, gateway_ip,
//             use_as_server, server_ip, server_port, local_port, NET_END
//   line 9    CHANNEL_BEGIN
//   line 10   captions
//   then      one row per channel, kRepeaterCsvChannelKeys in order
//   last      CHANNEL_END
//
// A missing or empty value is written as "0"; only the serial number is
// written as it stands, so an empty one is an empty field, and the import
// reads the common block by position to take it back.
#include <array>
#include <string>
#include <string_view>
#include <vector>

// The fields of text between the separator characters, in order. A run of
// separators counts as one, so empty fields do not appear.
std::vector<std::u16string> SplitTokens(std::u16string_view text, std::u16string_view separators);

// The language keys of the caption lines: the common block (its first key
// names the block), the network block (likewise) and the channel block.
inline constexpr std::array<const char*, 13> kRepeaterCsvCommonCaptionKeys = {
    "genset", "softversion", "device_id", "language", "workalone", "network", "workmode",
    "type_of_vocoder", "type_of_repeater", "ghangtime", "phangtime", "ehangtime", "changtime",
};
inline constexpr std::array<const char*, 9> kRepeaterCsvNetCaptionKeys = {
    "netset", "dhcp", "local_ip", "mask", "gateway", "asserver", "server_ip", "server_port", "local_port",
};
inline constexpr std::array<const char*, 13> kRepeaterCsvChannelCaptionKeys = {
    "chn_name", "chn_type", "send_freq.", "recv_freq.", "send_pow.", "band_width.", "color_code.",
    "csstypetx.", "cdcsscodetx.", "ctcssfreqtx.", "csstyperx.", "cdcsscoderx.", "ctcssfreqrx.",
};

// The keys of the 18 columns of a channel row.
inline constexpr std::array<const char*, 18> kRepeaterCsvChannelKeys = {
    "chn_name", "type", "send_freq", "recv_freq", "pow_level", "band_width",
    "cc", "css_type_tx", "cdcss_code_tx", "ctcss_freq_tx", "css_type_rx",
    "cdcss_code_rx", "ctcss_freq_rx", "ctc_dcs_type_rx", "rxcss_group_id",
    "digital_encrypt_key_id_1", "digital_encrypt_key_id_2", "txcss_mode",
};
