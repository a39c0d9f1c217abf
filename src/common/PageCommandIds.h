/*
 * Gives each page command a compile-time number, grouped by subject, and holds no state or logic.
 * Because the constants are inline constexpr, any number of source files can include them without
 * a double definition, and they can serve as case labels. Nothing here checks that the numbers
 * differ: two equal constants would compile, and a clash would show only where something compares
 * them, such as a switch with both as labels. The numbers run from 32774 to 34050, which fits an
 * unsigned 16-bit value but not a signed one: 32774 stored in a signed 16-bit field reads back as
 * -32762.
 */
#pragma once
// The command ids that open a page. Every page command is named here, and
// only here; the page catalogue's rows (which make the page command table
// and place the pages in the trees and the menu) and the tests name the
// constants. The numbers are the program's own and never change; a new page
// command takes the next number above the highest in use (the highest
// constant of this file), below 57344. An "_ALT" id is a second command of
// the same page that no menu or tree entry sends today but that the page's
// row keeps.

// Channels, zones and lists
inline constexpr int ID_PAGE_ANALOG_CHANNELS = 32862;
// This is the one _ALT number that lies above its page's main number (32871 against 32862); the
// others lie below theirs. Which of two ids is the second one can be told only from the name, not
// by comparing the numbers.
inline constexpr int ID_PAGE_ANALOG_CHANNELS_ALT = 32871;
inline constexpr int ID_PAGE_DIGITAL_CHANNELS = 32934;
// The highest number in use here, so the next new page command takes 34051. Numbers such as 34048
// and 34049 have no constant in this list but lie below the mark, so they are not to be taken.
// Once a higher constant is added, that one becomes the mark to count from.
inline constexpr int ID_PAGE_LEADER_PRIORITY_CALL = 34050;
inline constexpr int ID_PAGE_ROAM_LISTS = 33989;
inline constexpr int ID_PAGE_SCAN_LISTS = 32855;
inline constexpr int ID_PAGE_ZONES = 32859;
inline constexpr int ID_PAGE_ZONE_LIST = 33991;

// General settings, keys and menus
inline constexpr int ID_PAGE_ACCESSORIES_ALT = 32783;
inline constexpr int ID_PAGE_ACCESSORIES = 33039;
inline constexpr int ID_PAGE_ALERT_TONES_ALT = 32780;
// This number lies inside the run 32906 to 32915 that is otherwise made of GEN ids, while other
// GEN ids such as 32967 and 33969 lie outside it. A range test for the GEN pages would therefore
// take in this page and miss those.
inline constexpr int ID_PAGE_ALERT_TONES = 32907;
inline constexpr int ID_PAGE_EMBEDDED_MESSAGES = 32863;
inline constexpr int ID_PAGE_GEN_AUDIO = 32906;
inline constexpr int ID_PAGE_GEN_CHANNEL = 32967;
inline constexpr int ID_PAGE_GEN_KEY_LOCK = 32914;
inline constexpr int ID_PAGE_GEN_LANGUAGE = 32911;
inline constexpr int ID_PAGE_GEN_DISPLAY = 32909;
inline constexpr int ID_PAGE_GEN_LONE_WORKER = 32968;
inline constexpr int ID_PAGE_GEN_MIC_GAIN = 32912;
inline constexpr int ID_PAGE_GEN_MISCELLANEOUS = 33969;
inline constexpr int ID_PAGE_GEN_PASSWORD = 33038;
inline constexpr int ID_PAGE_GEN_BATTERY_SAVE = 32915;
inline constexpr int ID_PAGE_GEN_TEMPERATURE_PROTECTION = 33967;
inline constexpr int ID_PAGE_GEN_TIME = 32910;
inline constexpr int ID_PAGE_GEN_VIBRATION = 32908;
inline constexpr int ID_PAGE_GEN_VOX = 32913;
inline constexpr int ID_PAGE_POSITIONING = 32923;
inline constexpr int ID_PAGE_IP_CONFIGURATION = 33992;
inline constexpr int ID_PAGE_KEYS = 32921;
inline constexpr int ID_PAGE_CALL_KEYS = 32922;
inline constexpr int ID_PAGE_ONE_TOUCH_OPERATION = 33036;
inline constexpr int ID_PAGE_MAN_DOWN = 32924;
inline constexpr int ID_PAGE_RADIO_MENU_ALT = 32785;
inline constexpr int ID_PAGE_RADIO_MENU = 32916;
inline constexpr int ID_PAGE_MONITOR_CHANNEL = 33037;
inline constexpr int ID_PAGE_PHONE_SYSTEMS = 34045;
inline constexpr int ID_PAGE_TELEMETRY = 33997;
inline constexpr int ID_PAGE_USER_DEFINED_ALERTS = 32779;

