#include "support/VtScreen.h"

#include <vterm.h>

#include "devices/Cp437.h"

namespace lm::e2e {
namespace {

int paletteIndex(const VTermState* state, const VTermColor& color, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
  // An RGB colour that is one of the first sixteen palette entries reads as that entry.
  for (int index = 0; index < 16; ++index) {
    VTermColor entry;
    vterm_state_get_palette_color(state, index, &entry);
    if (vterm_color_is_equal(&entry, &color)) return index;
  }
  return 256 + (color.rgb.red << 16 | color.rgb.green << 8 | color.rgb.blue);
}

}  // namespace

void VtScreen::FreeVTerm::operator()(VTerm* vt) const { vterm_free(vt); }

VtScreen::VtScreen(int rows, int cols) : vt_(vterm_new(rows, cols)), rows_(rows), cols_(cols) {
  vterm_set_utf8(vt_.get(), 1);
  screen_ = vterm_obtain_screen(vt_.get());
  state_ = vterm_obtain_state(vt_.get());
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      return onTermProp(prop, value, user);
    };
    c.bell = onBell;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

int VtScreen::onTermProp(int prop, const void* value, void* user) {
  auto& self = *static_cast<VtScreen*>(user);
  const auto& v = *static_cast<const VTermValue*>(value);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: self.cursorVisible_ = v.boolean != 0; break;
    case VTERM_PROP_CURSORBLINK: self.cursorBlink_ = v.boolean != 0; break;
    case VTERM_PROP_CURSORSHAPE: self.cursorShape_ = v.number; break;
    case VTERM_PROP_ALTSCREEN:
      if (v.boolean != 0 && !self.altScreen_) ++self.altScreenEntries_;
      self.altScreen_ = v.boolean != 0;
      break;
    default: break;
  }
  return 1;
}

int VtScreen::onBell(void* user) {
  ++static_cast<VtScreen*>(user)->bells_;
  return 1;
}

void VtScreen::feed(std::string_view bytes) {
  vterm_input_write(vt_.get(), bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtScreen::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_.get(), rows, cols);
  vterm_screen_flush_damage(screen_);
}

std::string VtScreen::takeReplies() {
  std::string replies(vterm_output_get_buffer_current(vt_.get()), '\0');
  replies.resize(vterm_output_read(vt_.get(), replies.data(), replies.size()));
  return replies;
}

VtCell VtScreen::cell(int row, int col) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &raw);
  VtCell cell;
  cell.ch = raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]);
  cell.fg = paletteIndex(state_, raw.fg, true);
  cell.bg = paletteIndex(state_, raw.bg, false);
  cell.bold = raw.attrs.bold != 0;
  cell.blink = raw.attrs.blink != 0;
  cell.reverse = raw.attrs.reverse != 0;
  return cell;
}

std::string VtScreen::text(int row, int col, int count) const {
  std::string out;
  for (int c = col; c < col + count && c <= cols_; ++c) appendUtf8(out, cell(row, c).ch);
  return out;
}

bool VtScreen::contains(std::string_view utf8) const {
  for (int row = 1; row <= rows_; ++row) {
    if (rowText(row).find(utf8) != std::string::npos) return true;
  }
  return false;
}

std::string VtScreen::dump() const {
  std::string out;
  for (int row = 1; row <= rows_; ++row) {
    std::string line = rowText(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

Pos VtScreen::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(state_, &pos);
  return {pos.row + 1, pos.col + 1};
}

}  // namespace lm::e2e
