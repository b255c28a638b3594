#pragma once
// Reads a station file: 958 values in fixed positions, Shift_JIS (code page 932) text (or
// UTF-8, see station_text.h), separated by commas or line ends, into a StationRecord, storing each
// value as it is read. Called from the UI thread (and the checker); keeps no state between calls.
#include <string>
#include <string_view>
#include <vector>

#include "record/station_fields.h"
#include "record/station_record.h"

class ProgramFolder;

// Something the reader noticed that loads but is probably not what the author meant.
struct StationFileNote {
  enum class Kind {
    TextInNumber,  // a text where a number belongs, read as 0
    Encoding,      // the file's encoding, or a value with bytes that could not be decoded
  };
  int valueNumber = 0;  // 1..958; 0 for the file as a whole
  std::string message;  // "train 3 topSpeed holds the text \"abc\", which reads as 0"
  Kind kind = Kind::TextInNumber;
};

// Reads 駅ファイル/<name> of the program folder into `record`. Throws LoadError naming the
// full path and, for short files and overflows, the value and field that failed. Values
// read before a failure are already in `record`. Notes (text in number positions, the
// encoding, undecodable bytes) are appended to `notes` when it is given.
void ReadStationFile(const ProgramFolder& folder, std::string_view name, StationRecord& record,
                     std::vector<StationFileNote>* notes = nullptr,
                     std::vector<StationFileNote>* overflows = nullptr);

// The same reader on bytes already in memory; `pathForErrors` names them in messages.
// With `overflows` given, an integer out of range is listed there, reads as 0 and the
// reading goes on (the checker wants every finding, not the first).
void readStationBytes(std::string_view bytes, const std::string& pathForErrors,
                      StationRecord& record, std::vector<StationFileNote>* notes = nullptr,
                      std::vector<StationFileNote>* overflows = nullptr);

// Whether a value's text reads as a number: optional sign, digits, optional decimal point
// and fraction, optional exponent.
bool isNumber(const std::string& text);

// Where a value stands in the station file and how it is written there.
struct ValuePlace {
  int line = 0;    // from 1
  int column = 0;  // characters from 1, where the value (or its opening quote) begins
  std::string text;
  bool quoted = false;
};

// The station file as the reader splits it, for messages that point into it: value n of
// the file at values[n - 1] (at most 958), and what stands after the 958th value.
struct StationFileLayout {
  std::vector<ValuePlace> values;
  int valuesAfter = 0;    // values after the 958th that are not empty
  ValuePlace firstAfter;  // the first of them
};
StationFileLayout layOutStationBytes(std::string_view bytes);
