#pragma once
// The rules one pass of the main loop applies to one train, as a plain function of the
// pass's whole second: running in, braking, the stop, the doors, the pull-out, the move and
// the sending home. Positions in pixels, speeds in pixels per pass. The live passes and the
// replay that places trains for a time of day both use it, so the two cannot differ.
// Any thread: it touches only what it is given.
#include "engine/seconds_of_day.h"
#include "engine/train_motion.h"
#include "record/station_record.h"

// The door picture a pass asks its train to show.
enum class DoorPicture { Unchanged, Closed, Open };

// One pass at whole second `s`: speed and position move; returns the picture the pass sets
// last (the doors closing two seconds before departure win over the doors opening).
DoorPicture trainPass(const TrainEntry& train, const TrainTimes& times, double s,
                      TrainMotion& motion);
