#include "core/body_tags.h"

BodyTagValues ReadBodyTags(std::string_view) { return {}; }
std::string BuildBodyTags(const BodyTagValues&) { return {}; }
void SetBodyTextColor(BodyTagValues& values, std::int32_t rgb) {
  values.TextColor = rgb;
  values.TextAttribute.clear();
}
void SetBodyBackgroundColor(BodyTagValues& values, std::int32_t rgb) {
  values.BackgroundColor = rgb;
  values.BackgroundColorAttribute.clear();
}
