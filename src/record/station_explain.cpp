/*
 * Lays out the bytes once with layOutStationBytes, then walks value numbers 1 to
 * kStationFileValues in file order. A heading starts each time groupOf changes. Each value gets
 * one line: its number, place and text when the file reaches it, or a missing note when it does
 * not, followed by the field's meaning. Any values past the last one are summarised at the end.
 */
#include "record/station_explain.h"

#include "record/station_fields.h"
#include "record/station_file.h"

namespace {

// The heading a value stands under: "header", "train 3 (board 0)", "period 1", ...
std::string groupOf(int n) {
  using namespace station_values;
  // The board titles fall under header. Values past the header with no owner, such as the spare
  // texts and the front picture, fall under trailer.
  const FileValue v = fileValue(n);
  const std::string owner = valueOwner(n);
  if (n <= kHeaderValues) return "header";
  if (owner == "train")
    return "train " + std::to_string(v.item) + " (board " + std::to_string(boardOf(v.item)) + ")";
  if (owner.empty()) return "trailer";
  return owner + " " + std::to_string(v.item);
}

}  // namespace

std::string explainStationBytes(std::string_view bytes) {
  const StationFileLayout layout = layOutStationBytes(bytes);
  std::string out;
  std::string group;
  for (int n = 1; n <= kStationFileValues; ++n) {
    const std::string heading = groupOf(n);
    // A blank line separates groups, but none comes before the first group.
    if (heading != group) {
      out += (group.empty() ? "" : "\n") + heading + "\n";
      group = heading;
    }
    const FileValue v = fileValue(n);
    std::string line = "  " + std::to_string(n) + "  ";
    // layout.values holds only the values the file actually has, in order, so value n is at index
    // n - 1.
    if (n <= static_cast<int>(layout.values.size())) {
      const ValuePlace& p = layout.values[n - 1];
      line += std::to_string(p.line) + ":" + std::to_string(p.column) + "  " + v.field->name +
              " = " +
              (p.quoted         ? "\"" + p.text + "\""
               : p.text.empty() ? "(empty)"
                                : p.text);
    } else {
      line += "-  " + std::string(v.field->name) + " is missing: the file ends before it";
    }
    out += line + "  -- " + v.field->what + "\n";
  }
  // Only the first extra value is placed; the rest are just counted.
  if (layout.valuesAfter > 0)
    out += "\nafter the 958th value, never read: " + std::to_string(layout.valuesAfter) + " value" +
           (layout.valuesAfter > 1 ? "s" : "") + ", the first \"" + layout.firstAfter.text +
           "\" at " + std::to_string(layout.firstAfter.line) + ":" +
           std::to_string(layout.firstAfter.column) + "\n";
  return out;
}
