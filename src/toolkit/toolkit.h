// The screen toolkit: direct-video output, the field editor, the keyboard
// layer with its idle services and status line, messages and windows,
// start-up and the orderly exit. Settings are upper case, routines lower case.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/codes.h"

// Colours: the PC's text colour numbers.
enum COLOR_OF : int { Mblack, Mblue, Mgreen, Mcyan, Mred, Mmagenta, Myellow, Mwhite };

// Display attributes. The alternate ones take the colours of the triple's
// ALT_CLR; kAttrAltBlink exists only on a colour adapter.
enum ATTRIB : int {
  kAttrLow,
  kAttrHigh,
  kAttrReverse,
  kAttrBlink,
  kAttrBlank,
  kAttrAltLow,
  kAttrAltHigh,
  kAttrAltReverse,
  kAttrAltBlink,
};

// A colour triple: foreground, background, index of the alternate triple.
struct CLR_TYPE {
  COLOR_OF FORE;
  COLOR_OF BACK;
  int ALT_CLR;
};

// A cursor position: X is the row, Y the column.
struct CURSR {
  std::uint8_t X;
  std::uint8_t Y;
};

// One window of the window table.
struct WINDW {
  std::uint8_t X = 0;  // absolute row of the top frame line
  std::uint8_t Y = 0;  // absolute column of the left frame line
  std::uint8_t H = 0;  // bottom frame row - top frame row; 0 marks a free entry
  std::uint8_t W = 0;  // right frame column - left frame column
  std::uint8_t P = 0;  // title alignment (bits 0-1), title attribute (2-4), frame set (5-6)
  std::uint8_t* SCREEN = nullptr;  // save area in the window pool
  char* FUNCTION = nullptr;        // title
  int CODE = 0;                    // index into COLOR
};

// Toolkit settings, with their initial values.
struct ToolkitSettings {
  std::uint8_t CLR_INIT = 0;
  std::uint8_t CLR_TONE = 1;
  std::int32_t MAX_WIND = 15000;
  std::int32_t SIZMEM = 0;
  int MEM_WARN = 4096;
  std::uint8_t MEM_TEST = 0;
  int SAVEWAIT = 900;
  std::uint8_t ERR_BEEP = 2;
  std::uint8_t SCRN_LEN = 25;
  std::uint8_t SCRN_WID = 80;
  std::uint8_t TOP_LINE = 1;
  std::uint16_t CLR_SEG = 0xB800;
  std::uint16_t MONO_SEG = 0xB000;
  std::uint16_t CLR_PTR = 0;
  std::uint8_t WINDW_COUNT = 10;
  std::uint8_t CLR_COUNT = 7;
  // clang-format off
  CLR_TYPE COLOR[7] = {
      // FORE     BACK      ALT_CLR
      {Mgreen, Mblack, 6},   // window 0
      {Mwhite, Mblue, 3},    //
      {Mcyan, Mblack, 4},    //
      {Mcyan, Mred, 5},      //
      {Mwhite, Mmagenta, 2}, //
      {Myellow, Mblack, 1},  //
      {Mwhite, Mred, 0},     //
  };
  CLR_TYPE TOP_CLR = {Myellow, Mmagenta, 6};   // status line
  CLR_TYPE ER_COLOR = {Mgreen, Mred, 6};       // message line
  // clang-format on
  std::uint8_t INS_FLAG = 1;
  std::uint8_t FLD_FULL = 1;
  ATTRIB ACC_DISP = kAttrReverse;
  int A_TRACK = -1;
  // The keys that end a field besides Enter and F10.
  KeySet KEYMATCH =
      key_set({kKeyPgDn, kKeyUp, kKeyCtrlEnter, kKeyPgUp, kKeyHome, kKeyDown, kKeyEnd});
  char D_FORMAT = 'U';
  char D_PUNCT = '/';
  std::uint8_t D_20XX = 10;
  char PERIOD = '.';
  char COMMA = ',';
  char BOOL_YES = 'Y';
  char BOOL_NO = 'N';
  std::uint8_t MAXFILES = 20;
  int DISCBLCK = 512;
};

// One slot of the keyed-record-file table. The planning program opens no
// keyed record file; the table exists because start-up sets it up.
struct F_DEF {
  const char* name = nullptr;
  bool open = false;
  bool written = false;
  std::vector<std::uint8_t> block;
};

