#pragma once
// The panel that stands over the station view while the station being edited cannot be
// reloaded: what is wrong, one finding a line, each with its file, line and column. It
// holds nothing up (the old station runs on beneath it) and stays until the next reload
// that succeeds hides it. UI thread only.
#include <QFrame>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;

class FindingsPanel : public QFrame {
 public:
  // Stands over the top of `over`, following its size.
  explicit FindingsPanel(QWidget* over);

  void showFindings(const std::vector<std::string>& lines);
  // What it shows, one finding a line.
  const std::vector<std::string>& lines() const { return lines_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QLabel* headline_;
  QPlainTextEdit* list_;
  std::vector<std::string> lines_;
};