// Digital contacts, groups, messages and encryption
inline constexpr int ID_PAGE_DDA_TEMPLATES = 34003;
inline constexpr int ID_PAGE_DIGITAL_CONTACTS = 32928;
inline constexpr int ID_PAGE_DMR_STATUS_MESSAGES = 32981;
inline constexpr int ID_PAGE_QUICK_TEXTS_ALT = 32844;
inline constexpr int ID_PAGE_QUICK_TEXTS = 32918;
inline constexpr int ID_PAGE_RX_GROUP_LISTS = 32930;
inline constexpr int ID_PAGE_PDT_GROUPS = 33000;
// The name prefix does not tell the group: this id stands here, its neighbour
// ID_PAGE_MPT_GROUP_LISTS (34011) stands with the PDT and Tier III ids, and other MPT ids have a
// group of their own. Search the whole file before adding a constant.
inline constexpr int ID_PAGE_MPT_GROUPS = 34010;
inline constexpr int ID_PAGE_ENCRYPTION = 32973;

// Signalling systems and emergency
inline constexpr int ID_PAGE_2TONE_CONTACTS_ALT = 32808;
inline constexpr int ID_PAGE_2TONE_CONTACTS = 33025;
inline constexpr int ID_PAGE_2TONE_DECODE_ALT = 32890;
inline constexpr int ID_PAGE_2TONE_DECODE = 33022;
inline constexpr int ID_PAGE_2TONE_SYSTEMS_ALT = 32833;
inline constexpr int ID_PAGE_2TONE_SYSTEMS = 33021;
inline constexpr int ID_PAGE_5TONE_AUTO_ACK_ALT = 32819;
// The distance between a main id and its _ALT id is not fixed: here it is 33031 - 32819 = 212, for
// the 5-tone decode page 33029 - 32818 = 211. One can't be computed from the other, so code that
// must accept both has to name both.
inline constexpr int ID_PAGE_5TONE_AUTO_ACK = 33031;
inline constexpr int ID_PAGE_5TONE_CONTACTS_ALT = 32822;
inline constexpr int ID_PAGE_5TONE_CONTACTS = 33034;
inline constexpr int ID_PAGE_5TONE_DECODE_ALT = 32818;
inline constexpr int ID_PAGE_5TONE_DECODE = 33029;
inline constexpr int ID_PAGE_5TONE_ENCODE_SEQUENCE_ALT = 32813;
inline constexpr int ID_PAGE_5TONE_ENCODE_SEQUENCE = 33027;
inline constexpr int ID_PAGE_5TONE_ENCODE_TELEGRAM_ALT = 32815;
inline constexpr int ID_PAGE_5TONE_ENCODE_TELEGRAM = 33028;
inline constexpr int ID_PAGE_5TONE_STATUS_ALT = 32823;
inline constexpr int ID_PAGE_5TONE_STATUS = 33033;
inline constexpr int ID_PAGE_5TONE_SYSTEMS_ALT = 32820;
inline constexpr int ID_PAGE_5TONE_SYSTEMS = 33026;
// A main id with no _ALT partner, although it lies close to the DTMF _ALT ids 32892 to 32894. A
// low number alone does not mark a second command.
inline constexpr int ID_PAGE_CALL_LIST = 32896;
inline constexpr int ID_PAGE_DTMF_CALL_LIST_ALT = 32893;
inline constexpr int ID_PAGE_DTMF_CALL_LIST = 33024;
inline constexpr int ID_PAGE_DTMF_DECODE_ALT = 32894;
inline constexpr int ID_PAGE_DTMF_DECODE = 33020;
inline constexpr int ID_PAGE_DTMF_SYSTEMS_ALT = 32892;
inline constexpr int ID_PAGE_DTMF_SYSTEMS = 33019;
inline constexpr int ID_PAGE_5TONE_EMERGENCY_ALT = 32852;
inline constexpr int ID_PAGE_5TONE_EMERGENCY = 33030;
inline constexpr int ID_PAGE_ANALOG_EMERGENCY = 34026;
inline constexpr int ID_PAGE_DIGITAL_EMERGENCY_ALT = 32851;
inline constexpr int ID_PAGE_DIGITAL_EMERGENCY = 32927;
inline constexpr int ID_PAGE_MDC_EMERGENCY_ALT = 32853;
inline constexpr int ID_PAGE_MDC_EMERGENCY = 33018;
// Ends the run 32851 to 32854, whose first three numbers are _ALT ids of the digital, 5-tone and
// MDC emergency pages. This fourth one is a main id, so the run can't be handled as second
// commands only.
inline constexpr int ID_PAGE_OTHER_EMERGENCY = 32854;
inline constexpr int ID_PAGE_MDC_CONTACTS_ALT = 32798;
inline constexpr int ID_PAGE_MDC_CONTACTS = 33023;
inline constexpr int ID_PAGE_MDC_SHORT_MESSAGES_ALT = 32841;
inline constexpr int ID_PAGE_MDC_SHORT_MESSAGES = 32925;
inline constexpr int ID_PAGE_MDC_STATUS_MESSAGES_ALT = 32842;
inline constexpr int ID_PAGE_MDC_STATUS_MESSAGES = 32926;
inline constexpr int ID_PAGE_MDC_SYSTEMS_ALT = 32839;
inline constexpr int ID_PAGE_MDC_SYSTEMS = 33017;
inline constexpr int ID_PAGE_PERSONALITIES = 32791;
inline constexpr int ID_PAGE_DTMF_PERSONALITIES = 33965;
inline constexpr int ID_PAGE_5TONE_PERSONALITIES = 33966;
inline constexpr int ID_PAGE_SIGNAL_ANALOG = 33975;
inline constexpr int ID_PAGE_SIGNAL_5TONE = 33976;
inline constexpr int ID_PAGE_SIGNAL_DIGITAL = 32905;
inline constexpr int ID_PAGE_5TONE_USER_SYSTEMS = 33040;