// Toolkit state, owned by the toolkit.
struct ToolkitState {
  std::uint16_t SCRN_PTR = 0;
  std::uint8_t COLOR_SC = 3;
  std::uint8_t EGA_SCRN = 0;
  bool mode_read = false;  // start-up has read the video mode into EGA_SCRN
  std::uint8_t CLR_CODE = 0;
  int OLD_CODE = 0;
  ATTRIB OLD_BRIG = kAttrLow;
  std::vector<std::uint8_t> MEM_LINE;  // SCRN_WID * 2 + 3 bytes
  CURSR CURSOR = {1, 1};
  std::uint8_t W_NUM = 0;
  std::vector<WINDW> WINDOW;       // the window table, WINDW_COUNT entries
  std::vector<std::uint8_t> pool;  // the window pool (window 0's SCREEN)
  char title0[35] = "";            // window 0's title buffer
  int wrow = 0;
  int wcol = 0;
  std::uint8_t INCHAR = 32;
  std::uint8_t INCHAR_F = 0;
  // A paste types only into the field it lands in: the paste of the key
  // last read (0 for a typed key), whether a field asks for the next key,
  // and whether the key grabchar last read was one a field asked for.
  std::uint32_t paste = 0;
  bool paste_into_field = false;
  bool key_for_field = false;
  std::uint8_t D_ERROR = 0;
  std::uint8_t D_MSG = 0;
  int brkflag = 0;
  int xgoodbye = 0;
  int dos_errno = 0;  // the DOS error number
  std::vector<F_DEF> FN;
};

extern ToolkitSettings cfg;
extern ToolkitState tk;

// Back to the settings and state of a fresh program run.
void reset_toolkit();

// The byte view of video memory (character, attribute, cell after cell).
std::uint8_t* video_bytes();

// --- Screen output and console primitives -----------------------------------
void set_clr(int code, int attr);
void set_crsr(int row, int col);
void scrn_map(const char* text, int row, int col);
void display(const char* text, int row, int col, int attr);
void warble(int divisor);
void w_gotoxy(int col, int row);
void w_write(const char* text, int style);
void CLR_SCR();
void CUR_MV(int row, int col);
void w_init();
int keyin();
// The next key from the keyboard; a paste that is not for a field is dropped.
int next_key(bool for_field);
void border(int a, int b, int c, int d, int e);
void tput(int row, int col, const char* text);
int prompt(char* data, int max_len, int row, int col);
// Console library output at the hardware cursor, in the console attribute.
void cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Block copies between MEM_LINE and video memory: `cells` cells starting at
// the absolute row and column (at most one row's width), clipped to the screen.
void line_to_video(int row, int col, int cells);
void video_to_line(int row, int col, int cells);

// --- Field entry ---------------------------------------------------------------
int accept(char* data, int type, int attr, int length, int decimals);
void justify(int code, char* dest, const char* src, int length, int decimals);
int fld_len(int type, int length, int decimals);
int validate(char* text, int type, int length, int decimals);
int isendch(const char* text, int key, int attr);
// A date record: signed years since 1980, month 1-12 (0 = empty), day.
void date_out(char* text, const void* date);
void date_in(void* date, const char* text);

// --- Keyboard, idle loop and status line --------------------------------------
int grabchar();
// The free heap as the 16-bit figure the console library reports.
long free_heap();
int read_kb();
void check_f();
void idleloop(int ticks);
void scrnsave(int cursor);
void top_spot(int part);
int prn_scrn();
// How the printer shows each screen character: line drawing as ASCII.
extern const std::uint8_t tble[256];
int helpscrn(const char* text);

// --- Messages and windows ------------------------------------------------------
void disp_err(const char* text, int number);
void disp_msg(const char* text, int number);
int disp_qry(const char* question);
int v_bool(int key);
int mk_wndw(int top, int left, int bottom, int right, const char* title);
// Bytes of the window pool a window with these frame spans takes: the
// (h + 1) * (w + 1) cells under it, two bytes each, then room for its title.
long window_bytes(int h, int w);
int rm_wndw();
void box_scrn();

// --- Start-up, exit and DOS handlers ------------------------------------------
void clr_scrn(const char* title);
[[noreturn]] void goodbye(int code);
int break_handler();
int dos_error_handler(int errval, int ax);
void exit_check();
