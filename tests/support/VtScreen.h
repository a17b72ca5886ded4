#pragma once

// A real terminal emulator (libvterm) fed with a program's output, read back
// cell by cell: what a player would see. Rows and columns count from 1.

#include <memory>
#include <string>
#include <string_view>

#include "devices/ScreenGrid.h"

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace lm::e2e {

struct VtCell {
  char32_t ch = U' ';
  int fg = -1;  // palette index 0-255; -1 the terminal's default
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class VtScreen {
 public:
  VtScreen(int rows, int cols);
  // The emulator's callbacks hold `this`: a VtScreen stays where it was made.
  VtScreen(const VtScreen&) = delete;
  VtScreen& operator=(const VtScreen&) = delete;

  void feed(std::string_view bytes);
  void resize(int rows, int cols);
  // What the emulator answers the program (replies to queries), taken once.
  std::string takeReplies();

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  VtCell cell(int row, int col) const;
  // `count` cells from (row, col) as UTF-8; a cell showing nothing is a blank.
  std::string text(int row, int col, int count) const;
  std::string rowText(int row) const { return text(row, 1, cols_); }
  bool contains(std::string_view utf8) const;
  // The whole screen, one line per row, for failure messages.
  std::string dump() const;

  Pos cursor() const;
  bool cursorVisible() const { return cursorVisible_; }
  bool cursorBlinks() const { return cursorBlink_; }
  int cursorShape() const { return cursorShape_; }  // 1 block, 2 underline, 3 bar
  bool altScreen() const { return altScreen_; }
  // How often the program has switched to the alternate screen.
  int altScreenEntries() const { return altScreenEntries_; }
  int bells() const { return bells_; }

 private:
  static int onTermProp(int prop, const void* value, void* user);
  static int onBell(void* user);

  struct FreeVTerm {
    void operator()(VTerm* vt) const;
  };

  std::unique_ptr<VTerm, FreeVTerm> vt_;
  VTermScreen* screen_;  // parts of *vt_
  VTermState* state_;
  int rows_;
  int cols_;
  bool cursorVisible_ = true;
  bool cursorBlink_ = true;
  int cursorShape_ = 1;
  bool altScreen_ = false;
  int altScreenEntries_ = 0;
  int bells_ = 0;
};

}  // namespace lm::e2e
