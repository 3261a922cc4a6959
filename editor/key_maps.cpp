/*
 * Answers which command a key triggers in one of three key maps, from hash tables that are built
 * once, at the first lookup. The tables are filled in three passes: bindings that the maps share,
 * bindings that differ, and the letters that follow a prefix key. Each pass writes by plain
 * assignment, so a later binding of the same key code would replace an earlier one. A prefix key
 * has an entry of its own, and the key after it is found only under the combined code, so a caller
 * combines the two before looking up.
 */
#include "editor/key_maps.h"

#include <array>
#include <unordered_map>

namespace editor {

namespace {

using C = EditorCommand;

// The argument is narrowed to a byte; here it carries the marker numbers 0 to 9 and is 0 for
// commands that take none.
KeyAction Do(C command, int argument = 0) { return KeyAction{command, static_cast<std::uint8_t>(argument), false, false}; }
KeyAction Extend(C command) { return KeyAction{command, 0, true, false}; }
KeyAction ColumnExtend(C command) { return KeyAction{command, 0, true, true}; }

class KeyMaps {
 public:
  // The order matters: `AddDifferingKeys` reads back the Ctrl+Shift entries of Left and Right that
  // `AddCommonKeys` makes.
  KeyMaps() {
    AddCommonKeys();
    AddDifferingKeys();
    AddWordStarPrefixKeys();
  }

  const KeyAction* Find(KeyMap map, KeyCode key) const {
    const auto& table = maps_[static_cast<std::size_t>(map)];
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
  }

 private:
  using Table = std::unordered_map<KeyCode, KeyAction>;

  void All(KeyCode key, KeyAction action) {
    for (Table& table : maps_) table[key] = action;
  }
  // A key bound in each map apart; `None` leaves the map without the key.
  void Each(KeyCode key, KeyAction wordStar, KeyAction cua, KeyAction mixed) {
    // `None` skips the write; it doesn't remove a binding that `All` has made for the key before.
    if (wordStar.command != C::None) maps_[0][key] = wordStar;
    if (cua.command != C::None) maps_[1][key] = cua;
    if (mixed.command != C::None) maps_[2][key] = mixed;
  }
  static KeyAction None() { return KeyAction{}; }

  // The moves that Shift extends the block with.
  struct Move {
    VirtualKey key;
    C command;
  };
  // Used twice: with Shift for stream blocks in all maps, and with Alt+Shift for column blocks in
  // two of them.
  static constexpr std::array<Move, 8> kPlainMoves = {{{kVkLeft, C::CharLeft},
                                                       {kVkRight, C::CharRight},
                                                       {kVkUp, C::LineUp},
                                                       {kVkDown, C::LineDown},
                                                       {kVkPageUp, C::PageUp},
                                                       {kVkPageDown, C::PageDown},
                                                       {kVkHome, C::LineStart},
                                                       {kVkEnd, C::LineEnd}}};

  void AddCommonKeys() {
    for (const Move& move : kPlainMoves) {
      All(Vk(move.key), Do(move.command));
      // The code for Shift+Left, for example, is 0x100 + 0x15 + 0x400 = 0x515.
      All(Vk(move.key, kShift), Extend(move.command));
    }
    All(Vk(kVkLeft, kCtrl), Do(C::WordLeft));
    All(Vk(kVkRight, kCtrl), Do(C::WordRight));
    All(Vk(kVkLeft, kCtrl | kShift), Extend(C::WordLeft));
    All(Vk(kVkRight, kCtrl | kShift), Extend(C::WordRight));
    All(Vk(kVkInsert), Do(C::ToggleInsert));
    All(Vk(kVkDelete), Do(C::DeleteChar));
    All(Vk(kVkBackspace), Do(C::Backspace));
    All(Vk(kVkBackspace, kShift), Do(C::Backspace));
    All(Vk(kVkTab), Do(C::InsertTab));
    All(Vk(kVkBackTab), Do(C::BackTab));
    All(Vk(kVkBackTab, kShift), Do(C::BackTab));
    for (const VirtualKey enter : {kVkNewLine, kVkEnter}) {
      All(Vk(enter), Do(C::NewLine));
      All(Vk(enter, kShift), Do(C::NewLine));
    }
    All(Vk(kVkSpace, kShift), Do(C::TypeBlank));
    All(Vk(kVkSpace, kCtrl), Do(C::TypeBlank));
    All(Vk(kVkInsert, kCtrl), Do(C::ClipboardCopy));
    All(Vk(kVkDelete, kShift), Do(C::ClipboardCut));
    All(Vk(kVkInsert, kShift), Do(C::ClipboardPaste));
    All(Vk(kVkDelete, kCtrl), Do(C::DeleteBlock));
    All(Vk(kVkLeft, kAlt), Do(C::BlockLeft));
    All(Vk(kVkRight, kAlt), Do(C::BlockRight));
    All(Vk(kVkBackspace, kAlt), Do(C::Undo));
    All(Vk(kVkBackspace, kAlt | kShift), Do(C::Redo));
    All(CtrlLetter('y'), Do(C::DeleteLine));
    All(Ch('/', kCtrl | kShift), Do(C::MarkAll));
    All(Ch('\\', kCtrl | kShift), Do(C::Unmark));
    // With Ctrl+Shift the code holds the capital letter, so these keys use `Ch`, since
    // `CtrlLetter` would make the letter small. Ctrl+Shift+R is 0x1652 and Ctrl+R is 0x1272, which
    // lets the two be bound apart.
    All(Ch('R', kCtrl | kShift), Do(C::RecordKeys));
    All(Ch('P', kCtrl | kShift), Do(C::PlayKeys));
    for (int n = 0; n <= 9; ++n) {
      // Digits keep their plain character code under a prefix: Ctrl-K 3 is 0x2200 | 0x1033 =
      // 0x3233.
      All(PrefixedDigit(kPrefixK, n), Do(C::SetMarker, n));
      All(PrefixedDigit(kPrefixQ, n), Do(C::GotoMarker, n));
      All(PrefixedDigit(kPrefixU, n), Do(C::ClearMarker, n));
    }
    All(Prefixed(kPrefixU, 'u'), Do(C::ClearAllMarkers));
    // These three prefixes are in all maps because the marker digits are; Ctrl-O has only letters
    // after it and is bound just where those letters are.
    All(CtrlLetter('k'), Do(C::PrefixK));
    All(CtrlLetter('q'), Do(C::PrefixQ));
    All(CtrlLetter('u'), Do(C::PrefixU));
  }

