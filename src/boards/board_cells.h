#pragma once
// Which element shows each cell of the four boards, as the window's layout numbers them:
// constant, the same for every station, so that a window can be described without one.
// Rows 4 to 7 of the hour, minute, first, destination and type cells are the spare cells
// of trains 8b + 4 to 8b + 7 (the colons, "行" and strips exist for rows 0 to 3 only).
// Any thread.

// The element of Text1 that shows a row's hour, minute, first cell, colon or "行".
constexpr int hourCellNumber(int b, int r) {
  if (r >= 4) {
    const int i = r - 4;
    const int spare[4] = {48 + 2 * i, 56 + 2 * i, 105 + 2 * i, 117 + 2 * i};
    return spare[b];
  }
  const int first[4] = {5 * r, 30 + 4 * r, 70 + 3 * r, 85 + 3 * r};
  return first[b];
}
constexpr int minuteCellNumber(int b, int r) {
  if (r >= 4) {
    const int i = r - 4;
    const int spare[4] = {49 + 2 * i, 57 + 2 * i, 104 + 2 * i, 116 + 2 * i};
    return spare[b];
  }
  const int first[4] = {5 * r + 1, 31 + 4 * r, 69 + 3 * r, 84 + 3 * r};
  return first[b];
}
constexpr int firstCellNumber(int b, int r) {
  if (r >= 4) {
    const int i = r - 4;
    const int spare[4] = {4 + 5 * i, 28 + 4 * i, 112 + i, 124 + i};
    return spare[b];
  }
  const int first[4] = {5 * r + 2, 29 + 4 * r, 68 + 3 * r, 86 + 3 * r};
  return first[b];
}
constexpr int colonCellNumber(int b, int r) {
  const int colon[4] = {5 * r + 3, 44 + r, 80 + r, 100 + r};
  return colon[b];
}
constexpr int rowLabelCellNumber(int b, int r) {
  const int label[4] = {20 + r, 27 - r, 67 - r, 96 + r};
  return label[b];
}

// Boards 0 and 1 share Picture5 and Text3, boards 2 and 3 Picture7 and Text5; the second
// board of a pair uses elements 8 to 11. This is the element's number in its array.
constexpr int pairedCellNumber(int b, int r) {
  return 8 * (b % 2) + r;
}
constexpr bool firstPair(int b) {
  return b < 2;
}

// Strip i (0..9: Picture8 upper, lower, Picture9 upper, ... Picture12 lower) of a row: its
// array (0 for Picture8 ... 4 for Picture12) and its number in the array.
constexpr int stripArray(int i) {
  return i / 2;
}
constexpr int stripNumber(int b, int r, int i) {
  return 8 * b + 2 * r + i % 2;
}
