#pragma once
// Writes a StationRecord as a station file: 958 values in file order, code page 932, one
// value per line with CR LF, every text value in double quotes, numbers in plain digits that
// read back exactly. Reading the result gives the same record back. Any thread.
#include <string>

#include "record/station_record.h"

std::string writeStationBytes(const StationRecord& record);