// MPT1327 trunking
inline constexpr int ID_PAGE_MPT_1343_SCHEME = 34001;
inline constexpr int ID_PAGE_MPT_KEYS = 34013;
inline constexpr int ID_PAGE_MPT_CONTACTS = 33954;
// The MPT ids from 33951 to 33957 leave 33956 without a constant here, so stepping through them by
// adding one would reach a number that names no page in this list.
inline constexpr int ID_PAGE_MPT_CONTROL_CHANNELS = 33957;
inline constexpr int ID_PAGE_MPT_FLEXIBLE_CHANNELS = 34035;
inline constexpr int ID_PAGE_MPT_HUNT = 34008;
inline constexpr int ID_PAGE_MPT_NETWORKS = 34005;
inline constexpr int ID_PAGE_MPT_PERSONALISATION = 33953;
inline constexpr int ID_PAGE_MPT_COUNTERS = 33952;
inline constexpr int ID_PAGE_MPT_TIMERS = 33951;
inline constexpr int ID_PAGE_MPT_STATUS_MESSAGES = 33955;
inline constexpr int ID_PAGE_MPT_DIAL_SCHEME = 34019;

// PDT and DMR Tier III trunking
inline constexpr int ID_PAGE_PDT_1343_SCHEME = 32998;
inline constexpr int ID_PAGE_TRUNK_ACCESSORIES = 32983;
inline constexpr int ID_PAGE_TRUNK_POSITIONING = 32984;
inline constexpr int ID_PAGE_TRUNK_KEYS = 32987;
inline constexpr int ID_PAGE_TRUNK_MENU = 32917;
inline constexpr int ID_PAGE_TRUNK_CALL_KEYS = 32985;
inline constexpr int ID_PAGE_TRUNK_SECURITY = 32991;
inline constexpr int ID_PAGE_TRUNK_ONE_TOUCH_CALL = 33990;
inline constexpr int ID_PAGE_TRUNK_SHORT_TEXTS = 32919;
inline constexpr int ID_PAGE_TRUNK_STATUS_MESSAGES = 32920;
inline constexpr int ID_PAGE_TRUNK_INDICATIONS = 32982;
inline constexpr int ID_PAGE_PDT_COMMON_CONTACTS = 33970;
// The run 32931 to 32936 belongs to this group except for 32934, which is ID_PAGE_DIGITAL_CHANNELS
// from the first group. Testing for that range would treat the digital channel page as a trunking
// page.
inline constexpr int ID_PAGE_PDT_GROUP_LISTS = 32931;
inline constexpr int ID_PAGE_MPT_GROUP_LISTS = 34011;
inline constexpr int ID_PAGE_PDT_CONTACTS = 32999;
inline constexpr int ID_PAGE_PDT_1343E_ADDRESS_MAP = 32936;
inline constexpr int ID_PAGE_PDT_1343E_RULES = 33002;
inline constexpr int ID_PAGE_PDT_1343E_STRING_MAP = 32935;
inline constexpr int ID_PAGE_PDT_DIAL_MODE = 33001;
inline constexpr int ID_PAGE_PDT_MONITOR_GROUPS = 34029;
inline constexpr int ID_PAGE_PDT_NETWORK = 32992;
inline constexpr int ID_PAGE_T3_ENHANCED_FIXED_CHANNELS = 34047;
inline constexpr int ID_PAGE_PDT_FIXED_CHANNELS = 32933;
inline constexpr int ID_PAGE_PDT_FLEXIBLE_CHANNELS = 32995;
inline constexpr int ID_PAGE_PDT_QUICK_SWITCH = 33964;
inline constexpr int ID_PAGE_PDT_HUNTING = 32993;
inline constexpr int ID_PAGE_PDT_SYSTEM = 32932;
inline constexpr int ID_PAGE_T3_TIMERS = 34016;

// Radio information and radio test
inline constexpr int ID_PAGE_RADIO_INFO = 32782;
inline constexpr int ID_PAGE_TEST_FREQUENCY = 32872;

// Repeater pages (repeater menu and device tree)
inline constexpr int ID_PAGE_RPT_COMMON = 33840;
inline constexpr int ID_PAGE_RPT_NETWORK = 33841;
inline constexpr int ID_PAGE_RPT_FAN = 33851;
// Four repeater ids lie in 33840 to 33851; this one, 34024, 34032 and 32774 lie outside. Code that
// must recognise repeater pages has to compare against the named constants, since a lower and an
// upper bound around all of them would also enclose most other groups' ids.
inline constexpr int ID_PAGE_RPT_ENCRYPTION = 34043;
inline constexpr int ID_PAGE_RPT_DIAL_PLAN = 33843;
inline constexpr int ID_PAGE_RPT_ACCESSORY = 34024;
inline constexpr int ID_PAGE_RPT_TONE_GROUPS = 34032;
inline constexpr int ID_PAGE_RPT_CHANNELS = 32774;
