#pragma once
// The four boards on a timetable of their own, with no station around them: a test writes
// the record and gives the boards what a load would, then calls them as a pass does.
// UI thread only, like the boards.
#include <string_view>

#include "boards/boards.h"
#include "record/station_record.h"

struct BoardsAlone {
  StationRecord record;  // the boards read it; it stands at the same place all along
  Boards boards{record};

  BoardsAlone() = default;
  BoardsAlone(const BoardsAlone&) = delete;
  BoardsAlone& operator=(const BoardsAlone&) = delete;
};

// Element i of one of the boards' arrays, by the name the window's layout gives the array
// ("Text1", "Picture8", ...; "Picture3" has no number); null for an array of another part
// of the window.
inline const ElementBase* boardElement(const Boards& boards, std::string_view array, int i) {
  if (array == "Picture3") return &boards.Picture3();
  if (array == "Picture4") return &boards.Picture4()[i];
  if (array == "Picture5") return &boards.Picture5()[i];
  if (array == "Picture7") return &boards.Picture7()[i];
  const char* const strips[5] = {"Picture8", "Picture9", "Picture10", "Picture11", "Picture12"};
  for (int a = 0; a < 5; ++a)
    if (array == strips[a]) return &boards.strips(a)[i];
  if (array == "Text1") return &boards.Text1()[i];
  if (array == "Text2") return &boards.Text2()[i];
  if (array == "Text3") return &boards.Text3()[i];
  if (array == "Text4") return &boards.Text4()[i];
  if (array == "Text5") return &boards.Text5()[i];
  return nullptr;
}
