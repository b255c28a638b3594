#pragma once
// Watches the files of the station an author is editing and says once when a save has
// settled. Editors save in bursts (a temporary file written, then renamed over the old
// one), so a change starts a short wait that every further change starts again; only
// when the files have been still for that long is the change reported. The folders that
// hold the files are watched too, so a file replaced by a rename is still seen, and only
// a change to a watched file counts (another file written beside it does not). UI thread
// only.
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

class StationWatcher : public QObject {
 public:
  static constexpr int kSettleMs = 300;

  explicit StationWatcher(std::function<void()> onSettled, int settleMs = kSettleMs);

  // Watches these files from now on, as they are now; replaces any earlier list.
  void watch(const std::vector<std::filesystem::path>& files);
  void stop();
  bool watching() const { return !files_.empty(); }
  // A change has been seen and the wait for the files to settle is running.
  bool settling() const { return settle_.isActive(); }

 private:
  // What tells one version of a file from another; a file that is missing is one too.
  struct Signature {
    bool exists = false;
    long long size = 0;
    long long modifiedNs = 0;
    unsigned long long inode = 0;
    bool operator==(const Signature&) const = default;
  };
  static Signature signatureOf(const std::filesystem::path& file);
  void somethingChanged();
  void rewatch();
  bool anyChanged() const;

  std::function<void()> onSettled_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  std::map<std::filesystem::path, Signature> files_;
};
