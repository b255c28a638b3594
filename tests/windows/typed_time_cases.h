#pragma once
// What the settings window's three time boxes may hold, and the time of day "時間" takes from
// them: one table for the window's own tests and for the station's, where the time sets the
// station clock. Seconds of day.

struct TimeCase {
  const char* name;
  const char *hour, *minute, *second;
  bool sets;
  int secondOfDay;
};
inline const TimeCase kTimeCases[] = {
    {"a time in the afternoon", "15", "30", "45", true, 15 * 3600 + 30 * 60 + 45},
    {"midnight", "0", "0", "0", true, 0},
    {"the last second of the day", "23", "59", "59", true, 86399},
    {"leading zeros", "09", "05", "03", true, 9 * 3600 + 5 * 60 + 3},
    {"empty boxes", "", "", "", false, 0},
    {"one box empty", "10", "", "0", false, 0},
    {"letters", "ab", "0", "0", false, 0},
    {"hour 24", "24", "0", "0", false, 0},
    {"minute 60", "10", "60", "0", false, 0},
    {"second 60", "10", "0", "60", false, 0},
    {"a sign", "-1", "0", "0", false, 0},
    {"a plus sign", "+1", "0", "0", false, 0},
    {"a space", " 1", "0", "0", false, 0},
    {"a fraction", "1.5", "0", "0", false, 0},
    {"full-width digits", "１２", "0", "0", false, 0},
    {"a very long number", "000000000000000000000000000000012", "0", "0", true, 12 * 3600},
    {"digits past any int", "99999999999999999999", "0", "0", false, 0},
};
