#pragma once

// The sixteen colours of the PC's text screen, by the numbers the console
// takes. A foreground of 16 + n is colour n blinking; a background is 0-7
// (8-15 act as 0-7).

namespace lm {

namespace color {
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int brown = 6;
inline constexpr int white = 7;  // light grey
inline constexpr int darkGrey = 8;
inline constexpr int lightBlue = 9;
inline constexpr int lightGreen = 10;
inline constexpr int lightCyan = 11;
inline constexpr int lightRed = 12;
inline constexpr int lightMagenta = 13;
inline constexpr int yellow = 14;
inline constexpr int brightWhite = 15;

inline constexpr int kBlinkOffset = 16;
// The foreground that shows `colour` blinking.
constexpr int blinking(int colour) { return colour + kBlinkOffset; }
}  // namespace color

// A foreground on a background.
struct ColorPair {
  int foreground = color::white;
  int background = color::black;
  friend constexpr bool operator==(ColorPair, ColorPair) = default;
};

}  // namespace lm
