#include "gui/findings_panel.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

FindingsPanel::FindingsPanel(QWidget* over) : QFrame(over) {
  setObjectName("findingsPanel");
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  // Dark red: it reads as a fault at a glance and is nothing the station ever draws.
  setStyleSheet(
      "#findingsPanel { background: rgb(96, 16, 16); border: 2px solid rgb(255, 208, 64); }"
      "QLabel { color: white; font-weight: bold; }"
      "QPlainTextEdit { background: rgb(40, 8, 8); color: white; border: none; }");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 6);
  headline_ = new QLabel("駅を読み直せませんでした。直すまで前の駅が動き続けます。", this);
  list_ = new QPlainTextEdit(this);
  list_->setObjectName("findings");
  list_->setReadOnly(true);
  list_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  layout->addWidget(headline_);
  layout->addWidget(list_);
  over->installEventFilter(this);
  hide();
}

void FindingsPanel::showFindings(const std::vector<std::string>& lines) {
  lines_ = lines;
  QString text;
  for (const std::string& l : lines) text += QString::fromStdString(l) + "\n";
  list_->setPlainText(text.trimmed());
  place();
  show();
  raise();
}

bool FindingsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QFrame::eventFilter(watched, event);
}

// Over the view where the boards' spare stacks stand (from 96 to 212 of the window's 573
// rows): the view's open top, where the trains run, and the boards stay in sight while
// the author mends the file.
void FindingsPanel::place() {
  const QSize room = parentWidget()->size();
  const int margin = 4;
  setGeometry(margin, room.height() * 96 / 573, std::max(0, room.width() - 2 * margin),
              std::max(64, room.height() * 116 / 573));
}
