// The editor's key codes: one 32-bit number per key as the key maps, the
// menus' shortcut texts and the window's own keys name it.
//
// A virtual key (a key without a character: arrows, function keys, Enter) is
// its virtual-key number plus 0x100; a character key is its character code
// plus 0x1000.  Ctrl adds 0x200, Shift 0x400, Alt 0x800.  A prefix key
// (Ctrl-K, Ctrl-Q, Ctrl-O, Ctrl-P, Ctrl-U) leaves a prefix value that is
// combined by OR with the next key, so that Ctrl-K D is 0x2200 | 0x1264.
// Nothing here knows a window toolkit; the view translates its key events
// into these codes.
#pragma once

#include <cstdint>

namespace editor {

using KeyCode = std::uint32_t;

inline constexpr KeyCode kCtrl = 0x200;
inline constexpr KeyCode kShift = 0x400;
inline constexpr KeyCode kAlt = 0x800;
inline constexpr KeyCode kVirtualBase = 0x100;
inline constexpr KeyCode kCharBase = 0x1000;

// The virtual-key numbers the editor uses.
enum VirtualKey : KeyCode {
  kVkBackspace = 0x05,
  kVkTab = 0x06,
  kVkBackTab = 0x07,
  kVkNewLine = 0x08,
  kVkShift = 0x09,
  kVkCtrl = 0x0A,
  kVkAlt = 0x0B,
  kVkEsc = 0x0F,
  kVkSpace = 0x10,
  kVkPageUp = 0x11,
  kVkPageDown = 0x12,
  kVkEnd = 0x13,
  kVkHome = 0x14,
  kVkLeft = 0x15,
  kVkUp = 0x16,
  kVkRight = 0x17,
  kVkDown = 0x18,
  kVkInsert = 0x1A,
  kVkDelete = 0x1B,
  kVkEnter = 0x1E,  // the keypad's Enter
  kVkF1 = 0x20,     // F1 to F12 are 0x20 to 0x2B
  kVkF12 = 0x2B,
};

// The prefix values.
inline constexpr KeyCode kPrefixK = 0x2200;
inline constexpr KeyCode kPrefixQ = 0x4200;
inline constexpr KeyCode kPrefixO = 0x8200;
inline constexpr KeyCode kPrefixU = 0x10200;
inline constexpr KeyCode kPrefixP = 0x20200;
inline constexpr KeyCode kPrefixMask = kPrefixK | kPrefixQ | kPrefixO | kPrefixU | kPrefixP;

// The code of a virtual key with modifiers (kCtrl, kShift, kAlt).
constexpr KeyCode Vk(KeyCode virtualKey, KeyCode modifiers = 0) { return kVirtualBase + virtualKey + modifiers; }
// The code of a character key with modifiers.
constexpr KeyCode Ch(unsigned char ch, KeyCode modifiers = 0) { return kCharBase + ch + modifiers; }
// Ctrl with a letter: 0x1200 plus the small letter.
constexpr KeyCode CtrlLetter(char letter) {
  return kCharBase + kCtrl + static_cast<unsigned char>(letter >= 'A' && letter <= 'Z' ? letter + 32 : letter);
}
// A prefix key followed by a letter (either case, with or without Ctrl).
constexpr KeyCode Prefixed(KeyCode prefix, char letter) { return prefix | CtrlLetter(letter); }
// A prefix key followed by a digit.
constexpr KeyCode PrefixedDigit(KeyCode prefix, int digit) {
  return prefix | Ch(static_cast<unsigned char>('0' + digit));
}

// The key as a prefix combines it: a letter typed without Ctrl or Alt counts
// as Ctrl with that letter; every other key stays as it is.  The prefix value
// is then laid over it by OR.
constexpr KeyCode CombineWithPrefix(KeyCode prefix, KeyCode key) {
  if (prefix == 0) return key;
  if (key >= kCharBase && (key & (kCtrl | kAlt)) == 0) {
    const unsigned ch = (key - kCharBase) & 0xFF;
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) return prefix | CtrlLetter(static_cast<char>(ch));
  }
  return prefix | key;
}

// True for the bare Ctrl, Shift and Alt keys.
constexpr bool IsBareModifier(KeyCode key) {
  const KeyCode base = key & ~(kCtrl | kShift | kAlt);
  return base == kVirtualBase + kVkShift || base == kVirtualBase + kVkCtrl || base == kVirtualBase + kVkAlt;
}

// Function key n (1 to 12) with modifiers; 0 for any other n.
constexpr KeyCode FunctionKey(int n, KeyCode modifiers = 0) {
  return n >= 1 && n <= 12 ? Vk(kVkF1 + static_cast<KeyCode>(n - 1), modifiers) : 0;
}
// The number (1 to 12) of a function key code with any modifiers; 0 when it is none.
constexpr int FunctionKeyNumber(KeyCode key) {
  if (key >= kCharBase) return 0;
  const KeyCode vk = (key & ~(kCtrl | kShift | kAlt)) - kVirtualBase;
  return vk >= kVkF1 && vk <= kVkF12 ? static_cast<int>(vk - kVkF1 + 1) : 0;
}
// The modifiers of a key code without prefix.
constexpr KeyCode Modifiers(KeyCode key) { return key & (kCtrl | kShift | kAlt); }

}  // namespace editor