  void AddDifferingKeys() {
    Each(Vk(kVkBackspace, kCtrl), Do(C::DeleteWordLeft), Do(C::DeleteLine), Do(C::DeleteWordLeft));
    // WordStar swaps the two pairs: its Ctrl+PageUp goes to the start of the text and Ctrl+Home to
    // the top of the window, the other maps the reverse. All four keys need a binding in every map
    // before the loop below copies them.
    Each(Vk(kVkPageUp, kCtrl), Do(C::TextStart), Do(C::WindowTop), Do(C::WindowTop));
    Each(Vk(kVkPageDown, kCtrl), Do(C::TextEnd), Do(C::WindowBottom), Do(C::WindowBottom));
    Each(Vk(kVkHome, kCtrl), Do(C::WindowTop), Do(C::TextStart), Do(C::TextStart));
    Each(Vk(kVkEnd, kCtrl), Do(C::WindowBottom), Do(C::TextEnd), Do(C::TextEnd));
    // Ctrl+Shift extends to the places of the map's own Ctrl key.
    for (const VirtualKey key : {kVkPageUp, kVkPageDown, kVkHome, kVkEnd}) {
      for (std::size_t map = 0; map < maps_.size(); ++map) {
        // A copy, so the Ctrl entry itself stays a plain move. The subscript would insert an empty
        // action for a missing key. Ctrl+Shift+PageUp thus extends to the text start in WordStar
        // and to the window top in CUA.
        KeyAction action = maps_[map][Vk(key, kCtrl)];
        action.extend = true;
        maps_[map][Vk(key, kCtrl | kShift)] = action;
      }
    }
    Each(Vk(kVkUp, kCtrl), Do(C::BlockUpper), Do(C::BlockUpper), Do(C::ScrollUp));
    Each(Vk(kVkDown, kCtrl), Do(C::BlockLower), Do(C::BlockLower), Do(C::ScrollDown));
    // Column blocks with Alt: WordStar and mixed only.
    for (const Move& move : kPlainMoves) {
      Each(Vk(move.key, kAlt | kShift), ColumnExtend(move.command), None(), ColumnExtend(move.command));
    }
    for (const VirtualKey key : {kVkLeft, kVkRight, kVkPageUp, kVkPageDown, kVkHome, kVkEnd}) {
      // Left and Right come from `AddCommonKeys`, the other four from the loop above. The copied
      // action already extends the block, so only the column flag is added.
      KeyAction action = maps_[0][Vk(key, kCtrl | kShift)];
      action.columnOn = true;
      Each(Vk(key, kAlt | kCtrl | kShift), action, None(), action);
    }
    for (int n = 1; n <= 9; ++n) {
      // Starts at 1, so marker 0 has no short key and is reached with Ctrl-Q 0.
      Each(Ch(static_cast<unsigned char>('0' + n), kCtrl), Do(C::GotoMarker, n), None(), Do(C::GotoMarker, n));
    }
    // In WordStar, Ctrl with E, S, D and X moves the cursor up, left, right and down. The mixed
    // map gives X, C, V and Z to the clipboard and undo instead; CUA leaves these four unbound, so
    // their lookup yields nullptr.
    Each(CtrlLetter('a'), Do(C::WordLeft), None(), None());
    Each(CtrlLetter('f'), Do(C::WordRight), Do(C::Find), Do(C::Find));
    Each(CtrlLetter('s'), Do(C::CharLeft), Do(C::Find), Do(C::Save));
    Each(CtrlLetter('d'), Do(C::CharRight), None(), None());
    Each(CtrlLetter('e'), Do(C::LineUp), Do(C::IncrementalSearch), Do(C::IncrementalSearch));
    Each(CtrlLetter('x'), Do(C::LineDown), None(), Do(C::ClipboardCut));
    Each(CtrlLetter('r'), Do(C::PageUp), Do(C::Replace), Do(C::Replace));
    Each(CtrlLetter('c'), Do(C::PageDown), None(), Do(C::ClipboardCopy));
    Each(CtrlLetter('w'), Do(C::ScrollUp), None(), None());
    Each(CtrlLetter('z'), Do(C::ScrollDown), None(), Do(C::Undo));
    Each(CtrlLetter('g'), Do(C::DeleteChar), None(), None());
    Each(CtrlLetter('h'), Do(C::Backspace), None(), None());
    Each(CtrlLetter('i'), Do(C::InsertTab), Do(C::IncrementalSearch), Do(C::InsertTab));
    Each(CtrlLetter('l'), Do(C::FindAgain), None(), None());
    Each(CtrlLetter('n'), Do(C::SplitLineStay), Do(C::FindAgain), Do(C::SplitLineStay));
    Each(CtrlLetter('t'), Do(C::DeleteWordRight), None(), Do(C::DeleteWordRight));
    Each(CtrlLetter('v'), Do(C::ToggleInsert), None(), Do(C::ClipboardPaste));
    Each(CtrlLetter('o'), Do(C::PrefixO), None(), Do(C::PrefixO));
    Each(Ch('S', kCtrl | kShift), Do(C::IncrementalSearch), None(), None());
    Each(Ch('I', kCtrl | kShift), None(), None(), Do(C::BlockRight));
    Each(Ch('U', kCtrl | kShift), None(), None(), Do(C::BlockLeft));
    Each(Ch('Y', kCtrl | kShift), None(), None(), Do(C::DeleteToLineEnd));
    Each(Ch('Z', kCtrl | kShift), None(), None(), Do(C::Redo));
  }

