#pragma once
// Keeps a wall display lit while the station fills the screen: the screen saver and the
// display's power saving are held off through the freedesktop ScreenSaver D-Bus service
// (Inhibit / UnInhibit) where a session bus offers one, otherwise through the X server's
// own screen saver extension (XScreenSaverSuspend, which also holds off DPMS). Released
// when no longer wanted and when destroyed. UI thread only; no call blocks on the bus.
#include <QDBusConnection>
#include <QObject>
#include <cstdint>
#include <optional>

class ScreenSaverInhibitor : public QObject {
 public:
  enum class Way { None, DBus, X11 };

  // `bus` is the session bus in the program, a private bus in tests.
  explicit ScreenSaverInhibitor(QDBusConnection bus = QDBusConnection::sessionBus());
  ~ScreenSaverInhibitor() override;
  ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
  ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

  // Held off while `wanted`; a call that changes nothing does nothing.
  void setWanted(bool wanted);
  bool wanted() const { return wanted_; }
  // How the screen saver is held off now; None while it is let be (or no way exists).
  Way holding() const { return holding_; }
  // The bus's cookie for the hold, once the service has answered.
  std::optional<std::uint32_t> cookie() const { return cookie_; }

  static constexpr const char* kService = "org.freedesktop.ScreenSaver";
  static constexpr const char* kPath = "/org/freedesktop/ScreenSaver";

 private:
  void hold();
  void release();
  bool serviceThere() const;
  static bool suspendX11(bool suspend);

  QDBusConnection bus_;
  bool wanted_ = false;
  Way holding_ = Way::None;
  bool awaitingCookie_ = false;
  std::optional<std::uint32_t> cookie_;
};
