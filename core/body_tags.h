// The attributes of an HTML page's body tag as the body-tag dialog edits
// them: the text colour (TEXT), the background colour (BGCOLOR) and the
// background graphic (BACKGROUND), taken out of the settings' free text, and
// every other attribute kept as it was written.
//
// `ReadBodyTags` takes a text apart, `BuildBodyTags` puts it together again:
// an unchanged text comes back with the three attributes in front, a colour
// of the form #RRGGBB written as "#RRGGBB" in capitals, and nothing else
// changed.  A colour value of any other form (a colour name, a short form)
// is kept as it was written while the user sets no other colour.  No window
// code; texts are bytes of the settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr std::int32_t kNoBodyColor = -1;

struct BodyTagValues {
  // The text and background colour as RGB (0xRRGGBB), `kNoBodyColor` for
  // none.  A colour named by one of the sixteen HTML colour names (any
  // letter case) has its RGB here for the sample, and its attribute below.
  std::int32_t TextColor = kNoBodyColor;
  std::int32_t BackgroundColor = kNoBodyColor;
  // The TEXT and BGCOLOR attributes as written, when their value is no
  // #RRGGBB colour; written back in place of the colour.  A colour set by
  // the dialog clears them.
  std::string TextAttribute;
  std::string BackgroundColorAttribute;
  // The BACKGROUND graphic's file name as written, without its quotes.
  std::string BackgroundFile;
  // Every other attribute, in its order and as written, separated by single
  // blanks.
  std::string OtherTags;

  bool operator==(const BodyTagValues&) const = default;
};

// Takes `tags` apart at the blanks outside quotes (double or single).
// Blanks around an "=" outside quotes are dropped; the attribute names are
// compared in any letter case; values are taken as written.
BodyTagValues ReadBodyTags(std::string_view tags);

// TEXT="#RRGGBB", BGCOLOR="#RRGGBB" and BACKGROUND="file" (each when set),
// then a blank and the other attributes when there are any, so that a text
// with only other attributes begins with a blank.
std::string BuildBodyTags(const BodyTagValues& values);

// Sets or clears (`kNoBodyColor`) a colour as the dialog's colour buttons
// do: the attribute as written goes.
void SetBodyTextColor(BodyTagValues& values, std::int32_t rgb);
void SetBodyBackgroundColor(BodyTagValues& values, std::int32_t rgb);