  // The second keys of Ctrl-K, Ctrl-Q and Ctrl-O: WordStar and mixed.
  void AddWordStarPrefixKeys() {
    struct Second {
      KeyCode prefix;
      char letter;
      C command;
    };
    // Each letter is stored in its Ctrl form, so Ctrl-K B is 0x2200 | 0x1262 = 0x3262.
    // `CombineWithPrefix` turns a plainly typed letter into the same code, which is why one entry
    // serves both ways of typing it.
    static constexpr Second kSeconds[] = {
        {kPrefixK, 'b', C::BlockBeginAtCursor}, {kPrefixK, 'k', C::BlockEndAtCursor},
        {kPrefixK, 't', C::MarkWord},           {kPrefixK, 'l', C::MarkLine},
        {kPrefixK, 'c', C::CopyBlock},          {kPrefixK, 'v', C::MoveBlock},
        {kPrefixK, 'y', C::DeleteBlock},        {kPrefixK, 'h', C::HideBlock},
        {kPrefixK, 'i', C::BlockRight},         {kPrefixK, 'u', C::BlockLeft},
        {kPrefixK, 'n', C::BlockUpper},         {kPrefixK, 'o', C::BlockLower},
        {kPrefixK, 'f', C::WordUpper},          {kPrefixK, 'e', C::WordLower},
        {kPrefixK, 'r', C::ReadBlock},          {kPrefixK, 'w', C::WriteBlock},
        {kPrefixK, 's', C::Save},               {kPrefixQ, 's', C::LineStart},
        {kPrefixQ, 'd', C::LineEnd},            {kPrefixQ, 'e', C::WindowTop},
        {kPrefixQ, 'x', C::WindowBottom},       {kPrefixQ, 'r', C::TextStart},
        {kPrefixQ, 'c', C::TextEnd},            {kPrefixQ, 'b', C::ToBlockBegin},
        {kPrefixQ, 'k', C::ToBlockEnd},         {kPrefixQ, 'f', C::Find},
        {kPrefixQ, 'a', C::Replace},            {kPrefixQ, 'i', C::IncrementalSearch},
        {kPrefixQ, 'y', C::DeleteToLineEnd},    {kPrefixO, 'c', C::ColumnMode},
        {kPrefixO, 'k', C::StreamMode},         {kPrefixO, 'u', C::ToggleCharCase},
    };
    for (const Second& second : kSeconds)
      Each(Prefixed(second.prefix, second.letter), Do(second.command), None(), Do(second.command));
  }

  // Indexed by the value of `KeyMap`: 0 WordStar, 1 CUA, 2 mixed. `Each` relies on this order, so
  // the enumeration and its parameters must change together.
  std::array<Table, 3> maps_;
};

}  // namespace

// The tables are never changed after they are built, so a returned pointer stays valid until the
// program's static objects are destroyed.
const KeyAction* LookUpKey(KeyMap map, KeyCode key) {
  static const KeyMaps maps;
  // `Find` indexes the array unchecked, so a value outside the three maps must be turned away
  // here.
  if (static_cast<std::size_t>(map) > 2) return nullptr;
  return maps.Find(map, key);
}

}  // namespace editor
