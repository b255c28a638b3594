#include "gui/main_window.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <vector>

#include "gui/artwork.h"
#include "gui/element_style.h"

InsideWidget::InsideWidget(const Surface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface), image_(imageOver(surface)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  const TwipRect inside = ElementTable::window(WindowId::Tovarek2).client;
  setFixedSize(pixelsFromTwips(inside.width), pixelsFromTwips(inside.height));
}

void InsideWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect dirty = event->rect();
  if (image_.isNull() ||
      image_.constBits() != reinterpret_cast<const uchar*>(surface_.pixels.data()))
    image_ = imageOver(surface_);
  p.fillRect(dirty, colourFromBgr(kBackColour));
  if (!image_.isNull()) p.drawImage(dirty.topLeft(), image_, dirty);
}

MainWindow::MainWindow(const Tovarek2& station, MainWindowActions actions)
    : station_(station), actions_(std::move(actions)) {
  setObjectName("Tovarek2");
  inside_ = new InsideWidget(station_.view().windowSurface(), this);
  inside_->setObjectName("inside");
  setCentralWidget(inside_);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  buildMenus();

  const auto& entries = station_.elements().entries();
  std::vector<QWidget*> widgets(entries.size(), nullptr);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ElementEntry& e = entries[i];
    if (e.window != WindowId::Tovarek2) continue;
    QWidget* parent = e.container < 0 ? inside_ : widgets[e.container];
    QWidget* w = nullptr;
    std::function<void()> refresh;
    switch (e.kind) {
      case ElementKind::Text: {
        auto* t = new TextWidget(*static_cast<const TextElement*>(e.element), parent);
        refresh = [t] { t->refresh(); };
        w = t;
        break;
      }
      case ElementKind::Picture: {
        auto* p = new PictureWidget(*static_cast<const PictureElement*>(e.element), parent,
                                    artwork(e.artwork));
        refresh = [p] { p->refresh(); };
        w = p;
        if (e.name == "Picture3") lowerPanel_ = static_cast<const PictureElement*>(e.element);
        break;
      }
      case ElementKind::Button: {
        auto* b = new ElementButton(*static_cast<const ButtonElement*>(e.element), parent,
                                    artwork(e.artwork), [this, &e] {
                                      if (actions_.clicked) actions_.clicked(e);
                                    });
        refresh = [b] { b->refresh(); };
        w = b;
        break;
      }
      default: continue;  // the view's layers are never shown; the menus are the bar's
    }
    w->setObjectName(QString::fromStdString(e.name));
    w->raise();  // above every earlier sibling
    widgets[i] = w;
    byName_[e.name] = w;
    mirror_.add(*e.element, w, std::move(refresh));
  }
  syncAll();
}

void MainWindow::buildMenus() {
  menuBar()->clear();
  const auto& entries = station_.elements().entries();
  std::map<int, QMenu*> menus;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ElementEntry& e = entries[i];
    if (e.window != WindowId::Tovarek2 ||
        (e.kind != ElementKind::MenuTitle && e.kind != ElementKind::MenuEntry))
      continue;
    const QString caption =
        QString::fromStdString(static_cast<const MenuEntry*>(e.element)->caption);
    if (e.kind == ElementKind::MenuTitle) {
      QMenu* menu = menuBar()->addMenu(caption);
      menu->setObjectName(QString::fromStdString(e.name));
      menus[static_cast<int>(i)] = menu;
    } else if (e.kind == ElementKind::MenuEntry && menus.count(e.container)) {
      QAction* a = menus[e.container]->addAction(caption);
      a->setObjectName(QString::fromStdString(e.name));
      connect(a, &QAction::triggered, this, [this, &e] {
        if (actions_.clicked) actions_.clicked(e);
      });
    }
  }
}

void MainWindow::syncTitle() {
  const std::string& t = station_.title();
  const QString title =
      QString::fromStdString(t.empty() ? ElementTable::window(WindowId::Tovarek2).title : t);
  if (windowTitle() != title) setWindowTitle(title);
}

// Only what the last composition changed is repainted; a revision missed between two
// looks repaints the whole view. The lower panel covers the bottom of the view, so only
// what it leaves free is repainted.
void MainWindow::updateView() {
  const std::uint64_t revision = station_.view().windowSurfaceRevision();
  if (surfaceSeen_ == revision) return;
  const bool followsLastLook = surfaceSeen_ + 1 == revision;
  surfaceSeen_ = revision;
  QRect view = inside_->rect();
  if (lowerPanel_ && lowerPanel_->visible) {
    const int panelTop = pixelRect(lowerPanel_->rect).top();
    if (panelTop > 0) view.setBottom(std::min(view.bottom(), panelTop - 1));
  }
  if (!followsLastLook) {
    inside_->update(view);
    return;
  }
  for (const PixelRect& d : station_.view().damage()) {
    const QRect r = QRect(d.left, d.top, d.width, d.height) & view;
    if (!r.isEmpty()) inside_->update(r);
  }
}

int MainWindow::sync() {
  syncTitle();
  updateView();
  return mirror_.sync();
}

void MainWindow::syncAll() {
  syncTitle();
  surfaceSeen_ = ~std::uint64_t{0};
  inside_->update();
  mirror_.syncAll();
}

QWidget* MainWindow::elementWidget(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The station decides: closing the main window ends the program.
  event->ignore();
  if (actions_.closeRequested) actions_.closeRequested();
}
