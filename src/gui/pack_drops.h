#pragma once
// Station packs dropped onto any of the program's windows: a file or folder from the
// file manager is handed to `install`, one path at a time. UI thread only.
#include <QObject>
#include <filesystem>
#include <functional>

class QWidget;

class PackDrops : public QObject {
 public:
  explicit PackDrops(std::function<void(const std::filesystem::path&)> install)
      : install_(std::move(install)) {}
  // The window takes drops of local files from now on.
  void watch(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const std::filesystem::path&)> install_;
};
