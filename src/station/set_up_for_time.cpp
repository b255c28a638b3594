// Setting the station up for a time of day: after a load, after 時間 and after the
// computer's clock has stepped, the station shows what a station running all day would.
#include "station/tovarek2.h"

void Tovarek2::setUpForTime(const LocalTime& now, SetUpFor why) {
  if (why == SetUpFor::NewTime) {
    // A board that was rolling and the ambient sound of the old hour fall silent; the next
    // pass starts the ambient sound of the new hour's period.
    if (const VoiceId board = voices_.board(); board != kNoVoice) {
      sound_.stop(board);
      sound_.rewind(board);
    }
    dayPeriod_.silence();
    boards_.hideStrips();
  }
  // Each board cell's type picture goes back with its texts, so no row shows one train's
  // picture beside another's times.
  boards_.setBoardPictures();
  boards_.writeBoardTexts();
  trains_.placeForTime(now.msOfDay());
  boards_.setBoardsForTime(secondsOfDay(now.hour, now.minute, 0));
  view_.invalidate();
  // Measured from a fresh reading: a slow load is not a step of the clock.
  clockSteps_.settle(stationTime(), clock_.time().tickMs());
}
