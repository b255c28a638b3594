#pragma once
// The signals that end a session (SIGTERM from a shutdown or systemd, SIGHUP from a closed
// terminal or a lost login, SIGINT from Ctrl+C) turned into an ordinary call on the UI
// thread: the handler only writes the signal's number into a pipe, and a socket notifier
// on Qt's event loop reads it and calls `onSignal`. One watch at a time per process;
// create and destroy it on the UI thread.
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

class EndSignals : public QObject {
 public:
  explicit EndSignals(std::function<void(int signal)> onSignal);
  ~EndSignals() override;
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  // False when the pipe could not be made; the signals then keep their default action.
  bool watching() const { return notifier_ != nullptr; }

 private:
  void readSignals();

  std::function<void(int)> onSignal_;
  int readEnd_ = -1;
  int writeEnd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};
