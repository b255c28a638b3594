/*
 * Holds off the screen saver while wanted, preferring the freedesktop ScreenSaver service on the
 * bus and otherwise suspending the X11 screen saver. holding_ records which way is in force. An
 * asynchronous Inhibit keeps awaitingCookie_ set until its reply comes, and release() defers to
 * that reply, whose handler releases at once if the hold is no longer wanted.
 */
#include "gui/screen_saver_inhibitor.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "gui/x11_screen_saver.h"

namespace {

constexpr const char* kInterface = "org.freedesktop.ScreenSaver";

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QDBusConnection bus) : bus_(std::move(bus)) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
  release();
}

void ScreenSaverInhibitor::setWanted(bool wanted) {
  if (wanted == wanted_) return;
  wanted_ = wanted;
  if (wanted)
    hold();
  else
    release();
}

bool ScreenSaverInhibitor::serviceThere() const {
  if (!bus_.isConnected() || !bus_.interface()) return false;
  return bus_.interface()->isServiceRegistered(kService).value();
}

void ScreenSaverInhibitor::hold() {
  if (holding_ != Way::None) return;
  if (serviceThere()) {
    holding_ = Way::DBus;
    // Set before the call goes out, so that a release() in the meantime waits for the cookie
    // instead of dropping a hold that has none yet.
    awaitingCookie_ = true;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
    call << QStringLiteral("Tovarek2") << QStringLiteral("a station shown on a wall display");
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
      w->deleteLater();
      awaitingCookie_ = false;
      const QDBusPendingReply<uint> reply = *w;
      if (reply.isError()) {
        holding_ = Way::None;
        // A failed Inhibit leaves no hold on the bus, so X11 is tried, but only if the hold is
        // still wanted.
        if (wanted_ && suspendX11(true)) holding_ = Way::X11;
        return;
      }
      cookie_ = reply.value();
      // Let go of while the service was still answering.
      if (!wanted_) release();
    });
    return;
  }
  if (suspendX11(true)) holding_ = Way::X11;
}

void ScreenSaverInhibitor::release() {
  switch (holding_) {
    case Way::None: return;
    case Way::X11:
      suspendX11(false);
      holding_ = Way::None;
      return;
    case Way::DBus:
      // holding_ stays DBus here; the reply's handler calls release() again because wanted_ is now
      // false.
      if (awaitingCookie_) return;  // released when the cookie comes
      if (cookie_) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, "UnInhibit");
        call << *cookie_;
        // NoBlock sends UnInhibit without waiting for its reply.
        bus_.call(call, QDBus::NoBlock);
      }
      cookie_.reset();
      holding_ = Way::None;
      return;
  }
}

bool ScreenSaverInhibitor::suspendX11(bool suspend) {
  return suspendX11ScreenSaver(suspend);
}
