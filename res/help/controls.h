// SPDX-License-Identifier: GPL-3.0-or-later
// Context numbers of the help topics of the channel table and the dialog
// fields: the control id of the focused field. The build puts them after the
// menu commands' numbers (from shell/core/Commands.def) into the help
// projects' context.h, without these // lines.

/* Channel table: the grid and its cell editors */
#define IDH_GRID                1000
#define IDH_RX_FREQUENCY        2127
#define IDH_TX_FREQUENCY        2128
#define IDH_DECODE_TONE         2132
#define IDH_ENCODE_TONE         2133
#define IDH_SCAN_ADD            1134
#define IDH_BUSY_LOCK           1139

/* Product Information dialog (OK and Cancel of the other dialogs too) */
#define IDH_OK                  1
#define IDH_CANCEL              2
#define IDH_PRODUCT_TYPE        1013
#define IDH_PRODUCT_BAND        1014

/* Optional Features dialog; 1126 to 1129 are also cell editors of the
   channel table, so their topics explain both. */
#define IDH_BATTERY_SAVER_BOX   1005
#define IDH_BEEP                1016
#define IDH_SQUELCH_LEVEL       1116
#define IDH_1117                1117
#define IDH_TIME_OUT_TIMER      1118
#define IDH_LED                 1119
#define IDH_BATTERY_SAVER       1120
#define IDH_1121                1121
#define IDH_VOX_GAIN_LEVEL      1122
#define IDH_1123                1123
#define IDH_CHANNEL_DISPLAY     1124
#define IDH_PRI_SCANNING_TIME   1125
#define IDH_1126                1126
#define IDH_1127                1127
#define IDH_1128                1128
#define IDH_1129                1129
#define IDH_1130                1130
