/*
 * Watches a list of files for a save that has settled. Each path keeps the signature it had when
 * watch() was called. Any file or folder signal rewatches paths that have appeared or been
 * replaced, compares every signature, and restarts the single-shot wait only on a real difference.
 * When the wait ends, the files are compared again before onSettled is called. Signatures are
 * taken only in watch(), so each comparison is against the files as they stood then.
 */
#include "gui/station_watcher.h"

#include <sys/stat.h>

#include <set>

StationWatcher::StationWatcher(std::function<void()> onSettled, int settleMs)
    : onSettled_(std::move(onSettled)) {
  settle_.setSingleShot(true);
  settle_.setInterval(settleMs);
  // Compared again at the end of the wait, so a file put back exactly as it was within the wait is
  // not reported.
  connect(&settle_, &QTimer::timeout, this, [this] {
    if (anyChanged() && onSettled_) onSettled_();
  });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { somethingChanged(); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { somethingChanged(); });
}

StationWatcher::Signature StationWatcher::signatureOf(const std::filesystem::path& file) {
  struct stat s {};
  // A file that cannot be stat'ed gives the default signature; a missing file stays equal to
  // itself, and its appearing counts as a change.
  if (::stat(file.c_str(), &s) != 0) return {};
  // Modification time is taken in nanoseconds, and the inode is included, so a file renamed over
  // with the same size and time still differs.
  return {true, static_cast<long long>(s.st_size),
          static_cast<long long>(s.st_mtim.tv_sec) * 1000000000LL + s.st_mtim.tv_nsec,
          static_cast<unsigned long long>(s.st_ino)};
}

void StationWatcher::watch(const std::vector<std::filesystem::path>& files) {
  stop();
  // Keyed by path, so a file listed twice is watched once.
  for (const auto& f : files) files_[f] = signatureOf(f);
  rewatch();
}

void StationWatcher::stop() {
  settle_.stop();
  files_.clear();
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
}

// A file renamed over is a new file: the watch on the old one has gone with it.
void StationWatcher::rewatch() {
  const QStringList watchedFiles = watcher_.files();
  const QStringList watchedFolders = watcher_.directories();
  QStringList add;
  std::set<std::filesystem::path> folders;
  for (const auto& [file, signature] : files_) {
    folders.insert(file.parent_path());
    const QString name = QString::fromStdString(file.string());
    // A missing file cannot be watched; once it exists, the watch on its folder fires and the next
    // rewatch adds it.
    if (!watchedFiles.contains(name) && std::filesystem::exists(file)) add << name;
  }
  for (const auto& folder : folders) {
    const QString name = QString::fromStdString(folder.string());
    // Folder watches catch renames and newly created files, which a watch on the file alone
    // misses.
    if (!watchedFolders.contains(name) && std::filesystem::is_directory(folder)) add << name;
  }
  if (!add.isEmpty()) watcher_.addPaths(add);
}

bool StationWatcher::anyChanged() const {
  for (const auto& [file, signature] : files_)
    if (!(signatureOf(file) == signature)) return true;
  return false;
}

void StationWatcher::somethingChanged() {
  rewatch();
  // Folder signals for unrelated files change no signature, so they start no wait.
  if (anyChanged()) settle_.start();  // (re)starts the wait
}
