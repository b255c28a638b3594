#pragma once
// libarchive converts entry names to and from the thread's locale: while a Utf8Locale lives,
// that locale is UTF-8, whatever the program's own is. The thread that made it only.
#include <locale.h>

class Utf8Locale {
 public:
  Utf8Locale() {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
      if ((locale_ = newlocale(LC_CTYPE_MASK, name, locale_t(0)))) break;
    if (locale_) previous_ = uselocale(locale_);
  }
  ~Utf8Locale() {
    if (!locale_) return;
    uselocale(previous_);
    freelocale(locale_);
  }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

 private:
  locale_t locale_ = locale_t(0);
  locale_t previous_ = locale_t(0);
};
